// The journal's timing figures against their goals: one append, a reading of current data with
// its record, the journal window opened on a large journal, and the journal of a year of 20
// meters. Exits non-zero when a goal is missed.

#include "journal/bench/bench_runs.h"
#include "journal/bench/consumption_figures.h"
#include "journal/bench/large_figures.h"
#include "journal/keeper.h"
#include "journal/store.h"
#include "journal/window/journal_window.h"
#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "platform/platform_paths.h"
#include "sim/line_speed.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"

#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* verdict(bool met, const char* goal)
{
    static char text[96];
    std::snprintf(text, sizeof text, met ? "  (%s)" : "  MISSED: %s", goal);
    return text;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

journal::Record sampleRecord(int i)
{
    journal::Record r;
    r.time = QDateTime::currentDateTime();
    r.program = QStringLiteral("journal_bench");
    r.port = QStringLiteral("COM%1").arg(1 + i % 4);
    r.device = QStringLiteral("/dev/ttyS0");
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.command = QStringLiteral("read");
    r.sent = QByteArray("\xc5", 1);
    r.received = QByteArray(64, '\x11');
    r.outcome = QStringLiteral("ok");
    r.values = {{QStringLiteral("energy_kwh"), QJsonObject{{QStringLiteral("total"), i}}}};
    r.durationMs = 70;
    return r;
}

bool appendTimes(const QString& path)
{
    journal::Store store(path);
    store.append(sampleRecord(0)); // opens and makes the file
    constexpr int kAppends = 1000;
    std::vector<double> ms;
    for (int i = 0; i < kAppends; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!store.append(sampleRecord(i)).ok()) {
            std::printf("journal_append: an append failed%s\n", verdict(false, "goal: all"));
            return false;
        }
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const double p99 = percentile(ms, 0.99);
    std::printf("journal_append: median %.3f ms, p99 %.3f ms over %d%s\n", percentile(ms, 0.5), p99,
                kAppends, verdict(p99 <= 5.0, "goal p99 <= 5 ms"));
    return p99 <= 5.0;
}

// An append that reaches the disk before it returns, as each record of vendrilctl's rounds does:
// what the disk's flush costs.
void durableAppendTimes(const QString& path)
{
    journal::Store store(path);
    store.setDurable(true);
    store.append(sampleRecord(0));
    constexpr int kAppends = 200;
    std::vector<double> ms;
    for (int i = 0; i < kAppends; ++i) {
        QElapsedTimer timer;
        timer.start();
        store.append(sampleRecord(i));
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("journal_append_durable: median %.3f ms, p99 %.3f ms over %d (no goal)\n",
                percentile(ms, 0.5), percentile(ms, 0.99), kAppends);
}

// The reading at 9600 baud as vendrilctl and the program make it with the journal on: the
// exchange through the capture, then its record.
bool readingWithJournal(sim::Simulator& simulator, const QString& path)
{
    simulator.setSpeed(9600);
    meter::SerialComm serial;
    journal::ExchangeCapture capture(serial);
    meter::MeterLink link(capture);
    journal::Keeper keeper(QStringLiteral("journal_bench"), path);
    // The journal opened, as in a running program; vendrilctl opens it once per run.
    meter::readCurrentData(link, {2, 5});
    keeper.keep(
        capture,
        {QStringLiteral("COM2"), {}, QStringLiteral("read"), meter::Outcome::Ok, {}, {}, {}});
    constexpr int kRuns = 3;
    std::vector<double> times;
    bool allRead = true;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto data = meter::readCurrentData(link, {2, 5});
        allRead = allRead && bool(data) &&
                  keeper
                      .keep(capture, {QStringLiteral("COM2"),
                                      {},
                                      QStringLiteral("read"),
                                      meter::Outcome::Ok,
                                      {},
                                      {},
                                      {}})
                      .has_value();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const double median = percentile(times, 0.5);
    const double wire = std::chrono::duration<double>(65 * sim::byteDuration(9600)).count();
    const bool met = allRead && median <= 1.05 * wire + 0.020;
    std::printf("read_c5_9600_journal: %.3f s (wire %.3f s, ratio %.3f)%s\n", median, wire,
                median / wire,
                verdict(met, allRead ? "goal <= 1.05 x wire + 20 ms"
                                     : "goal: a complete reading and record, which failed"));
    return met;
}

// 100,000 records made in one statement, then the window opened on them.
bool windowOpen(const QString& path)
{
    constexpr int kRecords = 100000;
    journal::Store(path).append(sampleRecord(0));
    journal::bench::fillReadings(path, kRecords - 1, 64);

    // Qt's own start (fonts, style) is paid by the first window whatever the journal holds:
    // timed apart, on an empty journal.
    QElapsedTimer timer;
    timer.start();
    {
        journal::JournalWindow empty(path + QStringLiteral(".none"));
        empty.show();
        QApplication::processEvents();
    }
    std::printf("journal_window_first_start: %.3f s for Qt's start and an empty journal "
                "(no goal)\n",
                static_cast<double>(timer.nsecsElapsed()) / 1e9);
    timer.restart();
    journal::JournalWindow window(path);
    window.show();
    const bool rows = window.model()->rowCount() > 0;
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const bool met = rows && seconds <= 0.5;
    std::printf("journal_window_open_100k: %.3f s to the first rows%s\n", seconds,
                verdict(met, rows ? "goal <= 0.5 s" : "goal: rows shown, none were"));
    timer.restart();
    QApplication::processEvents();
    const double chart = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const bool chartMet = !window.chart()->series().isEmpty() && chart <= 0.5;
    std::printf("journal_window_chart_100k: %.3f s for the chart of %s's %lld readings%s\n", chart,
                qPrintable(window.chartPort()), static_cast<long long>(kRecords / 4),
                verdict(chartMet, "goal <= 0.5 s"));
    return met && chartMet;
}

// A run's first append to a large journal: its opening, with the check that a file of its size
// is given, and the checkpoint as it closes.
bool firstAppendTime(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const bool kept = journal::Store(path).append(sampleRecord(0)).ok();
    std::printf("journal_first_append_100k: %.3f s to open a journal of 100,000 records, check "
                "it as its size asks, append and close%s\n",
                static_cast<double>(timer.nsecsElapsed()) / 1e9,
                kept ? " (no goal)" : verdict(false, "goal: the record kept"));
    return kept;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dataRoot;
    platform::setDataRootOverride(dataRoot.path());
    std::string error;
    const auto simulator = sim::testing::startOnCom(2, {}, &error);
    if (!simulator) {
        std::fprintf(stderr, "journal_bench: the simulator did not start: %s\n", error.c_str());
        return 2;
    }
    bool met = appendTimes(dataRoot.filePath(QStringLiteral("append.sqlite")));
    durableAppendTimes(dataRoot.filePath(QStringLiteral("durable.sqlite")));
    met =
        readingWithJournal(*simulator, dataRoot.filePath(QStringLiteral("reading.sqlite"))) && met;
    simulator->stop();
    met = windowOpen(dataRoot.filePath(QStringLiteral("window.sqlite"))) && met;
    met = firstAppendTime(dataRoot.filePath(QStringLiteral("window.sqlite"))) && met;
    // Beside the build's programs, so that the next run finds it.
    const QString programs = QCoreApplication::applicationDirPath();
    met = journal::bench::largeJournalFigures(programs + QStringLiteral("/../bench-data/journal"),
                                              programs + QStringLiteral("/vendrilctl")) &&
          met;
    met =
        journal::bench::consumptionFigures(programs + QStringLiteral("/../bench-data/consumption"),
                                           programs + QStringLiteral("/vendrilctl")) &&
        met;
    return met ? 0 : 1;
}
