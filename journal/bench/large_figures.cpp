#include "journal/bench/large_figures.h"

#include "journal/bench/bench_runs.h"
#include "journal/bench/large_journal.h"
#include "journal/schema.h"
#include "journal/store.h"
#include "journal/window/journal_window.h"
#include "platform/testing/uncached_file.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QXYSeries>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace journal::bench {

namespace {

const char* verdict(bool met, const char* goal)
{
    static char text[96];
    std::snprintf(text, sizeof text, met ? "  (%s)" : "  MISSED: %s", goal);
    return text;
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The journal that vendrilctl finds with XDG_DATA_HOME set to `root`.
QString journalUnder(const QString& root)
{
    return root + QStringLiteral("/vendril/journal.sqlite");
}

bool bytesPerReading(const LargeJournal& journal)
{
    qint64 bytes = 0;
    for (const char* suffix : {"", "-wal"})
        bytes += QFileInfo(journal.path + QLatin1String(suffix)).size();
    const double perReading = double(bytes) / double(journal.records);
    const bool met = perReading <= 400;
    std::printf("journal_bytes_per_reading_10m: %.0f bytes (%.2f GB for %lld records)%s\n",
                perReading, double(bytes) / 1e9, static_cast<long long>(journal.records),
                verdict(met, "goal <= 400"));
    return met;
}

bool lastHundred(const QString& ctl, const QString& dataHome)
{
    const QStringList arguments = {QStringLiteral("--last"), QStringLiteral("100")};
    // The first run brings the file's pages into memory, as any earlier use of it would.
    const Run warm = runCtl(ctl, dataHome, QStringList{QStringLiteral("journal")} + arguments);
    std::vector<double> times;
    bool listed = warm.ok && warm.out.count("\n#") == 99;
    for (int i = 0; i < 5; ++i) {
        const Run run = runCtl(ctl, dataHome, QStringList{QStringLiteral("journal")} + arguments);
        listed = listed && run.ok;
        times.push_back(run.seconds);
    }
    const double took = median(times);
    const bool met = listed && took <= 0.2;
    std::printf("journal_ctl_last_100_10m: %.3f s (first run %.3f s)%s\n", took, warm.seconds,
                verdict(met, listed ? "goal <= 0.2 s" : "goal: 100 records listed, which failed"));
    return met;
}

bool windowOpen(const QString& path)
{
    // Its first opening of the day, with none of the journal's pages in memory, and then again.
    const bool uncached = platform::testing::dropCachedPages(path);
    QElapsedTimer timer;
    timer.start();
    bool met = true;
    {
        JournalWindow first(path);
        first.show();
        const bool rows = first.model()->rowCount() > 0;
        const double took = seconds(timer);
        met = rows && uncached && took <= 0.5;
        std::printf("journal_window_open_uncached_10m: %.3f s to the first rows, the file's pages "
                    "read from the disk%s\n",
                    took,
                    verdict(met, !uncached ? "goal: the file's pages dropped, which failed"
                                 : rows    ? "goal <= 0.5 s"
                                           : "goal: rows shown, none were"));
        // Its chart and consumption view then read their pages from the disk too.
        timer.restart();
        QApplication::processEvents();
        std::printf("journal_window_chart_uncached_10m: %.3f s for the chart and the consumption "
                    "view, their pages read from the disk (no goal)\n",
                    seconds(timer));
    }
    timer.restart();
    JournalWindow window(path);
    window.show();
    const bool rows = window.model()->rowCount() > 0;
    const double took = seconds(timer);
    const bool warmMet = rows && took <= 0.5;
    met = met && warmMet;
    std::printf("journal_window_open_10m: %.3f s to the first rows%s\n", took,
                verdict(warmMet, rows ? "goal <= 0.5 s" : "goal: rows shown, none were"));
    timer.restart();
    QApplication::processEvents();
    const double chart = seconds(timer);
    const bool chartMet = !window.chart()->series().isEmpty() && chart <= 0.5;
    const auto* total = qobject_cast<QXYSeries*>(window.chart()->series().value(0));
    std::printf("journal_window_chart_10m: %.3f s for the chart of %s's year of readings, %d "
                "points, and the consumption view%s\n",
                chart, qPrintable(window.chartPort()), total ? total->count() : 0,
                verdict(chartMet, "goal <= 0.5 s"));
    return met && chartMet;
}

Record recordNow(int i)
{
    return realisticRecord(i, i % kMeters, QDateTime::currentDateTime());
}

bool appends(const QString& path)
{
    Store store(path);
    QElapsedTimer timer;
    timer.start();
    const bool kept = store.append(recordNow(0)).ok();
    const double first = seconds(timer);
    const bool firstMet = kept && first < 1.0;
    std::printf("journal_first_append_10m: %.3f s to open the journal, check it as its size asks "
                "and append%s\n",
                first,
                verdict(firstMet, kept ? "no goal; well under 1 s" : "goal: the record kept"));
    constexpr int kAppends = 1000;
    std::vector<double> ms;
    for (int i = 1; i <= kAppends; ++i) {
        timer.restart();
        if (!store.append(recordNow(i)).ok()) {
            std::printf("journal_append_10m: an append failed%s\n", verdict(false, "goal: all"));
            return false;
        }
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const double p99 = ms[std::size_t(0.99 * (kAppends - 1))];
    const bool met = p99 <= 5.0;
    std::printf("journal_append_10m: median %.3f ms, p99 %.3f ms over %d%s\n", ms[kAppends / 2],
                p99, kAppends, verdict(met, "goal p99 <= 5 ms"));
    return firstMet && met;
}

bool pruneYear(const QString& ctl, const QString& dataHome)
{
    // The command takes a local date and time; the year ends at midnight in the meters' offset.
    const QString end = yearEnd().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const Run run =
        runCtl(ctl, dataHome, {QStringLiteral("journal"), QStringLiteral("--prune-before"), end});
    const qint64 year = qint64(365) * 24 * 60 * kMeters;
    const bool removed = run.ok && run.out.startsWith("removed " + QByteArray::number(year) + ' ');
    const bool met = removed && run.seconds <= 10.0;
    std::printf("journal_prune_year_10m: %.3f s to remove a year of records (%s)%s\n", run.seconds,
                run.out.trimmed().constData(),
                verdict(met, removed ? "goal <= 10 s" : "goal: the year removed, which failed"));
    return met;
}

bool copyJournal(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    return QFile::copy(from, to);
}

} // namespace

bool largeJournalFigures(const QString& dataFolder, const QString& ctl)
{
    const QString kept = dataFolder + QStringLiteral("/kept");
    const LargeJournal journal = largeJournal(journalUnder(kept));
    if (journal.path.isEmpty()) {
        std::printf("journal_10m: the large journal could not be made: %s%s\n",
                    qPrintable(journal.error), verdict(false, "goal: a journal to measure"));
        return false;
    }
    if (journal.madeInSeconds > 0)
        std::printf("journal_10m: %lld records made in %.1f s and kept in %s for the next run\n",
                    static_cast<long long>(journal.records), journal.madeInSeconds,
                    qPrintable(journal.path));
    else
        std::printf("journal_10m: %lld records of an earlier run in %s\n",
                    static_cast<long long>(journal.records), qPrintable(journal.path));
    if (journal.migratedInSeconds > 0)
        std::printf("journal_migrate_10m: %.3f s to bring it up to schema version %d, as the "
                    "first append after an update does (no goal)\n",
                    journal.migratedInSeconds, currentSchemaVersion());
    bool met = bytesPerReading(journal);
    met = lastHundred(ctl, kept) && met;
    met = windowOpen(journal.path) && met;
    // What writes works on a copy, so that the kept journal stays as it was made.
    const QString scratch = dataFolder + QStringLiteral("/scratch");
    if (!copyJournal(journal.path, journalUnder(scratch))) {
        std::printf("journal_10m: cannot copy the journal%s\n",
                    verdict(false, "goal: a copy to write"));
        return false;
    }
    met = appends(journalUnder(scratch)) && met;
    met = pruneYear(ctl, scratch) && met;
    QDir(scratch).removeRecursively();
    return met;
}

} // namespace journal::bench
