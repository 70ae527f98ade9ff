// classic_form_bench: reading a classic form of 2,000 controls from its bytes, building its widgets
// and laying it out once through an Anchorel bound to all of them, against building a bare Qt
// window with the same widgets at the same places. Prints each figure beside its goal; exits 1
// when the form misses it.
#include "host/form_session.h"
#include "host/registration.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace host;

namespace {

constexpr int kControls = 2000;
constexpr int kRounds = 9;
constexpr double kGoalMs = 150;

// Four kinds in turn, 40 to a row, in frames of 100 controls each, with a Font block on every
// label as the designer writes them; the Anchorel binds the frames and stretches them.
QByteArray benchForm()
{
    QByteArray text = "VERSION 5.00\r\n"
                      "Object = \"{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0\"; "
                      "\"libtenbrace.so\"\r\n"
                      "Begin VB.Form frmBench \r\n"
                      "   Caption         =   \"Bench\"\r\n"
                      "   ClientHeight    =   12000\r\n"
                      "   ClientLeft      =   60\r\n"
                      "   ClientTop       =   345\r\n"
                      "   ClientWidth     =   15000\r\n";
    static const char* const kClasses[] = {"VB.CommandButton", "VB.TextBox", "VB.Label",
                                           "VB.CheckBox"};
    QByteArray frames;
    const int perFrame = 100;
    for (int f = 0; f < kControls / perFrame; ++f) {
        const QByteArray frame = "fra" + QByteArray::number(f);
        frames += frame + ";";
        text += "   Begin VB.Frame " + frame + " \r\n      Caption = \"" + frame +
                "\"\r\n      Height = 2400\r\n      Left = " +
                QByteArray::number(120 + 3000 * (f % 5)) +
                "\r\n      Top = " + QByteArray::number(120 + 2400 * (f / 5)) +
                "\r\n      Width = 2900\r\n";
        for (int i = 0; i < perFrame - 1; ++i) {
            const int n = f * perFrame + i;
            const char* cls = kClasses[n % 4];
            text += QByteArray("      Begin ") + cls + " C" + QByteArray::number(n) + " \r\n";
            if (n % 4 == 2)
                text += "         BeginProperty Font \r\n            Name = \"Arial\"\r\n"
                        "            Size = 8,25\r\n         EndProperty\r\n";
            text += "         Caption = \"C" + QByteArray::number(n) +
                    "\"\r\n         Height = 255\r\n         Left = " +
                    QByteArray::number(60 * (i % 10)) +
                    "\r\n         TabIndex = " + QByteArray::number(n) +
                    "\r\n         Top = " + QByteArray::number(240 * (i / 10)) +
                    "\r\n         Width = 600\r\n      End\r\n";
        }
        text += "   End\r\n";
    }
    const QByteArray flags(kControls / perFrame, 'T');
    text += "   Begin Tenbrace.Anchorel Anchorel1 \r\n      Left = 0\r\n      Top = 0\r\n"
            "      BoundControls = \"" +
            frames + "\"\r\n      BoundTop = \"" + flags + "\"\r\n      BoundLeft = \"" + flags +
            "\"\r\n   End\r\nEnd\r\nAttribute VB_Name = \"frmBench\"\r\n";
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double milliseconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const RegistrationOutcome reg = runRegistration(TENBRACE_LIBRARY, false);
    if (!reg.ok) {
        std::fprintf(stderr, "classic_form_bench: %s\n", qPrintable(reg.message));
        return 1;
    }
    const QByteArray bytes = benchForm();
    ClassLoader loader;

    std::vector<double> formTimes, bareTimes;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<FormSession> session;
        bool ok = true;
        formTimes.push_back(milliseconds([&] {
            const FormReadResult read = readFormFile(bytes);
            ok = read.ok;
            if (!ok)
                return;
            session = std::make_unique<FormSession>(read.form, loader, SessionMode::Run, 96);
            QString error;
            ok = session->start(&error);
            session->view().window()->resize(1100, 880); // one layout pass
        }));
        if (!ok) {
            std::fprintf(stderr, "classic_form_bench: the form did not open\n");
            return 1;
        }
        session.reset();

        // The same widgets, parents and places, built directly.
        bareTimes.push_back(milliseconds([&] {
            QWidget window;
            window.resize(1000, 800);
            for (int f = 0; f < kControls / 100; ++f) {
                auto* frame = new QWidget(&window);
                frame->setGeometry(8 + 200 * (f % 5), 8 + 160 * (f / 5), 193, 160);
                for (int i = 0; i < 99; ++i) {
                    const int n = f * 100 + i;
                    const QString caption = QStringLiteral("C%1").arg(n);
                    QWidget* w = nullptr;
                    switch (n % 4) {
                    case 0:
                        w = new QPushButton(caption, frame);
                        break;
                    case 1:
                        w = new QLineEdit(frame);
                        break;
                    case 2:
                        w = new QLabel(caption, frame);
                        w->setFont(QFont(QStringLiteral("Arial"), 8));
                        break;
                    default:
                        w = new QCheckBox(caption, frame);
                    }
                    w->setGeometry(4 * (i % 10), 16 * (i / 10), 40, 17);
                }
            }
            window.resize(1100, 880);
        }));
    }
    std::vector<double> readTimes;
    for (int round = 0; round < kRounds; ++round)
        readTimes.push_back(milliseconds([&] { (void)readFormFile(bytes); }));
    const double formMs = median(formTimes);
    const double bareMs = median(bareTimes);
    std::printf("classic form, %d controls: read, build and lay out in %.1f ms (goal <= %.0f ms)\n",
                kControls, formMs, kGoalMs);
    std::printf("  of which reading the %lld bytes: %.1f ms\n", static_cast<long long>(bytes.size()),
                median(readTimes));
    std::printf("bare Qt window, the same %d widgets: %.1f ms\n", kControls, bareMs);
    return formMs <= kGoalMs ? 0 : 1;
}
