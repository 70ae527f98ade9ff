#include "journal/window/journal_window.h"
#include "journal/window/record_texts.h"
#include "journal_fixture.h"
#include "platform/testing/file_kinds.h"
#include "ui/testing/recording_services.h"

#include <QCalendarWidget>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineSeries>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace journal {
namespace {

using testing::sampleRecord;

Record reading(const QString& port, qint64 minute, double total)
{
    Record r = sampleRecord(QStringLiteral("read"), port, minute);
    r.values = testing::readingValues({total, total / 2, total / 4, total / 8, total / 8});
    return r;
}

// The fixture: three readings of COM1 a day apart, one of COM2, a failed reading of COM1 that
// waited three seconds and a clock setting of COM2, in that order of time.
class JournalWindowTest : public testing::JournalFolder {
protected:
    void SetUp() override
    {
        installRecordTexts();
        Store store(path());
        Record failed = sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 3 * 1440);
        failed.outcome = QStringLiteral("no-reply");
        failed.received.clear();
        failed.durationMs = 3000;
        for (const Record& r :
             {reading(QStringLiteral("COM1"), 0, 100), reading(QStringLiteral("COM1"), 1440, 110),
              reading(QStringLiteral("COM2"), 1441, 5000),
              reading(QStringLiteral("COM1"), 2880, 125), failed,
              sampleRecord(QStringLiteral("set-clock"), QStringLiteral("COM2"), 4 * 1440)})
            ASSERT_TRUE(store.append(r).ok());
    }

    QStringList column(JournalWindow& window, int column)
    {
        QAbstractItemModel* model = window.model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, column).data().toString());
        return values;
    }

    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }

    QLineSeries* series(JournalWindow& window, int i)
    {
        return qobject_cast<QLineSeries*>(window.chart()->series().value(i));
    }
};

TEST_F(JournalWindowTest, ShowsTheRecordsNewestFirstInTheirLocalTime)
{
    JournalWindow window(path());
    EXPECT_EQ(column(window, 0),
              QStringList({"2026-03-05 10:00:00.123", "2026-03-04 10:00:00.123",
                           "2026-03-03 10:00:00.123", "2026-03-02 10:01:00.123",
                           "2026-03-02 10:00:00.123", "2026-03-01 10:00:00.123"}));
    // Commands and outcomes in the window's words; the records keep their codes.
    EXPECT_EQ(column(window, 2), QStringList({"Установка часов", "Чтение текущих данных",
                                              "Чтение текущих данных", "Чтение текущих данных",
                                              "Чтение текущих данных", "Чтение текущих данных"}));
    EXPECT_EQ(column(window, 3), QStringList({"Выполнено", "Нет ответа", "Выполнено", "Выполнено",
                                              "Выполнено", "Выполнено"}));
    EXPECT_EQ(window.model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("Результат"));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 6"));
}

TEST_F(JournalWindowTest, EachColumnShowsTheRecordAsItWasKept)
{
    JournalWindow window(path());
    QAbstractItemModel* model = window.model();
    const auto row = [model](int r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells.append(model->index(r, c).data().toString());
        return cells;
    };
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles.append(model->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(titles, QStringList({"Время", "Порт", "Команда", "Результат", "мс", "Программа",
                                   "Пользователь", "Устройство", "Линия", "Отправлено", "Получено",
                                   "Значения"}));
    EXPECT_EQ(row(0), QStringList({"2026-03-05 10:00:00.123", "COM2", "Установка часов",
                                   "Выполнено", "87", "vendrilctl", "operator@bench-pc",
                                   "/dev/ttyUSB0", "9600,O,8,1", "c5", "00ff1234", "{}"}));
    EXPECT_EQ(row(3),
              QStringList({"2026-03-02 10:01:00.123", "COM2", "Чтение текущих данных", "Выполнено",
                           "87", "vendrilctl", "operator@bench-pc", "/dev/ttyUSB0", "9600,O,8,1",
                           "c5", "00ff1234",
                           "{\"energy_kwh\":{\"t1\":2500,\"t2\":1250,\"t3\":625,"
                           "\"t4\":625,\"total\":5000},\"times\":[\"07:00\",\"10:00\","
                           "\"17:00\",\"21:00\"],\"week\":[\"T1-T1-T1-T1\",\"T1-T1-T1-T1\","
                           "\"T1-T1-T1-T1\",\"T1-T1-T1-T1\",\"T1-T1-T1-T1\",\"T1-T1-T1-T1\","
                           "\"T1-T1-T1-T1\"]}"}));
    // The duration is a number, which the table writes in its locale's way.
    const auto* delegate = qobject_cast<QStyledItemDelegate*>(window.table()->itemDelegate());
    ASSERT_TRUE(delegate);
    const QLocale locale = window.table()->locale();
    EXPECT_EQ(delegate->displayText(model->index(1, 4).data(), locale), locale.toString(3000));
}

// The rows come from the file a page at a time as the table scrolls down, none twice, and the
// count is of them all.
TEST_F(JournalWindowTest, TableReadsALargeJournalAsItScrolls)
{
    std::vector<Record> more;
    for (int i = 0; i < 1000; ++i)
        more.push_back(sampleRecord(QStringLiteral("read"), QStringLiteral("COM3"), 10 * 1440 + i));
    ASSERT_TRUE(Store(path()).append(more).ok());

    JournalWindow window(path());
    EXPECT_LT(window.model()->rowCount(), 1006);
    EXPECT_TRUE(window.model()->canFetchMore({}));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 1006"));
    const QStringList times = column(window, 0);
    ASSERT_EQ(times.size(), 1006);
    EXPECT_EQ(times.first(), QStringLiteral("2026-03-12 02:39:00.123"));
    EXPECT_EQ(times.mid(1000), QStringList({"2026-03-05 10:00:00.123", "2026-03-04 10:00:00.123",
                                            "2026-03-03 10:00:00.123", "2026-03-02 10:01:00.123",
                                            "2026-03-02 10:00:00.123", "2026-03-01 10:00:00.123"}));
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.removeDuplicates();
    EXPECT_EQ(sorted, times);
}

TEST_F(JournalWindowTest, FiltersNarrowTheTable)
{
    JournalWindow window(path());
    choose(window.portBox(), QStringLiteral("COM1"));
    EXPECT_EQ(column(window, 1), QStringList({"COM1", "COM1", "COM1", "COM1"}));
    choose(window.outcomeBox(), QStringLiteral("Нет ответа"));
    EXPECT_EQ(window.filter().outcome, QStringLiteral("no-reply"));
    EXPECT_EQ(column(window, 0), QStringList({"2026-03-04 10:00:00.123"}));
    choose(window.outcomeBox(), QStringLiteral("Все"));
    choose(window.portBox(), QStringLiteral("Все"));
    choose(window.commandBox(), QStringLiteral("Установка часов"));
    EXPECT_EQ(window.filter().command, QStringLiteral("set-clock"));
    EXPECT_EQ(column(window, 1), QStringList({"COM2"}));
    choose(window.commandBox(), QStringLiteral("Все"));

    // The days chosen are included whole.
    window.sinceEdit()->setDate(QDate(2026, 3, 2));
    window.untilEdit()->setDate(QDate(2026, 3, 3));
    EXPECT_EQ(column(window, 0), QStringList({"2026-03-03 10:00:00.123", "2026-03-02 10:01:00.123",
                                              "2026-03-02 10:00:00.123"}));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 3"));
}

// One meter moved from COM1 to COM3 is one choice, and a record of no known meter is under none.
TEST_F(JournalWindowTest, MeterFilterShowsThatMetersRecordsOnWhicheverPort)
{
    {
        Store store(path());
        Record before = reading(QStringLiteral("COM1"), 5 * 1440, 130);
        before.meter = QStringLiteral("04512877");
        Record after = reading(QStringLiteral("COM3"), 6 * 1440, 140);
        after.meter = QStringLiteral("04512877");
        Record other = reading(QStringLiteral("COM2"), 6 * 1440 + 1, 6000);
        other.meter = QStringLiteral("A-17");
        for (const Record& r : {before, after, other})
            ASSERT_TRUE(store.append(r).ok());
    }
    JournalWindow window(path());
    QStringList offered;
    for (int i = 0; i < window.meterBox()->count(); ++i)
        offered.append(window.meterBox()->itemText(i));
    EXPECT_EQ(offered, QStringList({"Все", "04512877", "A-17"}));
    choose(window.meterBox(), QStringLiteral("04512877"));
    EXPECT_EQ(window.filter().meter, QStringLiteral("04512877"));
    EXPECT_EQ(column(window, 1), QStringList({"COM3", "COM1"}));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 2"));
    choose(window.portBox(), QStringLiteral("COM1"));
    EXPECT_EQ(column(window, 1), QStringList({"COM1"}));
    choose(window.portBox(), QStringLiteral("Все"));
    choose(window.meterBox(), QStringLiteral("Все"));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 9"));
}

// A year of readings would hold the window for seconds: the chart shows a sample of them, from
// the first reading to the last.
TEST_F(JournalWindowTest, ChartOfManyReadingsShowsASampleFromTheFirstToTheLast)
{
    constexpr int kReadings = 3 * JournalWindow::kChartPoints;
    std::vector<Record> readings;
    for (int i = 0; i < kReadings; ++i)
        readings.push_back(reading(QStringLiteral("COM1"), 6000 + i, 200 + i));
    ASSERT_TRUE(Store(path()).append(readings).ok());

    JournalWindow window(path());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.chartPort(), QStringLiteral("COM1"));
    const QList<QPointF> total = series(window, 0)->points();
    EXPECT_LE(total.size(), JournalWindow::kChartPoints);
    EXPECT_GE(total.size(), JournalWindow::kChartPoints * 9 / 10);
    ASSERT_FALSE(total.isEmpty());
    EXPECT_EQ(total.front(), QPointF(double(reading("COM1", 0, 0).time.toMSecsSinceEpoch()), 100));
    EXPECT_EQ(total.back(),
              QPointF(double(readings.back().time.toMSecsSinceEpoch()), 200 + kReadings - 1));
    EXPECT_TRUE(std::is_sorted(total.begin(), total.end(),
                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
}

TEST_F(JournalWindowTest, ChartShowsTheRegistersOfTheSelectedPortsReadings)
{
    JournalWindow window(path());
    QCoreApplication::processEvents();
    // The newest record's port first: COM2, with its one reading, which draws no line.
    EXPECT_EQ(window.chartPort(), QStringLiteral("COM2"));
    EXPECT_FALSE(window.chartShown());
    EXPECT_TRUE(window.chart()->series().isEmpty());
    EXPECT_TRUE(window.chart()->axes().isEmpty());
    EXPECT_EQ(window.chartNote()->text(),
              QStringLiteral("Одно показание счётчика на порту COM2: 02.03.2026 10:01, всего "
                             "%1 кВт·ч.\nДля графика нужны хотя бы два.")
                  .arg(QLocale(QLocale::Russian).toString(5000.0, 'f', 2)));

    window.table()->selectRow(1); // the failed reading of COM1
    EXPECT_EQ(window.chartPort(), QStringLiteral("COM1"));
    EXPECT_TRUE(window.chartShown());
    ASSERT_EQ(window.chart()->series().size(), 5);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names.append(series(window, i)->name());
    EXPECT_EQ(names, QStringList({"Всего", "T1", "T2", "T3", "T4"}));
    QList<QPointF> total;
    QList<QPointF> t4;
    for (auto [minute, value] : {std::pair{0, 100.0}, {1440, 110.0}, {2880, 125.0}}) {
        const double x = double(reading("COM1", minute, 0).time.toMSecsSinceEpoch());
        total.append({x, value});
        t4.append({x, value / 8});
    }
    EXPECT_EQ(series(window, 0)->points(), total) << "the failed reading has no point";
    EXPECT_EQ(series(window, 4)->points(), t4);
}

TEST_F(JournalWindowTest, ExportWritesWhatTheFiltersShowOldestFirst)
{
    JournalWindow window(path());
    choose(window.portBox(), QStringLiteral("COM2"));
    const QString target = dir.filePath(QStringLiteral("export.csv"));
    window.chooseExportFile = [&](QWidget*) { return target; };
    window.exportCsv();

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        file.readAll(),
        "id,time,program,user,host,port,meter,device,line,command,sent,received,outcome,values,"
        "duration_ms,verifies\n"
        "3,2026-03-02T10:01:00.123+03:00,vendrilctl,operator,bench-pc,COM2,,/dev/ttyUSB0,"
        "\"9600,O,8,1\",read,c5,00 ff 12 34,ok,"
        "\"{\"\"energy_kwh\"\":{\"\"t1\"\":2500,\"\"t2\"\":1250,\"\"t3\"\":625,\"\"t4\"\":625,"
        "\"\"total\"\":5000},\"\"times\"\":[\"\"07:00\"\",\"\"10:00\"\",\"\"17:00\"\",\"\"21:"
        "00\"\"],"
        "\"\"week\"\":[\"\"T1-T1-T1-T1\"\",\"\"T1-T1-T1-T1\"\",\"\"T1-T1-T1-T1\"\",\"\"T1-T1-T1-"
        "T1\"\","
        "\"\"T1-T1-T1-T1\"\",\"\"T1-T1-T1-T1\"\",\"\"T1-T1-T1-T1\"\"]}\",87,\n"
        "6,2026-03-05T10:00:00.123+03:00,vendrilctl,operator,bench-pc,COM2,,/dev/ttyUSB0,"
        "\"9600,O,8,1\",set-clock,c5,00 ff 12 34,ok,,87,\n");
    EXPECT_TRUE(window.statusLabel()->text().startsWith(QStringLiteral("Выгружено записей: 2")));
}

TEST_F(JournalWindowTest, ExportThatCannotBeWrittenSaysSoAndCancelWritesNothing)
{
    ui::testing::RecordingMessageBox messages;
    JournalWindow window(path());
    window.chooseExportFile = [&](QWidget*) {
        return dir.filePath(QStringLiteral("no/such/x.csv"));
    };
    window.exportCsv();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Не удалось выгрузить журнал")));
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Critical);

    window.chooseExportFile = [](QWidget*) { return QString(); };
    window.exportCsv();
    EXPECT_EQ(messages.shown.size(), 1);
}

// The export's target as every kind of thing its name can lead to: nothing or a regular file
// (also behind a link) takes the records; anything else is refused with a message and left as it
// was, where a save through a link to /dev/null would replace the device.
class JournalExportKind : public JournalWindowTest,
                          public ::testing::WithParamInterface<platform::testing::Standing> {};

TEST_P(JournalExportKind, WritesOrRefusesUntouched)
{
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/export.csv");
    ASSERT_TRUE(platform::testing::make(GetParam(), target, "an older export\n"));
    const std::string before = platform::testing::snapshot(folder);

    ui::testing::RecordingMessageBox messages;
    JournalWindow window(path());
    window.chooseExportFile = [&](QWidget*) { return target; };
    window.exportCsv();

    if (platform::testing::isRefused(GetParam())) {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(
            messages.shown[0].prompt.startsWith(QStringLiteral("Не удалось выгрузить журнал")));
        EXPECT_TRUE(messages.shown[0].prompt.contains(QLatin1String("not a regular file")))
            << messages.shown[0].prompt.toStdString();
        EXPECT_EQ(platform::testing::snapshot(folder), before);
    } else {
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_TRUE(
            window.statusLabel()->text().startsWith(QStringLiteral("Выгружено записей: 6")));
        EXPECT_TRUE(QFileInfo(target).isFile());
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, JournalExportKind,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

TEST_F(JournalWindowTest, MissingJournalIsAnEmptyWindow)
{
    JournalWindow window(dir.filePath(QStringLiteral("none/journal.sqlite")));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.model()->rowCount(), 0);
    EXPECT_EQ(window.model()->columnCount(), 0);
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Журнал операций пуст."));
    EXPECT_TRUE(window.chart()->series().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none"))));
}

// Clicks the arrow of a date bound, as the user opens its calendar.
QCalendarWidget* openCalendar(QDateEdit* edit)
{
    QStyleOptionComboBox arrow;
    arrow.initFrom(edit);
    arrow.editable = true;
    arrow.subControls = QStyle::SC_All;
    const QRect rect =
        edit->style()->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, rect.center());
    return edit->calendarWidget();
}

struct OpeningDay {
    QDateEdit* edit;
    QDate day;
};

// A date bound stays "no bound" until a day is picked, but its calendar opens on a day of the
// journal, in Russian, and so does its first step up: "С" on the oldest record's day, "По" on
// the newest one's.
void expectOpeningDays(JournalWindow& window, QDate since, QDate until)
{
    for (const auto& [edit, day] :
         {OpeningDay{window.sinceEdit(), since}, OpeningDay{window.untilEdit(), until}}) {
        SCOPED_TRACE(edit == window.sinceEdit() ? "since" : "until");
        for (int opening = 0; opening < 2; ++opening) {
            QCalendarWidget* calendar = openCalendar(edit);
            ASSERT_TRUE(calendar && calendar->isVisible());
            EXPECT_EQ(QDate(calendar->yearShown(), calendar->monthShown(), 1),
                      QDate(day.year(), day.month(), 1));
            EXPECT_EQ(calendar->selectedDate(), day);
            const auto* month =
                calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            ASSERT_TRUE(month);
            EXPECT_EQ(month->text(), QLocale(QLocale::Russian).standaloneMonthName(day.month()));
            QTest::keyClick(calendar, Qt::Key_Escape);
            EXPECT_FALSE(calendar->isVisible());
            EXPECT_EQ(edit->text(), QStringLiteral("—"));
        }
        edit->stepUp();
        EXPECT_EQ(edit->date(), day);
        edit->setDate(edit->minimumDate());
    }
}

TEST_F(JournalWindowTest, DateBoundsOpenOnTheFirstAndTheLastRecordsDays)
{
    JournalWindow window(path());
    window.show();
    expectOpeningDays(window, QDate(2026, 3, 1), QDate(2026, 3, 5));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Записей: 6"));

    // Another program goes on writing: a refresh moves the last day on.
    ASSERT_TRUE(Store(path())
                    .append(sampleRecord(QStringLiteral("read"), QStringLiteral("COM1"), 45 * 1440))
                    .ok());
    window.refresh();
    expectOpeningDays(window, QDate(2026, 3, 1), QDate(2026, 4, 15));
}

TEST_F(JournalWindowTest, DateBoundsOfAJournalWithoutRecordsOpenOnToday)
{
    JournalWindow window(dir.filePath(QStringLiteral("none")));
    window.show();
    expectOpeningDays(window, QDate::currentDate(), QDate::currentDate());
}

} // namespace
} // namespace journal
