/*
 * Turns button clicks into meter commands: a handler gathers its input from the window, has the
 * bytes built and passes them to send(), which writes them over link_ and journals the outcome. An
 * empty result from send() means the write succeeded; otherwise the handler reports the error and
 * leaves the window as it is. Clock editing is a mode that editClock() enters and that ends on a
 * cancel or a successful send.
 */
#include "meter_writing.h"

#include "meter/clock_fields.h"
#include "meter/command_descriptor.h"
#include "meter/write_commands.h"
#include "shell/main_window.h"
#include "shell/operation_journal.h"
#include "shell/reading_boxes.h"
#include "ui/controls.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace shell {

// link_ is built from host_, so host_ must stay declared before it in the class.
MeterWriting::MeterWriting(MainWindow& form2, meter::Comm& comm) : form2_(form2), link_(comm, host_)
{}

void MeterWriting::connectButtons()
{
    // The lambdas hold this, so the object has to live as long as the window can call them.
    MainWindowHandlers& h = form2_.handlers;
    h.QwData = [this] { editClock(); };
    h.WrData = [this] { writeClock(); };
    h.WrDataCancel = [this] { cancelClockEdit(); };
    h.Command2 = [this] { sendSummerTime(); };
    h.CLR = [this] { clearMeter(); };
}

void MeterWriting::setClockEditMode(bool editing)
{
    MainControls& c = form2_.controls();
    c.QwData->setVisible(!editing);
    c.WrData->setVisible(editing);
    c.WrDataCancel->setVisible(editing);
    for (QLineEdit* box : {c.Year, c.Month, c.DoW, c.Day, c.Hour, c.Minute, c.Second})
        ui::setLocked(box, !editing);
    // What the edit mode locks: the port, the schedule and every button outside the clock's
    // frame and the settings panel.
    for (QWidget* control : std::initializer_list<QWidget*>{c.Frame6, c.Frame2, c.ChengSetting,
                                                            c.MyRead, c.ExitProg, c.Command1})
        control->setEnabled(!editing);
    // Leaving the mode gives the clear back only where the clearing permission allows it: a
    // click would wipe a billing meter's energy registers.
    c.CLR->setEnabled(!editing && c.CheckCLR->isChecked());
}

void MeterWriting::editClock()
{
    setClockEditMode(true);
}

void MeterWriting::cancelClockEdit()
{
    setClockEditMode(false);
}

// Maps the number of a faulty field to its box: 0 is Year, 3 is Hour, 5 is Second. The order must
// match the field numbering of the clock check, and the index is not range-checked here. DoW has
// no place, since it is computed from the date.
QLineEdit* MeterWriting::clockBox(int field)
{
    MainControls& c = form2_.controls();
    const std::array<QLineEdit*, 6> boxes{c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second};
    return boxes[field];
}

std::optional<meter::LinkError> MeterWriting::send(const QString& command,
                                                   const meter::WireCommand& bytes)
{
    const auto failed = link_.write(portChoice(form2_), bytes);
    // journal_ is null until setJournal() is called; until then writes go unrecorded.
    if (journal_)
        journal_->keep(portChoice(form2_).com, command,
                       failed ? meter::outcomeOf(failed->fault) : meter::Outcome::Ok);
    return failed;
}

void MeterWriting::writeClock()
{
    MainControls& c = form2_.controls();
    const meter::ClockCheck check =
        meter::checkClockFields({c.Year->text(), c.Month->text(), c.Day->text(), c.Hour->text(),
                                 c.Minute->text(), c.Second->text()});
    // The parts the check delivers are stored before its fault is looked at, so a rejected entry
    // can still change Ye, Mo, Da and the weekday shown.
    if (check.year)
        form2_.Ye = *check.year;
    if (check.month)
        form2_.Mo = *check.month;
    if (check.day)
        form2_.Da = *check.day;
    if (check.weekday)
        c.DoW->setText(QString::number(meter::weekdayOf(form2_.DayOfWeek())));
    if (check.fault) {
        ui::msgBox(check.fault->message);
        QLineEdit* box = clockBox(static_cast<int>(check.fault->field));
        box->setText(check.fault->reset);
        box->setFocus();
        return;
    }
    // No fault is taken to mean that setting is filled. A failed send returns before the mode is
    // left, so WrData can be pressed again.
    if (const auto failed = send(QString::fromLatin1(meter::kClockWrite.name),
                                 meter::setClockCommand(*check.setting))) {
        reportLinkError(*failed);
        return;
    }
    setClockEditMode(false);
}

void MeterWriting::sendSummerTime()
{
    const bool on = ui::checkValue(form2_.controls().SummerHr) != 0;
    if (const auto failed =
            send(QString::fromLatin1(meter::kSummerTimeWrite.name), meter::summerTimeCommand(on)))
        reportLinkError(*failed);
}

void MeterWriting::clearMeter()
{
    // Any answer but OK returns before a byte is sent.
    if (ui::msgBox(QStringLiteral("Счетчик будет обнулен!"), ui::MessageKind::OkCancel,
                   QStringLiteral("Внимание!")) != ui::AnswerOk)
        return;
    if (const auto failed =
            send(QString::fromLatin1(meter::kClearWrite.name), meter::clearCommand())) {
        reportLinkError(*failed);
        return;
    }
    // The registers on screen no longer hold; a reading shows what the meter has now.
    forgetEnergy(form2_.controls());
    ui::msgBox(QStringLiteral("Счетчик обнулен!"));
}

bool MeterWriting::writeSchedule(const tariff::ScheduleRecord& record)
{
    // The error is shown here, so the caller needs only the flag.
    if (const auto failed = send(QString::fromLatin1(meter::kScheduleWrite.name),
                                 meter::writeScheduleCommand(record))) {
        reportLinkError(*failed);
        return false;
    }
    return true;
}

} // namespace shell
