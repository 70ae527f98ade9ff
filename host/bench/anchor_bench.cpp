// anchor_bench: one layout pass over a form with 500 bound controls, against writing the same
// geometry to the same widgets directly. Prints one line per figure; exits 1 when the pass
// costs more than 1.15 times the direct writes.
#include "host/form_session.h"
#include "host/registration.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace host;

namespace {

constexpr int kControls = 500;
constexpr int kRounds = 200; // timed rounds of each side
constexpr int kWarmUpRounds = 20;
constexpr double kGoal = 1.15;

// Four kinds of entry in turn: follow both edges, stretch both ways, follow the right edge,
// stretch across.
const char* const kTop = "FTFF";
const char* const kBottom = "TTFF";
const char* const kRight = "TTTT";
const char* const kLeft = "FTFT";

QByteArray benchForm()
{
    QByteArray text = "Begin Form F\nClientWidth = 15000\nClientHeight = 12000\n";
    QByteArray names, top, bottom, right, left;
    for (int i = 0; i < kControls; ++i) {
        const QByteArray name = "B" + QByteArray::number(i);
        text += "Begin CommandButton " + name + "\nLeft = " + QByteArray::number(60 * (i % 40)) +
                "\nTop = " + QByteArray::number(300 * (i / 40)) +
                "\nWidth = 600\nHeight = 300\nEnd\n";
        names += name + ";";
        top += kTop[i % 4];
        bottom += kBottom[i % 4];
        right += kRight[i % 4];
        left += kLeft[i % 4];
    }
    text += "Begin Tenbrace.Anchorel A\nBoundControls = \"" + names + "\"\nBoundTop = \"" + top +
            "\"\nBoundBottom = \"" + bottom + "\"\nBoundRight = \"" + right + "\"\nBoundLeft = \"" +
            left + "\"\nEnd\nEnd\n";
    return text;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Medians {
    double pass = 0;
    double direct = 0;
};

// Median microseconds of the pass and of the direct writes. The two take turns, so that a
// change in the machine's load (other builds share it) falls on both alike, and each writes
// both sizes equally often, always over the geometry of the other size:
// pass at size 1, direct at 2, direct at 1, pass at 2, and again.
Medians medianMicroseconds(const std::function<void()>& pass, const std::function<void()>& direct,
                           const std::function<void()>& between)
{
    std::vector<double> passTimes, directTimes;
    auto timed = [&](const std::function<void()>& round, std::vector<double>* times) {
        between();
        const auto start = std::chrono::steady_clock::now();
        round();
        const auto end = std::chrono::steady_clock::now();
        if (times)
            times->push_back(std::chrono::duration<double, std::micro>(end - start).count());
    };
    for (int r = -kWarmUpRounds; r < kRounds; r += 2) {
        const bool warm = r >= 0;
        timed(pass, warm ? &passTimes : nullptr);
        timed(direct, warm ? &directTimes : nullptr);
        timed(direct, warm ? &directTimes : nullptr);
        timed(pass, warm ? &passTimes : nullptr);
    }
    return {median(passTimes), median(directTimes)};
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
        std::fprintf(stderr, "anchor_bench: %s\n", qPrintable(reg.message));
        return 1;
    }

    ClassLoader loader;
    const FormReadResult form = readFormFile(benchForm());
    FormSession session(form.form, loader, SessionMode::Run, 96);
    QString error;
    if (!form.ok || !session.start(&error)) {
        std::fprintf(stderr, "anchor_bench: %s%s\n", qPrintable(form.error), qPrintable(error));
        return 1;
    }
    FormView& view = session.view();
    QWidget* window = view.window();
    window->show();
    QCoreApplication::processEvents();

    // The form alternates between two sizes; the timed part is the pass alone.
    const QSize sizes[] = {window->size() + QSize(40, 30), window->size() + QSize(80, 60)};
    const std::function<void()> pass = view.onResized;
    view.onResized = nullptr;
    int next = 0;
    auto resizeUntimed = [&] {
        window->resize(sizes[next++ % 2]);
        QCoreApplication::processEvents();
    };

    // What each pass writes, recorded per size, for the direct writes to replay.
    struct Written {
        QRect pixels[2];
    };
    std::vector<Written> written(view.controls().size());
    for (int s = 0; s < 2; ++s) {
        resizeUntimed();
        pass();
        for (std::size_t i = 0; i < view.controls().size(); ++i)
            written[i].pixels[(next - 1) % 2] = view.controls()[i]->widget()->geometry();
    }

    // The direct writes: per control the same property writes in the same order, as widget
    // calls (a Left or Top write is a move, a Width or Height write a resize).
    auto direct = [&] {
        const int which = (next - 1) % 2;
        for (std::size_t i = 0; i < std::size_t(kControls); ++i) {
            QWidget* w = view.controls()[i]->widget();
            const QRect& r = written[i].pixels[which];
            const int kind = int(i % 4);
            if (kind == 0 || kind == 2)
                w->move(r.x(), w->y());
            else
                w->resize(r.width(), w->height());
            if (kind == 0)
                w->move(w->x(), r.y());
            else if (kind == 1)
                w->resize(w->width(), r.height());
        }
    };
    const Medians us = medianMicroseconds(pass, direct, resizeUntimed);
    const double passUs = us.pass;
    const double directUs = us.direct;
    view.onResized = pass;

    const double ratio = passUs / directUs;
    std::printf("anchor layout pass, %d bound controls: %.1f us per pass\n", kControls, passUs);
    std::printf("direct geometry writes, same %d widgets: %.1f us per round\n", kControls,
                directUs);
    std::printf("anchor pass / direct writes: %.2f (goal <= %.2f)\n", ratio, kGoal);
    return ratio <= kGoal ? 0 : 1;
}
