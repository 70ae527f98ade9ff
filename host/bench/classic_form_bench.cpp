// classic_form_bench: a classic form of 2,000 controls, read from its bytes; and shown from them:
// read, its widgets built, laid out once through an Anchorel bound to its frames, and the window
// shown and painted, against a bare Qt window that builds and shows the same widgets at the same
// places. Prints each figure beside its goal; exits 1 when one misses it.
#include "host/form_session.h"
#include "host/registration.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace host;

namespace {

constexpr int kControls = 2000;
constexpr int kReadRounds = 21;
constexpr int kShowRounds = 9;
constexpr double kGoalMegabytesPerSecond = 100;
constexpr double kGoalShowRatio = 1.3;

// Four kinds in turn, 40 to a row, in frames of 100 controls each, with a Font block on every
// label as the designer writes them, and every twentieth control one of the common controls
// (a progress bar, a slider, a list view with its columns, a flex grid, a tab strip); the
// Anchorel binds the frames and stretches them.
constexpr int kCommonKinds = 5;

bool isCommon(int i)
{
    return i % 20 == 19;
}

int commonKind(int n)
{
    return (n / 20) % kCommonKinds;
}

QByteArray place(int i)
{
    return "      Height = 255\r\n      Left = " + QByteArray::number(60 * (i % 10)) +
           "\r\n      Top = " + QByteArray::number(240 * (i / 10)) +
           "\r\n      Width = 600\r\n      _ExtentX = 1058\r\n      _ExtentY = 450\r\n"
           "      _Version = 393216\r\n";
}

QByteArray commonControl(int n, int i)
{
    const QByteArray name = " K" + QByteArray::number(n) + " \r\n";
    switch (commonKind(n)) {
    case 0:
        return "      Begin MSComctlLib.ProgressBar" + name + place(i) +
               "      Max = 200\r\n      Value = 50\r\n      End\r\n";
    case 1:
        return "      Begin MSComctlLib.Slider" + name + place(i) +
               "      Max = 20\r\n      Value = 5\r\n      End\r\n";
    case 2:
        return "      Begin MSComctlLib.ListView" + name + place(i) +
               "      View = 3\r\n"
               "      BeginProperty ColumnHeaders {BDD1F052-858B-11D1-B1D8-00C0F0283628} \r\n"
               "         NumItems = 2\r\n"
               "         BeginProperty ColumnHeader(1) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} \r\n"
               "            Text = \"Meter\"\r\n            Object.Width = 1440\r\n"
               "         EndProperty\r\n"
               "         BeginProperty ColumnHeader(2) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} \r\n"
               "            Text = \"Port\"\r\n            Object.Width = 960\r\n"
               "         EndProperty\r\n      EndProperty\r\n      End\r\n";
    case 3:
        return "      Begin MSFlexGridLib.MSFlexGrid" + name + place(i) +
               "      Rows = 3\r\n      Cols = 3\r\n"
               "      FormatString = \"<Zone|^Start|>Price;|T1|T2\"\r\n      End\r\n";
    default:
        return "      Begin MSComctlLib.TabStrip" + name + place(i) +
               "      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} \r\n"
               "         NumTabs = 2\r\n"
               "         BeginProperty Tab1 {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
               "            Caption = \"Day\"\r\n         EndProperty\r\n"
               "         BeginProperty Tab2 {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
               "            Caption = \"Night\"\r\n         EndProperty\r\n"
               "      EndProperty\r\n      End\r\n";
    }
}

// The common control's widgets as a Qt program would make them.
QWidget* bareCommonControl(int n, QWidget* parent)
{
    switch (commonKind(n)) {
    case 0: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setRange(0, 200);
        bar->setValue(50);
        return bar;
    }
    case 1: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(0, 20);
        slider->setValue(5);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    }
    case 2: {
        auto* view = new QTreeWidget(parent);
        view->setRootIsDecorated(false);
        view->setHeaderLabels({QStringLiteral("Meter"), QStringLiteral("Port")});
        view->setColumnWidth(0, 96);
        view->setColumnWidth(1, 64);
        return view;
    }
    case 3: {
        auto* grid = new QTableWidget(3, 3, parent);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        const QStringList top{QStringLiteral("Zone"), QStringLiteral("Start"),
                              QStringLiteral("Price")};
        for (int c = 0; c < 3; ++c)
            grid->setItem(0, c, new QTableWidgetItem(top[c]));
        grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("T1")));
        grid->setItem(2, 0, new QTableWidgetItem(QStringLiteral("T2")));
        return grid;
    }
    default: {
        auto* strip = new QFrame(parent);
        strip->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        auto* bar = new QTabBar(strip);
        bar->setDrawBase(false);
        bar->addTab(QStringLiteral("Day"));
        bar->addTab(QStringLiteral("Night"));
        bar->resize(bar->sizeHint());
        return strip;
    }
    }
}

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
            if (isCommon(i)) {
                text += commonControl(n, i);
                continue;
            }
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

// Shows the window and handles what showing posted, its first paint included.
void show(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
}

// The widgets the form's classes become, with the same texts, fonts and places, made directly.
std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(1000, 800);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    for (int f = 0; f < kControls / 100; ++f) {
        auto* frame = new QGroupBox(QStringLiteral("fra%1").arg(f), window.get());
        frame->setGeometry(8 + 200 * (f % 5), 8 + 160 * (f / 5), 193, 160);
        for (int i = 0; i < 99; ++i) {
            const int n = f * 100 + i;
            const QString caption = QStringLiteral("C%1").arg(n);
            QWidget* w = nullptr;
            switch (isCommon(i) ? -1 : n % 4) {
            case -1:
                w = bareCommonControl(n, frame);
                break;
            case 0:
                w = new QPushButton(caption, frame);
                break;
            case 1:
                w = new QLineEdit(frame);
                break;
            case 2: {
                auto* label = new QLabel(caption, frame);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setWordWrap(true);
                label->setFont(arial);
                w = label;
                break;
            }
            default:
                w = new QCheckBox(caption, frame);
            }
            w->setGeometry(4 * (i % 10), 16 * (i / 10), 40, 17);
        }
    }
    window->resize(1100, 880);
    return window;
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

    // An open form keeps what was read until it closes: the model is dropped outside the time.
    std::vector<double> readTimes;
    for (int round = 0; round < kReadRounds; ++round) {
        FormReadResult read;
        readTimes.push_back(milliseconds([&] { read = readFormFile(bytes); }));
    }

    // The form and the bare window take turns, so that a change in the machine's load falls on
    // both alike; each is closed outside its time.
    std::vector<double> formTimes, bareTimes;
    for (int round = 0; round < kShowRounds; ++round) {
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
            if (!ok)
                return;
            QWidget* window = session->view().window();
            window->resize(1100, 880); // one layout pass
            show(window);
        }));
        if (!ok) {
            std::fprintf(stderr, "classic_form_bench: the form did not open\n");
            return 1;
        }
        session.reset();

        std::unique_ptr<QWidget> bare;
        bareTimes.push_back(milliseconds([&] {
            bare = bareWindow();
            show(bare.get());
        }));
        bare.reset();
    }

    const double readMs = median(readTimes);
    const double megabytesPerSecond = bytes.size() / 1e6 / (readMs / 1e3);
    const double formMs = median(formTimes);
    const double bareMs = median(bareTimes);
    const double ratio = formMs / bareMs;
    std::printf("classic form, %d controls, %lld bytes: read in %.1f ms, %.0f MB/s (goal >= %.0f "
                "MB/s)\n",
                kControls, static_cast<long long>(bytes.size()), readMs, megabytesPerSecond,
                kGoalMegabytesPerSecond);
    std::printf("the form read, built, laid out and shown: %.1f ms\n", formMs);
    std::printf("bare Qt window, the same %d widgets shown: %.1f ms\n", kControls, bareMs);
    std::printf("form shown / bare window: %.2f (goal <= %.1f)\n", ratio, kGoalShowRatio);
    return megabytesPerSecond >= kGoalMegabytesPerSecond && ratio <= kGoalShowRatio ? 0 : 1;
}
