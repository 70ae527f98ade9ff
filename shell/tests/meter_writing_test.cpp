/*
 * Clicks the writing buttons of the main window and the tariff grid, then checks the bytes that
 * reached the simulated meter, the messages shown and the state the windows are left in. A test
 * starts with the main window open on COM2 at 9600 baud, with the reading and writing objects
 * sharing one serial link. The simulator's received bytes accumulate over a test, so an expected
 * byte string covers everything sent so far, readings included. Changed permissions take effect
 * once the main window has been unloaded and shown again, after which the speed has to be chosen
 * anew.
 */
#include "meter/serial_comm.h"
#include "meter_on_com2_fixture.h"
#include "shell/grid_links.h"
#include "shell/meter_readings.h"
#include "shell/meter_writing.h"
#include "ui/controls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The writing buttons of the main window against the simulated meter on a pseudo-terminal
// linked as COM2, through the real serial port.
namespace shell::testing {
namespace {

using namespace std::chrono_literals;

// Connects both the reading and the writing buttons, so that a test can write a value and then
// fetch it from the meter again. The settings are stored before the window is started, because the
// window takes its permissions from them when it loads.
class MeterWritingOnTheMainWindow : public MeterOnCom2Fixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MeterOnCom2Fixture::SetUp());
        // date changes, tariff editing and clearing allowed; COM2
        storeSettings({1, 1, 2, 1, 1, 2, 2});
        readings.connectButtons();
        writing.connectButtons();
        startToMainWindow();
        // The simulated meter talks at 9600 baud, so this choice has to come before a test reads
        // or writes.
        click(main().rate5);
    }

    // A write reaches the simulator a little after the port has closed.
    QByteArray receivedAfterWrite(std::size_t n)
    {
        // The count is the total since the test began, not the length of the last write. A timeout
        // is not fatal here: the bytes that did arrive are still returned, so the caller's
        // comparison shows what is missing.
        EXPECT_TRUE(simulator->waitForReceived(n, 3000ms));
        return received();
    }

    // Leaves DoW out, because the program works out the weekday itself when the clock is written.
    // setText also works on read-only boxes, so this can be called outside the edit mode, for
    // example to empty the fields before a reading.
    void typeClock(const QString& year, const QString& month, const QString& day,
                   const QString& hour, const QString& minute, const QString& second)
    {
        main().Year->setText(year);
        main().Month->setText(month);
        main().Day->setText(day);
        main().Hour->setText(hour);
        main().Minute->setText(minute);
        main().Second->setText(second);
    }

    // A snapshot of what differs between viewing and editing, compared as a whole. The
    // initializers of kView, kEdit and the return value of modeView follow the member order, so a
    // new member has to be added at the same place in all of them.
    struct ModeView {
        bool qwDataShown, wrDataShown, cancelShown, fieldsLocked, frame6, frame2, buttons;
        friend bool operator==(const ModeView&, const ModeView&) = default;
    };
    ModeView modeView()
    {
        MainControls& c = main();
        // Two flags for each group tell "all", "none" and "mixed" apart. If one box were read-only
        // and another not, both flags would end false and the check below would fail; a single
        // flag would pass a half-locked row off as unlocked.
        bool locked = true, unlocked = true;
        for (QLineEdit* box : {c.Year, c.Month, c.DoW, c.Day, c.Hour, c.Minute, c.Second}) {
            locked = locked && box->isReadOnly();
            unlocked = unlocked && !box->isReadOnly();
        }
        // Every button of the window but the clock frame's own, the settings panel's, which
        // has a lock of its own, and TarEdit and CLR, which follow their permissions (Frame2
        // around TarEdit is checked).
        const QList<QPushButton*> kept{c.QwData, c.WrData,  c.WrDataCancel, c.Command2,
                                       c.change, c.TarEdit, c.CLR};
        bool buttons = true, noButtons = true;
        // The search covers the whole window, so a button added to it later is expected to follow
        // the edit mode unless it is put in the list above.
        for (QPushButton* b : windows.Form2.widget()->findChildren<QPushButton*>()) {
            if (kept.contains(b))
                continue;
            buttons = buttons && b->isEnabled();
            noButtons = noButtons && !b->isEnabled();
        }
        EXPECT_TRUE(locked || unlocked);
        EXPECT_TRUE(buttons || noButtons);
        // isHidden tells whether the button itself was hidden, whatever its parents do, while
        // isEnabled is also false when a parent is disabled. A snapshot taken with the whole
        // window disabled would therefore show the frames and buttons as disabled too.
        return {!c.QwData->isHidden(),
                !c.WrData->isHidden(),
                !c.WrDataCancel->isHidden(),
                locked,
                c.Frame6->isEnabled(),
                c.Frame2->isEnabled(),
                buttons};
    }
    // The two modes are exact opposites: in kView the fields are locked and everything else is
    // usable, in kEdit the fields are open, the frames and other buttons are disabled and QwData
    // gives way to WrData and WrDataCancel.
    static constexpr ModeView kView{true, false, false, true, true, true, true};
    static constexpr ModeView kEdit{false, true, true, false, false, false, false};

    // Declared before readings and writing, whose initializers use it. Both get the same object,
    // so a write and the reading that checks it go over one link.
    meter::SerialComm comm;
    // Shown only where a test makes it the program's grid window; its members take the readings.
    tariff::GridWindow realGrid;
    MeterReadings readings{windows.Form2, realGrid.members, comm};
    MeterWriting writing{windows.Form2, comm};
};

// The real grid window, sending through the main window's link.
class GridWritingOnTheMainWindow : public MeterWritingOnTheMainWindow {
protected:
    // The grid is put in place after the main window is up but before a test clicks TarEdit, which
    // from then on opens realGrid. Its links lead back to Form2 and to writing, so WrTar in the
    // grid sends over the same port as the main window.
    void SetUp() override
    {
        MeterWritingOnTheMainWindow::SetUp();
        realGrid.links = gridLinks(windows.Form2, writing);
        windows.Form3 = &realGrid;
    }
    void TearDown() override
    {
        // The grid goes first, while the main window and the meter its links lead to are still
        // there.
        realGrid.unload();
        MeterWritingOnTheMainWindow::TearDown();
    }
    tariff::GridControls& gridControls() { return realGrid.controls(); }
};

TEST_F(MeterWritingOnTheMainWindow, EditModeLocksEverythingButItsTwoButtons)
{
    ASSERT_EQ(modeView(), kView);
    click(main().QwData);
    EXPECT_EQ(modeView(), kEdit);
    // modeView leaves out CLR, Command2 and the enabled state of DoW, so they are checked one by
    // one here.
    EXPECT_FALSE(main().CLR->isEnabled());
    EXPECT_FALSE(main().DoW->isEnabled()); // only the program writes the weekday
    EXPECT_TRUE(main().Command2->isEnabled());
    EXPECT_TRUE(sim::testing::heardNothing(*simulator)); // the meter is not read
}

TEST_F(MeterWritingOnTheMainWindow,
       CancelKeepsWhatWasTypedAndEnablesTheScheduleFrameWhateverItsPermission)
{
    storeSettings({1, 2, 2, 2, 1, 2, 2}); // neither tariff editing nor clearing allowed
    // The window on screen still has the permissions it was loaded with. Loading it again applies
    // the stored ones, and the speed is then chosen again on the reloaded window.
    windows.Form2.unload();
    windows.Form2.show();
    click(main().rate5);
    ASSERT_FALSE(main().CLR->isEnabled());
    ASSERT_FALSE(main().TarEdit->isEnabled());
    click(main().QwData);
    typeClock("2011", "03", "04", "05", "06", "07");
    click(main().WrDataCancel);
    EXPECT_EQ(modeView(), kView);
    // With the frame around it enabled, a disabled TarEdit can owe that state only to itself, so
    // the next check proves that cancelling did not grant tariff editing.
    EXPECT_TRUE(main().Frame2->isEnabled());
    EXPECT_FALSE(main().TarEdit->isEnabled()) << "the button keeps its own state";
    EXPECT_EQ(main().Year->text(), "2011");
    EXPECT_EQ(main().Second->text(), "07");
    EXPECT_FALSE(main().CLR->isEnabled()) << "clearing is not allowed";
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

struct LeavingTheEditMode {
    const char* name;
    bool written;      // a successful "Записать", else "Отмена"
    bool clearAllowed; // the clearing permission «Обнуление»
};

void PrintTo(const LeavingTheEditMode& l, std::ostream* os)
{
    *os << l.name;
}

// Crosses the two ways out of the edit mode with the two clearing permissions, since CLR is
// disabled during editing whatever its permission and has to get the right state back on both ways
// out.
class LeavingTheEditModeOnTheMainWindow : public MeterWritingOnTheMainWindow,
                                          public ::testing::WithParamInterface<LeavingTheEditMode> {
};

// Whichever way the edit mode is left, "Обнулить" is as its permission says, and a click on
// it clears the meter only where clearing is allowed; the tariff button keeps its own state.
TEST_P(LeavingTheEditModeOnTheMainWindow, GivesTheClearButtonTheStateOfItsPermission)
{
    const LeavingTheEditMode& way = GetParam();
    // The fourth value is the clearing permission, 1 for allowed and 2 for forbidden. Tariff
    // editing stays allowed in all cases, so TarEdit is expected to be enabled throughout.
    storeSettings({1, 1, 2, way.clearAllowed ? 1 : 2, 1, 2, 2});
    windows.Form2.unload();
    windows.Form2.show();
    click(main().rate5);
    ASSERT_EQ(main().CLR->isEnabled(), way.clearAllowed);
    ASSERT_TRUE(main().TarEdit->isEnabled());

    click(main().QwData);
    // The date has to be valid, because a rejected clock keeps the edit mode and the write cases
    // would never leave it.
    typeClock("2024", "02", "29", "12", "34", "56");
    click(way.written ? main().WrData : main().WrDataCancel);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    if (way.written) {
        EXPECT_EQ(receivedAfterWrite(8), QByteArray::fromHex("c624022904123456"));
    }
    ASSERT_EQ(modeView(), kView);
    EXPECT_EQ(main().CLR->isEnabled(), way.clearAllowed);
    EXPECT_TRUE(main().TarEdit->isEnabled());

    click(main().CLR);
    const QStringList clearing{QStringLiteral("Счетчик будет обнулен!"),
                               QStringLiteral("Счетчик обнулен!")};
    // No message was shown before this click, so the list holds just what the clear produced: the
    // question and the success report, or nothing at all.
    EXPECT_EQ(messages.prompts(), way.clearAllowed ? clearing : QStringList())
        << "a click reaches the clear only where clearing is allowed";
}

// The case names become part of the test names, which allows only letters, digits and underscores
// and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheEditModeOnTheMainWindow,
    ::testing::Values(LeavingTheEditMode{"CancelWithClearingAllowed", false, true},
                      LeavingTheEditMode{"CancelWithClearingForbidden", false, false},
                      LeavingTheEditMode{"WriteWithClearingAllowed", true, true},
                      LeavingTheEditMode{"WriteWithClearingForbidden", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterWritingOnTheMainWindow, ClockWrittenLeavesTheEditModeAndIsReadBack)
{
    click(main().QwData);
    typeClock("2024", "02", "29", "12", "34", "56");
    click(main().WrData);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
    EXPECT_EQ(modeView(), kView);
    EXPECT_EQ(main().DoW->text(), "4");
    EXPECT_EQ(windows.Form2.Ye, 2024);
    EXPECT_EQ(windows.Form2.Mo, 2);
    EXPECT_EQ(windows.Form2.Da, 29);
    // The command byte C6 is followed by year, month, day, weekday, hour, minute and second as two
    // decimal digits per byte. For 2024-02-29 12:34:56, a Thursday, that is 24 02 29 04 12 34 56,
    // eight bytes with the command.
    EXPECT_EQ(receivedAfterWrite(8), QByteArray::fromHex("c624022904123456"));

    // Emptied first, so that the values checked below can only have come from the meter.
    typeClock("", "", "", "", "", "");
    click(main().Command1);
    EXPECT_EQ(main().Year->text(), "2024");
    EXPECT_EQ(main().Day->text(), "29");
    EXPECT_EQ(main().Minute->text(), "34");
}

// One wrong field per case, with the fields before it valid, so that the checks get as far as that
// field and stop there with a single message.
struct ClockFault {
    const char* name;
    std::array<const char*, 6> fields; // year, month, day, hour, minute, second
    int box;                           // the one reset and focused, year 0
    const char* message;
    const char* reset;
    const char* weekday; // DoW afterwards: shown once the day has passed
};

void PrintTo(const ClockFault& f, std::ostream* os)
{
    *os << f.name;
}

class ClockFaultOnTheMainWindow : public MeterWritingOnTheMainWindow,
                                  public ::testing::WithParamInterface<ClockFault> {};

TEST_P(ClockFaultOnTheMainWindow, ResetsAndFocusesItsOwnBoxAndSendsNothing)
{
    const ClockFault& f = GetParam();
    click(main().QwData);
    // A marker that no weekday looks like. It survives if the checks stop at the year, month or
    // day and is overwritten once the date is accepted: hour 24 on 2009-10-25 leaves 7, a Sunday.
    main().DoW->setText(QStringLiteral("?"));
    typeClock(f.fields[0], f.fields[1], f.fields[2], f.fields[3], f.fields[4], f.fields[5]);
    click(main().WrData);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].prompt, QString::fromUtf8(f.message));
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Ok);
    EXPECT_EQ(messages.shown[0].title, ui::applicationTitle());
    const std::array<QLineEdit*, 6> boxes{main().Year, main().Month,  main().Day,
                                          main().Hour, main().Minute, main().Second};
    // Only the faulty box is reset; the other five keep what was typed, so the operator corrects
    // one field and tries again.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(boxes[k]->text(), QString::fromUtf8(k == f.box ? f.reset : f.fields[k]))
            << "box " << k;
    }
    EXPECT_EQ(windows.Form2.widget()->focusWidget(), boxes[f.box]);
    EXPECT_EQ(main().DoW->text(), QString::fromUtf8(f.weekday));
    EXPECT_EQ(modeView(), kEdit);
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

// The cases sit at the edges of the rules: 2100 is one year past the limit, month 1 lacks its
// leading zero, 2005 has no 29 February while 2004 has, hour 24 and second 60 are one too high,
// and the minute 6O ends in a letter.
INSTANTIATE_TEST_SUITE_P(
    Fields, ClockFaultOnTheMainWindow,
    ::testing::Values(ClockFault{"Year",
                                 {"2100", "10", "25", "12", "00", "00"},
                                 0,
                                 "Данная программа действительна только до 2099 года.",
                                 "2005",
                                 "?"},
                      ClockFault{"Month",
                                 {"2009", "1", "25", "12", "00", "00"},
                                 1,
                                 "Ошибка ввода, Проверьте правильность написания месяца!",
                                 "01",
                                 "?"},
                      ClockFault{"Day",
                                 {"2005", "02", "29", "12", "00", "00"},
                                 2,
                                 "Неправильно введен день!",
                                 "01",
                                 "?"},
                      ClockFault{"Hour",
                                 {"2009", "10", "25", "24", "00", "00"},
                                 3,
                                 "Неправильно введены часы!",
                                 "01",
                                 "7"},
                      ClockFault{"Minute",
                                 {"2009", "10", "21", "12", "6O", "00"},
                                 4,
                                 "Ошибка ввода, Проверьте правильность написания минут!",
                                 "01",
                                 "3"},
                      ClockFault{"Second",
                                 {"2004", "02", "29", "23", "59", "60"},
                                 5,
                                 "Неправильно введены секунды!",
                                 "01",
                                 "7"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is valid here, so the failure comes from the port. The edit mode and the typed values
// have to survive it, or the operator would need to type everything again.
TEST_F(MeterWritingOnTheMainWindow, ClockThatDoesNotReachThePortKeepsTheEditModeAndTheFields)
{
    useMissingPort();
    click(main().QwData);
    typeClock("2010", "01", "02", "03", "04", "05");
    click(main().WrData);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Ошибка связи!\nCOM3")))
        << messages.shown[0].prompt.toStdString();
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(modeView(), kEdit);
    EXPECT_EQ(main().Year->text(), "2010");
    EXPECT_EQ(main().Second->text(), "05");
    EXPECT_TRUE(windows.Form2.isEnabled());
}

TEST_F(MeterWritingOnTheMainWindow, ClearConfirmedSendsC3Then22AndRegistersReadZero)
{
    click(main().CLR);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Счетчик будет обнулен!"));
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::OkCancel);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Внимание!"));
    EXPECT_EQ(messages.shown[1].prompt, QStringLiteral("Счетчик обнулен!"));
    EXPECT_EQ(messages.shown[1].kind, ui::MessageKind::Ok);
    // Waiting for both bytes also makes sure the clear has arrived before the reading below asks
    // for the registers.
    EXPECT_EQ(receivedAfterWrite(2), QByteArray::fromHex("c322"));

    click(main().MyRead);
    EXPECT_EQ(main().TarAll->text(), "0");
    EXPECT_EQ(main().Tar4->text(), "0");
}

TEST_F(MeterWritingOnTheMainWindow, ClearCancelledSendsNothing)
{
    messages.answer = ui::AnswerCancel;
    click(main().CLR);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Счетчик будет обнулен!")});
    ui::testing::settle();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

TEST_F(MeterWritingOnTheMainWindow, ClearThatDoesNotReachThePortClaimsNoSuccess)
{
    useMissingPort();
    click(main().CLR);
    // The question comes first even with no usable port, as the port is tried only after it is
    // confirmed; the second message is the error in place of the success report.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].prompt.startsWith(QStringLiteral("Ошибка связи!")));
    EXPECT_FALSE(messages.prompts().contains(QStringLiteral("Счетчик обнулен!")));
}

struct ClearAnswer {
    const char* name;
    int answer;            // to "Счетчик будет обнулен!"
    bool portMissing;      // COM3, which has no device, else the meter on COM2
    bool registersEmptied; // the energy registers shown no longer hold
};

void PrintTo(const ClearAnswer& a, std::ostream* os)
{
    *os << a.name;
}

class ClearOnTheMainWindow : public MeterWritingOnTheMainWindow,
                             public ::testing::WithParamInterface<ClearAnswer> {};

// A clear that reached the meter empties the energy registers shown; the switching times and
// the schedule, which a clear does not touch, stay.
TEST_P(ClearOnTheMainWindow, EmptiesTheRegistersShownOnlyOnceTheClearIsSent)
{
    const ClearAnswer& a = GetParam();
    click(main().MyRead);
    ASSERT_FALSE(main().TarAll->text().isEmpty());
    // The reading above needs the meter on COM2, so the port is switched only afterwards.
    if (a.portMissing)
        useMissingPort();
    messages.answer = a.answer;
    click(main().CLR);
    // No new reading is made after the clear, so empty registers are the work of the clear itself.
    // They are expected empty only if it was both confirmed and sent.
    for (QLineEdit* box : {main().TarAll, main().Tar1, main().Tar2, main().Tar3, main().Tar4})
        EXPECT_EQ(box->text().isEmpty(), a.registersEmptied) << box->objectName().toStdString();
    EXPECT_EQ(main().TimeT1->text(), "07:00");
    EXPECT_EQ(main().Text1->text(), "T1-T2-T3-T4");
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearOnTheMainWindow,
                         ::testing::Values(ClearAnswer{"Confirmed", ui::AnswerOk, false, true},
                                           ClearAnswer{"Cancelled", ui::AnswerCancel, false, false},
                                           ClearAnswer{"NotReachingThePort", ui::AnswerOk, true,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterWritingOnTheMainWindow, SummerTimeSendsTheTickOfSummerHrAndIsReadBack)
{
    ui::setCheckValue(main().SummerHr, 0);
    click(main().Command2);
    EXPECT_EQ(receivedAfterWrite(2), QByteArray::fromHex("4a00"));
    click(main().Command1);
    EXPECT_FALSE(main().SummerHr->isChecked());

    ui::setCheckValue(main().SummerHr, 1);
    click(main().Command2);
    // The total so far: 4A 00 from the first write, A5 from the clock reading in between, then 4A
    // 05 for the ticked box. The second clock reading comes after this check and is not part of
    // it.
    EXPECT_EQ(receivedAfterWrite(5), QByteArray::fromHex("4a00a54a05"));
    click(main().Command1);
    EXPECT_TRUE(main().SummerHr->isChecked());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.prompts().join('|').toStdString();
}

// A close request from the title bar reaches a disabled window too; it must change nothing,
// or the run would go on with no window on screen.
TEST_F(MeterWritingOnTheMainWindow, SummerTimeThatDoesNotReachThePortIsReported)
{
    useMissingPort();
    click(main().Command2);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Ошибка связи!\nCOM3")))
        << messages.shown[0].prompt.toStdString();
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_TRUE(windows.Form2.isEnabled());
}

TEST_F(MeterWritingOnTheMainWindow, DisabledMainWindowIgnoresACloseRequestDuringAReading)
{
    sim::Faults silent;
    silent.silent = true;
    simulator->setFaults(silent);
    bool closedWhileDisabled = false;
    // The timer fires inside the click below, because the reading lets events through while it
    // waits for the silent meter. The flag is taken before the close request and proves that the
    // request met a disabled window.
    QTimer::singleShot(50, [&] {
        closedWhileDisabled = !windows.Form2.isEnabled();
        windows.Form2.widget()->close();
    });
    click(main().Command1);
    EXPECT_TRUE(closedWhileDisabled);
    EXPECT_TRUE(windows.Form2.isLoaded());
    EXPECT_TRUE(windows.Form2.isVisible());
    EXPECT_TRUE(windows.Form2.isEnabled());
    EXPECT_EQ(runEnds, 0);
}

TEST_F(MeterWritingOnTheMainWindow, DisabledMainWindowIgnoresACloseRequestWhileTheGridIsOpen)
{
    click(main().TarEdit);
    ASSERT_FALSE(windows.Form2.isEnabled());
    windows.Form2.widget()->close();
    ui::testing::settle();
    EXPECT_TRUE(windows.Form2.isLoaded());
    EXPECT_TRUE(windows.Form2.isVisible());
    // The grid opened here is the window fixture's own, not realGrid. Once it is gone and the test
    // has enabled the main window, the same close request unloads it, so the earlier one was
    // really ignored and not lost.
    grid.unload();
    windows.Form2.setEnabled(true);
    windows.Form2.widget()->close();
    ui::testing::settle();
    EXPECT_FALSE(windows.Form2.isLoaded());
}

TEST_F(GridWritingOnTheMainWindow, ScheduleWrittenFromTheGridIsReadBackInTheWindowAndTheGrid)
{
    click(main().TarEdit);
    ASSERT_TRUE(realGrid.isVisible());
    ASSERT_FALSE(windows.Form2.isEnabled());
    click(gridControls().TT3);
    ui::setListText(gridControls().Mon[0], QStringLiteral("T4"));
    click(gridControls().WrTar);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Данные успешно записаны")});
    EXPECT_TRUE(realGrid.isVisible());
    // After C4 come the four switching times, each sent twice, then seven day bytes from Sunday to
    // Saturday. A day byte holds two bits per zone, the first zone lowest, with 0 for T1. Monday's
    // 93 is 10 01 00 11, read from the right as T4, T1, T2, T3; the other days' 90 gives T1, T1,
    // T2, T3.
    EXPECT_EQ(receivedAfterWrite(24),
              QByteArray::fromHex("c4 0700070009000900190019002300 2300 90 93 90 90 90 90 90"));
    click(gridControls().Command3);
    ui::testing::settle();
    ASSERT_TRUE(windows.Form2.isEnabled());
    EXPECT_EQ(windows.Form2.widget()->focusWidget(), main().MyRead);

    // Reading first brings the schedule back from the meter, so the grid opened next starts from
    // what was stored there and not from what was left in its cells.
    click(main().MyRead);
    EXPECT_EQ(main().TimeT2->text(), "09:00");
    EXPECT_EQ(main().Text1->text(), "T4-T1-T2-T3");
    EXPECT_EQ(main().Text7->text(), "T1-T1-T2-T3");
    click(main().TarEdit);
    EXPECT_EQ(ui::listText(gridControls().Mon[0]), "T4");
    EXPECT_EQ(ui::listText(gridControls().Sun[3]), "T3");
    EXPECT_EQ(gridControls().Text1->text(), "07:00");
    EXPECT_EQ(gridControls().Text2->text(), "09:00");
    EXPECT_EQ(gridControls().Text3->text(), "19:00");
    EXPECT_EQ(gridControls().Text4->text(), "23:00");
}

// After a failed reading the grid starts as before any reading: every zone on T1 and no
// switching times, not from the schedule of the meter read before.
TEST_F(GridWritingOnTheMainWindow, GridAfterAFailedReadingDoesNotStartFromThePreviousMeter)
{
    click(main().MyRead);
    click(main().TarEdit);
    // The first meter's Monday has T2 in its second zone. Without this the T1 expected later could
    // be a leftover of the reading instead of the starting state.
    ASSERT_EQ(ui::listText(gridControls().Mon[1]), "T2");
    // The grid has to be closed before the port is changed, as the main window is disabled while
    // it is open.
    click(gridControls().Command2);
    ui::testing::settle();

    useMissingPort();
    click(main().MyRead);
    ASSERT_EQ(messages.shown.size(), 1);
    click(main().TarEdit);
    for (const auto& day : gridControls().days())
        for (QListWidget* cell : day)
            EXPECT_EQ(ui::listText(cell), "T1") << cell->objectName().toStdString();
    for (QLineEdit* box : gridControls().timeBoxes())
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
}

TEST_F(GridWritingOnTheMainWindow,
       ScheduleThatDoesNotReachThePortKeepsTheGridAndTheMainWindowBehind)
{
    useMissingPort();
    click(main().TarEdit);
    click(gridControls().TT2);
    gridControls().Text1->setText(QStringLiteral("06:30"));
    click(gridControls().WrTar);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].prompt.startsWith(QStringLiteral("Ошибка связи!\nCOM3")));
    EXPECT_TRUE(realGrid.isVisible());
    EXPECT_EQ(gridControls().Text1->text(), "06:30");
    // The grid is still open, so the main window has to stay disabled behind it; the edited time
    // is kept for another try.
    EXPECT_FALSE(windows.Form2.isEnabled());
}

} // namespace
} // namespace shell::testing
