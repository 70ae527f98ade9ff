#include "journal/store.h"
#include "journal/switch.h"
#include "meter/serial_comm.h"
#include "meter/write_commands.h"
#include "meter_on_com2_fixture.h"
#include "platform/platform_paths.h"
#include "shell/meter_readings.h"
#include "shell/meter_writing.h"
#include "shell/operation_journal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The program's operation journal: the main window's exchanges against the simulated meter on
// COM2, recorded as they happen; a journal that fails says so once and changes nothing else.
namespace shell::testing {
namespace {

// Members are built in declaration order after the base: journal needs comm, while readings and
// writing need journal.comm() and the fixture's windows. Reordering them would pass references to
// objects not yet constructed.
class ProgramJournal : public MeterOnCom2Fixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function; this macro stops
        // the derived SetUp as well.
        ASSERT_NO_FATAL_FAILURE(MeterOnCom2Fixture::SetUp());
        storeSettings({1, 1, 2, 1, 1, 2, 2});
        readings.connectButtons();
        readings.setJournal(&journal);
        writing.connectButtons();
        writing.setJournal(&journal);
        startToMainWindow();
        click(main().rate5);
    }

    // Opens a new Store on each call, so the tests see what reached the file. A failed search
    // gives an empty list, which the size checks then report.
    std::vector<journal::StoredRecord> records()
    {
        journal::Store store(journalPath());
        return store.find({}).value.value_or(std::vector<journal::StoredRecord>{});
    }

    QString journalPath() const { return dataDir.filePath(QStringLiteral("journal.sqlite")); }

    meter::SerialComm comm;
    // Made before SetUp points the data folder at the test's own: named here.
    OperationJournal journal{comm, journalPath()};
    tariff::Form3Members form3;
    MeterReadings readings{windows.Form2, form3, journal.comm()};
    MeterWriting writing{windows.Form2, journal.comm()};
};

TEST_F(ProgramJournal, ReadingsAndWritesAreRecordedAndACancelledClearIsNot)
{
    // vendrilctl's meters file names meters for vendrilctl; the program's records name none.
    ASSERT_TRUE(QDir().mkpath(platform::configRoot()));
    QFile meters(platform::configRoot() + QStringLiteral("/meters.conf"));
    ASSERT_TRUE(meters.open(QIODevice::WriteOnly));
    meters.write("COM2 04512877 9600\n");
    meters.close();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    click(main().MyRead);
    QLocale::setDefault(QLocale::c());
    click(main().Command1);
    writing.editClock();
    writing.writeClock();
    messages.answer = ui::AnswerCancel;
    writing.clearMeter();
    messages.answer = ui::AnswerOk;
    writing.clearMeter();
    writing.sendSummerTime();

    const auto kept = records();
    QStringList commands;
    for (const journal::StoredRecord& r : kept)
        commands << r.record.command + QLatin1Char(' ') + r.record.outcome;
    EXPECT_EQ(commands,
              QStringList({"read ok", "clock ok", "set-clock ok", "clear ok", "summer ok"}));
    ASSERT_EQ(kept.size(), 5u);
    for (const journal::StoredRecord& r : kept) {
        EXPECT_EQ(r.record.program, QStringLiteral("vendril"));
        EXPECT_EQ(r.record.port, QStringLiteral("COM2"));
        EXPECT_TRUE(r.record.meter.isEmpty());
        EXPECT_FALSE(r.record.sent.isEmpty());
    }
    EXPECT_EQ(kept[0].record.sent, QByteArray("\xc5"));
    EXPECT_EQ(kept[0].record.received.size(), 64);
    // Decoded with the operator's decimal comma, kept as numbers.
    EXPECT_EQ(
        kept[0].record.values[QStringLiteral("energy_kwh")][QStringLiteral("total")].toDouble(),
        sim::testing::inCLocale(sim::testing::kKnownReadings.total).toDouble());
    EXPECT_EQ(
        kept[1].record.values[QStringLiteral("clock")][QStringLiteral("date")].toString().size(),
        10);
    EXPECT_EQ(kept[3].record.sent, meter::clearCommand().bytes());
}

TEST_F(ProgramJournal, FailingJournalIsSaidOnceAndChangesNothingElse)
{
    // A folder at the journal's path cannot be opened as a file, so recording fails for both reads
    // below.
    ASSERT_TRUE(QDir().mkpath(journalPath()));
    click(main().MyRead);
    click(main().MyRead);
    ui::testing::settle();

    EXPECT_EQ(main().TarAll->text(), sim::testing::inCLocale(sim::testing::kKnownReadings.total));
    // Two failed reads give one message. The assertion is fatal because shown[0] is used next.
    ASSERT_EQ(messages.shown.size(), 1) << messages.prompts().join('|').toStdString();
    const QStringList lines = messages.shown[0].prompt.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Не удалось записать журнал операций."));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("not a regular file")));
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Ok);
    EXPECT_EQ(messages.shown[0].title, ui::applicationTitle());
}

TEST_F(ProgramJournal, DamagedJournalKeptAsideIsSaidOnceWithWhereItIs)
{
    {
        // The inner block closes the file, and so flushes it, before the first read opens the
        // journal. 4096 bytes of 'x' lack the header of an SQLite database.
        QFile file(journalPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    click(main().MyRead);
    click(main().MyRead);
    ui::testing::settle();

    ASSERT_EQ(messages.shown.size(), 1) << messages.prompts().join('|').toStdString();
    EXPECT_EQ(messages.shown[0].prompt,
              QStringLiteral("Журнал операций был повреждён и сохранён как %1.\n"
                             "Начат новый журнал.")
                  .arg(journalPath() + QStringLiteral(".bad")));
    // Both reads are in the new journal, including the one that came upon the damage.
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(ProgramJournal, SwitchedOffRecordsNothingAndSaysNothing)
{
    // An empty string means that switching off succeeded. It has to come before the read, which
    // would otherwise create the file.
    ASSERT_EQ(journal::switchOff(journalPath()), QString());
    click(main().MyRead);
    ui::testing::settle();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(journalPath()));
}

} // namespace
} // namespace shell::testing
