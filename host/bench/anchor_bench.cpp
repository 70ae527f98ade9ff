// anchor_bench: one layout pass over a form with 500 bound controls, against writing the same
// geometry to the same widgets directly. Prints one line per figure; exits 1 when the pass
// costs more than 1.5 times the direct writes.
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
constexpr int kRounds = 200;
constexpr double kGoal = 1.5;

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

double microsecondsPerRound(const std::function<void(int)>& round,
                            const std::function<void()>& between)
{
    std::vector<double> times;
    for (int r = 0; r < kRounds; ++r) {
        between();
        const auto start = std::chrono::steady_clock::now();
        round(r);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

    const double passUs = microsecondsPerRound([&](int) { pass(); }, resizeUntimed);

    // The direct writes: per control the same property writes in the same order, as widget
    // calls (a Left or Top write is a move, a Width or Height write a resize).
    const double directUs = microsecondsPerRound(
        [&](int) {
            const int which = (next - 1) % 2;
            for (std::size_t i = 0; i + 1 < view.controls().size(); ++i) {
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
        },
        resizeUntimed);
    view.onResized = pass;

    const double ratio = passUs / directUs;
    std::printf("anchor layout pass, %d bound controls: %.1f us per pass\n", kControls, passUs);
    std::printf("direct geometry writes, same %d widgets: %.1f us per round\n", kControls,
                directUs);
    std::printf("anchor pass / direct writes: %.2f (goal <= %.1f)\n", ratio, kGoal);
    return ratio <= kGoal ? 0 : 1;
}
