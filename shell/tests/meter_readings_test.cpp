#include "main_window_readings_fixture.h"
#include "shell/grid_handover.h"
#include "shell/reading_boxes.h"
#include "ui/controls.h"

#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The reading buttons of the main window against the simulated meter on a pseudo-terminal
// linked as COM2, through the real serial port.
namespace shell::testing {
namespace {

// The grid's members take the day bytes and the names of the last day shown, Sunday's; what the
// grid's encoder works with stays.
TEST(GridHandover, DayBytesAndSundaysNamesOnly)
{
    QByteArray block(meter::kCurrentDataSize, '\0');
    block[16] = '\x1B'; // Sunday
    block[17] = '\xE4'; // Monday
    const meter::CurrentData data = meter::decodeCurrentData(block, QLocale::c());
    tariff::Form3Members form3;
    form3.A = QStringLiteral("T3");
    form3.v = 99;
    handToForm3(data, form3);
    EXPECT_EQ(form3.Mo, QStringLiteral("228"));
    EXPECT_EQ(form3.Tu, QStringLiteral("0"));
    EXPECT_EQ(form3.Su, QStringLiteral("27"));
    EXPECT_EQ(form3.s1, QStringLiteral("T1")); // zone 4 of Sunday's 0x1B
    EXPECT_EQ(form3.s2, QStringLiteral("T2"));
    EXPECT_EQ(form3.s3, QStringLiteral("T3"));
    EXPECT_EQ(form3.s4, QStringLiteral("T4"));
    EXPECT_EQ(form3.A, QStringLiteral("T3"));
    EXPECT_EQ(form3.v, 99);
    EXPECT_EQ(lastShownDayByte(data), 0x1B);
}

class MeterReadingsOnTheMainWindow : public MainWindowReadingsFixture {
protected:
    // The boxes a reading fills, as they stand now.
    QStringList readingBoxes()
    {
        QStringList texts;
        for (QLineEdit* box : {main().TimeT1, main().TimeT4, main().TarAll, main().Tar4,
                               main().Text1, main().Text7, main().Year, main().Hour})
            texts << box->text();
        return texts;
    }

    // What a current-data reading fills: the main window's boxes and the grid's day bytes.
    QStringList currentDataShown()
    {
        MainControls& c = main();
        QStringList texts{c.TarAll->text()};
        for (const auto& boxes : {switchingTimeBoxes(c), tariffRegisterBoxes(c)})
            for (QLineEdit* box : boxes)
                texts << box->text();
        for (QLineEdit* box : dayScheduleBoxes(c))
            texts << box->text();
        texts << form3.Mo << form3.Tu << form3.We << form3.Th << form3.Fr << form3.Sa << form3.Su;
        return texts;
    }

    // What a clock reading fills, SummerHr as "ticked" or empty.
    QStringList clockShown()
    {
        MainControls& c = main();
        QStringList texts;
        for (QLineEdit* box : {c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.DoW, c.Text8})
            texts << box->text();
        texts << (c.SummerHr->isChecked() ? QStringLiteral("ticked") : QString());
        return texts;
    }
};

TEST_F(MeterReadingsOnTheMainWindow, CurrentDataFillsEveryBoxAndTheGridMembers)
{
    // Energy is shown with the operator's decimal separator.
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    click(main().MyRead);

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_EQ(simulator->receivedBytes(), std::vector<std::uint8_t>{0xC5});
    const auto& known = sim::testing::kKnownReadings;
    const auto times = shell::switchingTimeBoxes(main());
    const auto tariffs = shell::tariffRegisterBoxes(main());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(times[k]->text(), QString::fromUtf8(known.switchingTimes[k])) << "T" << k + 1;
        EXPECT_EQ(tariffs[k]->text(), QString::fromUtf8(known.tariffs[k])) << "T" << k + 1;
    }
    EXPECT_EQ(main().TarAll->text(), QString::fromUtf8(known.total));
    const auto days = shell::dayScheduleBoxes(main());
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(days[day]->text(), QString::fromUtf8(known.days[day])) << "day " << day;
    EXPECT_EQ(form3.Mo, "228");
    EXPECT_EQ(form3.Sa, "27");
    EXPECT_EQ(form3.Su, "0");
    EXPECT_EQ(form3.s1, "T1"); // left by Sunday, the last day decoded
    EXPECT_EQ(windows.Form2.l, 0);
    QLocale::setDefault(userLocale);
}

TEST_F(MeterReadingsOnTheMainWindow, ClockFillsTheFieldsAndTurnsTheStoredSummerOptionOff)
{
    ASSERT_TRUE(main().SummerHour->isChecked()); // a new settings file has it on
    const QByteArray before = fileBytes();

    click(main().Command1);

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    EXPECT_TRUE(windows.Form2.isEnabled());
    const auto& known = sim::testing::kKnownReadings.clock;
    EXPECT_EQ(main().Year->text(), known.year);
    EXPECT_EQ(main().Month->text(), known.month);
    EXPECT_EQ(main().Day->text(), known.day);
    EXPECT_EQ(main().DoW->text(), known.dayOfWeek);
    EXPECT_EQ(main().Hour->text(), known.hour);
    EXPECT_EQ(main().Minute->text(), known.minute);
    EXPECT_EQ(main().Text8->text(), known.date);
    EXPECT_TRUE(main().SummerHr->isChecked());

    EXPECT_FALSE(main().SummerHour->isChecked());
    EXPECT_EQ(windows.Form2.SummerHourCheck, 2);
    EXPECT_NE(fileBytes(), before);
    EXPECT_EQ(storedField(SummerHourField), 2);
}

// The stored option is turned off while the fields still show the last reading and the
// window is still disabled; SummerHr is set only once the window is usable again, and the
// focus ends on MyRead.
TEST_F(MeterReadingsOnTheMainWindow, ClockReadingAppliesItsStepsInOrder)
{
    struct Seen {
        QString year;
        bool windowEnabled;
    };
    std::vector<Seen> summerHourChanges;
    std::vector<Seen> summerHrChanges;
    const QString yearBefore = main().Year->text();
    QObject watcher;
    const auto record = [&](std::vector<Seen>& changes) {
        return [&] { changes.push_back({main().Year->text(), windows.Form2.isEnabled()}); };
    };
    QObject::connect(main().SummerHour, &QCheckBox::toggled, &watcher, record(summerHourChanges));
    QObject::connect(main().SummerHr, &QCheckBox::toggled, &watcher, record(summerHrChanges));

    click(main().Command1);

    ASSERT_EQ(summerHourChanges.size(), 1u);
    EXPECT_EQ(summerHourChanges[0].year, yearBefore);
    EXPECT_FALSE(summerHourChanges[0].windowEnabled);
    ASSERT_EQ(summerHrChanges.size(), 1u);
    EXPECT_EQ(summerHrChanges[0].year, sim::testing::kKnownReadings.clock.year);
    EXPECT_TRUE(summerHrChanges[0].windowEnabled);
    EXPECT_EQ(windows.Form2.widget()->focusWidget(), main().MyRead);
}

TEST_F(MeterReadingsOnTheMainWindow, ClockReadingLeavesAClearStoredOptionAndItsFileAlone)
{
    ui::setCheckValue(main().SummerHour, 0);
    ASSERT_EQ(storedField(SummerHourField), 2);
    // Any rewrite of the settings would bring the file back.
    ASSERT_TRUE(QFile::remove(settingsPath()));
    sim::MeterState changeoverOff = sim::testing::knownMeter();
    changeoverOff.summerTimeChangeover = false;
    simulator->setState(changeoverOff);
    ui::setCheckValue(main().SummerHr, 1);

    click(main().Command1);

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    EXPECT_EQ(main().Year->text(), sim::testing::kKnownReadings.clock.year);
    EXPECT_FALSE(main().SummerHour->isChecked());
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_FALSE(main().SummerHr->isChecked());
}

TEST_F(MeterReadingsOnTheMainWindow, SilentMeterChangesNothingAndGivesTheWindowBack)
{
    click(main().MyRead);
    const QStringList shown = readingBoxes();
    const QByteArray settingsBefore = fileBytes();
    ASSERT_TRUE(main().SummerHour->isChecked());

    sim::Faults silent;
    silent.silent = true;
    simulator->setFaults(silent);
    bool disabledWhileReported = false;
    messages.onShow = [&] { disabledWhileReported = !windows.Form2.isEnabled(); };

    click(main().Command1);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Ошибка связи!"));
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Information);
    EXPECT_TRUE(disabledWhileReported);
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_EQ(readingBoxes(), shown);
    EXPECT_TRUE(main().SummerHour->isChecked());
    EXPECT_EQ(fileBytes(), settingsBefore);
}

TEST_F(MeterReadingsOnTheMainWindow, PortThatDoesNotOpenIsReportedAndNothingIsSent)
{
    useMissingPort();

    click(main().MyRead);

    ASSERT_EQ(messages.shown.size(), 1);
    const QStringList lines = messages.shown[0].prompt.split('\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("Ошибка связи!"));
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("COM3"))) << lines.value(1).toStdString();
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("no-such-device")));
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_TRUE(main().TarAll->text().isEmpty());
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

struct FailedReading {
    const char* name;
    bool clock; // "Считать время" (Command1), else "Считывать текущие данные" (MyRead)
    bool silentMeter; // the meter on COM2 falls silent, else the reading goes to COM3, which has
                      // no device
};

void PrintTo(const FailedReading& f, std::ostream* os)
{
    *os << f.name;
}

class FailedReadingOnTheMainWindow : public MeterReadingsOnTheMainWindow,
                                     public ::testing::WithParamInterface<FailedReading> {};

// After a meter on COM2 has been read, a reading that fails empties what it would have filled,
// the grid's starting day bytes included, and leaves what the other reading showed.
TEST_P(FailedReadingOnTheMainWindow, EmptiesWhatItWouldHaveFilled)
{
    const FailedReading& f = GetParam();
    click(main().MyRead);
    click(main().Command1);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    const QStringList currentData = currentDataShown();
    const QStringList clock = clockShown();
    ASSERT_FALSE(currentData.contains(QString())) << currentData.join('|').toStdString();
    ASSERT_FALSE(clock.contains(QString())) << clock.join('|').toStdString();

    if (f.silentMeter) {
        sim::Faults silent;
        silent.silent = true;
        simulator->setFaults(silent);
    } else {
        useMissingPort();
    }
    click(f.clock ? main().Command1 : main().MyRead);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Ошибка связи!")));
    EXPECT_TRUE(windows.Form2.isEnabled());
    const auto emptied = [](const QStringList& texts) { return QStringList(texts.size()); };
    EXPECT_EQ(currentDataShown(), f.clock ? currentData : emptied(currentData));
    EXPECT_EQ(clockShown(), f.clock ? emptied(clock) : clock);
    if (!f.clock) {
        EXPECT_TRUE(form3.s1.isEmpty());
        EXPECT_EQ(windows.Form2.l, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readings, FailedReadingOnTheMainWindow,
    ::testing::Values(FailedReading{"CurrentDataFromASilentMeter", false, true},
                      FailedReading{"CurrentDataOnAPortWithNoDevice", false, false},
                      FailedReading{"ClockFromASilentMeter", true, true},
                      FailedReading{"ClockOnAPortWithNoDevice", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shell::testing
