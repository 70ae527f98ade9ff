#include "meter_readings.h"

#include "journal/reading_values.h"
#include "meter/command_descriptor.h"
#include "meter/commands.h"
#include "shell/grid_handover.h"
#include "shell/main_window.h"
#include "shell/operation_journal.h"
#include "shell/reading_boxes.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace shell {

namespace {

// The readings the window's buttons make. A reading the program knows and the window does not
// offer does not build, so that a new meter reading gets its button and its boxes here.
constexpr std::array kWindowReadings{&meter::kCurrentDataRead, &meter::kClockRead};

constexpr bool everyReadingHasAButton()
{
    for (const meter::CommandDescriptor* command : meter::kMeterCommands)
        if (command->access == meter::Access::Read &&
            std::none_of(kWindowReadings.begin(), kWindowReadings.end(),
                         [command](const meter::CommandDescriptor* offered) {
                             return offered->code == command->code;
                         }))
            return false;
    return true;
}
static_assert(everyReadingHasAButton());

} // namespace

MeterReadings::MeterReadings(MainWindow& form2, tariff::Form3Members& form3, meter::Comm& comm)
    : form2_(form2), form3_(form3), link_(comm, host_)
{}

void MeterReadings::connectButtons()
{
    form2_.handlers.MyRead = [this] { readCurrentData(); };
    form2_.handlers.Command1 = [this] { readClock(); };
}

void MeterReadings::readCurrentData()
{
    form2_.setEnabled(false);
    const QLocale locale;
    const auto data = meter::readCurrentData(link_, portChoice(form2_), locale);
    if (journal_)
        journal_->keep(portChoice(form2_).com, QString::fromLatin1(meter::kCurrentDataRead.name),
                       meter::outcomeOf(data),
                       data ? journal::currentRecordValues(*data, locale) : QJsonObject());
    MainControls& c = form2_.controls();
    if (!data) {
        // What is on screen may be another meter's, read on another port.
        forgetCurrentData(c);
        forgetHandover(form3_);
        form2_.l = 0;
        reportLinkError(data.error());
    } else {
        const auto times = switchingTimeBoxes(c);
        for (int k = 0; k < 4; ++k)
            times[k]->setText(data->TimeT[k]);
        c.TarAll->setText(data->TarAll);
        const auto tariffs = tariffRegisterBoxes(c);
        for (int k = 0; k < 4; ++k)
            tariffs[k]->setText(data->Tar[k]);
        handToForm3(*data, form3_);
        const auto days = dayScheduleBoxes(c);
        for (int k = 0; k < 7; ++k)
            days[k]->setText(data->Text[k]);
        form2_.l = lastShownDayByte(*data);
    }
    form2_.setEnabled(true);
}

void MeterReadings::readClock()
{
    form2_.setEnabled(false);
    const auto clock = meter::readClock(link_, portChoice(form2_));
    if (journal_)
        journal_->keep(portChoice(form2_).com, QString::fromLatin1(meter::kClockRead.name),
                       meter::outcomeOf(clock),
                       clock ? journal::clockRecordValues(*clock, std::nullopt) : QJsonObject());
    MainControls& c = form2_.controls();
    if (!clock) {
        forgetClock(c);
        reportLinkError(clock.error());
        form2_.setEnabled(true);
        return;
    }
    // The reading leaves the stored summer-time option off; when it was on, its click
    // handler records that and rewrites the settings file.
    ui::setCheckValue(c.SummerHour, 0);

    c.Year->setText(clock->Year);
    c.Month->setText(clock->Month);
    c.Day->setText(clock->Day);
    c.Hour->setText(clock->Hour);
    c.DoW->setText(clock->DoW);
    c.Minute->setText(clock->Minute);
    c.Second->setText(clock->Second);
    c.Text8->setText(clock->Text8);

    form2_.setEnabled(true);
    ui::setCheckValue(c.SummerHr, clock->SummerHr ? 1 : 0);
    c.MyRead->setFocus();
}

} // namespace shell
