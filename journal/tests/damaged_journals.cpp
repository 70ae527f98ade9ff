#include "journal/tests/damaged_journals.h"

#include "journal/store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <limits>

namespace journal::testing {

namespace {

// Where SQLite keeps these in the first 100 bytes of the file.
constexpr int kPageSizeAt = 16;
constexpr int kUserVersionAt = 60;
constexpr int kHeaderSize = 100;
// A b-tree page's array of cell offsets follows its eight-byte header, whose first byte says
// what the page holds.
constexpr int kCellOffsetsAt = 8;
constexpr char kIndexLeaf = 0x0a;

Record recordAt(int i, bool middle)
{
    Record r;
    r.time = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone(3 * 3600)).addSecs(i * 60);
    r.program = QStringLiteral("vendrilctl");
    r.user = QStringLiteral("operator");
    r.host = middle ? QString::fromLatin1(kMiddleHost) : QStringLiteral("bench-pc");
    r.port = QStringLiteral("COM%1").arg(1 + i % 2);
    r.device = QStringLiteral("/dev/ttyUSB0");
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.command = QStringLiteral("read");
    r.sent = QByteArray::fromHex("c5");
    r.received = QByteArray(64, char(i));
    r.outcome = QStringLiteral("ok");
    r.values = {{QStringLiteral("energy_kwh"), QJsonObject{{QStringLiteral("total"), i}}}};
    r.durationMs = 70 + i;
    return r;
}

int pageSizeOf(const QByteArray& bytes)
{
    const int stored = qFromBigEndian<quint16>(bytes.constData() + kPageSizeAt);
    return stored == 1 ? 65536 : stored;
}

QByteArray withUserVersion(QByteArray bytes, qint32 version)
{
    qToBigEndian(version, bytes.data() + kUserVersionAt);
    return bytes;
}

QByteArray flipped(QByteArray bytes, qsizetype at, qsizetype count)
{
    for (qsizetype i = at; i < at + count; ++i)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

} // namespace

QByteArray soundJournal(const QString& path, int records, int pageSize)
{
    if (pageSize > 0) {
        // Fixed by the first page written, which the switch to WAL writes.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("sound-journal"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
            query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sound-journal"));
    }
    {
        Store store(path);
        for (int i = 0; i < records; ++i)
            if (!store.append(recordAt(i, i == records / 2)).ok())
                return {};
    }
    // The store, the last to close, has moved every record from the log into the file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const std::vector<Damage>& damages()
{
    static const std::vector<Damage> list = {
        {"NegativeSchemaVersion", [](const QByteArray& b) { return withUserVersion(b, -1); }},
        {"LowestSchemaVersion",
         [](const QByteArray& b) {
             return withUserVersion(b, std::numeric_limits<qint32>::min());
         }},
        {"OneByte", [](const QByteArray& b) { return b.left(1); }},
        {"HeaderCutShort", [](const QByteArray& b) { return b.left(kHeaderSize / 2); }},
        {"FirstPageCutShort", [](const QByteArray& b) { return b.left(pageSizeOf(b) / 2); }},
        {"LastPageCutShort", [](const QByteArray& b) { return b.chopped(pageSizeOf(b) / 2); }},
        {"LastPagesMissing", [](const QByteArray& b) { return b.chopped(2 * pageSizeOf(b)); }},
        {"FlippedBytesInTheHeader",
         [](const QByteArray& b) { return flipped(b, kPageSizeAt, 16); }},
        {"WrongPageSize",
         [](const QByteArray& b) {
             QByteArray bytes = b;
             qToBigEndian(quint16(pageSizeOf(b) / 2), bytes.data() + kPageSizeAt);
             return bytes;
         }},
        {"SchemaPageZeroed",
         [](const QByteArray& b) {
             return QByteArray(b).replace(kHeaderSize, pageSizeOf(b) - kHeaderSize,
                                          QByteArray(pageSizeOf(b) - kHeaderSize, '\0'));
         }},
        // The first entry of the time index, the first index made: its record's header is given
        // no length. Only a check that reads every index against the records finds it.
        {"IndexEntryBroken",
         [](const QByteArray& b) {
             QByteArray bytes = b;
             for (qsizetype page = pageSizeOf(b); page + pageSizeOf(b) <= b.size();
                  page += pageSizeOf(b)) {
                 if (b[page] != kIndexLeaf)
                     continue;
                 const int cell = qFromBigEndian<quint16>(b.constData() + page + kCellOffsetsAt);
                 // After the entry's length, which takes one byte in an index this small.
                 bytes[page + cell + 1] = 0;
                 break;
             }
             return bytes;
         },
         false},
        // A page that an append does not reach: only a check of the whole file finds it.
        {"FlippedBytesInARecordsPage",
         [](const QByteArray& b) {
             const qsizetype middle = b.indexOf(kMiddleHost);
             const qsizetype page = middle - middle % pageSizeOf(b);
             return flipped(b, page + kCellOffsetsAt, 16);
         },
         false},
    };
    return list;
}

std::vector<Damage> damagesAStatementMeets()
{
    std::vector<Damage> met;
    std::copy_if(damages().begin(), damages().end(), std::back_inserter(met),
                 [](const Damage& d) { return d.aStatementMeetsIt; });
    return met;
}

const Damage& damageNamed(const char* name)
{
    const auto& list = damages();
    return *std::find_if(list.begin(), list.end(),
                         [name](const Damage& d) { return qstrcmp(d.name, name) == 0; });
}

} // namespace journal::testing
