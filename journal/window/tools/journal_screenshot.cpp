// Renders the journal window on a journal of a month's readings into DIR/journal-window.png,
// for the documentation (scripts/screenshots).
#include "journal/reading_values.h"
#include "journal/store.h"
#include "journal/window/journal_window.h"
#include "journal/window/record_texts.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>

namespace {

journal::Record record(const QDateTime& time, const QString& port, const QString& command)
{
    journal::Record r;
    r.time = time;
    r.program = QStringLiteral("vendrilctl");
    r.user = QStringLiteral("operator");
    r.host = QStringLiteral("substation-3");
    r.port = port;
    r.device = port == QLatin1String("COM1") ? QStringLiteral("/dev/ttyUSB0")
                                             : QStringLiteral("/dev/ttyUSB1");
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.command = command;
    r.sent = QByteArray::fromHex("c5");
    r.outcome = QStringLiteral("ok");
    r.durationMs = 87;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    journal::Store store(path);
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), QTimeZone(3 * 3600));
    double t[4] = {1520.4, 640.2, 310.8, 95.1};
    for (int day = 0; day < 30; ++day) {
        for (const char* port : {"COM1", "COM2"}) {
            journal::Record r = record(start.addDays(day).addSecs(day * 37), QLatin1String(port),
                                       QStringLiteral("read"));
            const double scale = port[3] == '1' ? 1.0 : 0.6;
            r.received = QByteArray(64, '\x12');
            meter::CurrentData data;
            const auto text = [scale](double kwh) { return QString::number(kwh * scale, 'f', 2); };
            data.TarAll = text(t[0] + t[1] + t[2] + t[3]);
            for (int k = 0; k < 4; ++k)
                data.Tar[k] = text(t[k]);
            data.TimeT = {QStringLiteral("07:00"), QStringLiteral("10:00"), QStringLiteral("17:00"),
                          QStringLiteral("21:00")};
            data.Text.fill(QStringLiteral("T2-T1-T3-T1"));
            r.values = journal::currentRecordValues(data);
            store.append(r);
        }
        t[0] += 21.5 + day % 3;
        t[1] += 9.2;
        t[2] += 4.1 + (day % 2);
        t[3] += 1.3;
    }
    journal::Record failed =
        record(start.addDays(29).addSecs(3600), QStringLiteral("COM2"), QStringLiteral("read"));
    failed.outcome = QStringLiteral("no-reply");
    failed.durationMs = 3000;
    store.append(failed);
    journal::Record clock = record(start.addDays(29).addSecs(4000), QStringLiteral("COM1"),
                                   QStringLiteral("set-clock"));
    clock.program = QStringLiteral("vendril");
    clock.sent = QByteArray::fromHex("c1002614030126");
    store.append(clock);

    journal::installRecordTexts();
    journal::JournalWindow window(path);
    window.resize(1000, 640);
    window.show();
    QApplication::processEvents();
    window.table()->selectRow(2);
    QApplication::processEvents();
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/journal-window.png");
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "journal_screenshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
