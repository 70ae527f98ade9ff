#include "meter/serial_comm.h"
#include "platform/file_kind.h"
#include "shell/app_identity.h"
#include "shell/app_windows.h"
#include "shell/display_check.h"
#include "shell/grid_links.h"
#include "shell/meter_readings.h"
#include "shell/meter_writing.h"
#include "shell/operation_journal.h"
#include "shell/settings/settings_file.h"
#include "tariff/grid_window.h"
#include "ui/standard_texts.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before any display is needed, so that scripts and package checks can ask.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vendril %s\n", VENDRIL_VERSION);
        return 0;
    }
    if (!shell::displayAvailable()) {
        const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "vendril");
        std::fprintf(stderr, "%s\n", qPrintable(shell::noDisplayMessage(program)));
        return 1;
    }
    QApplication app(argc, argv);
    // The windows speak Russian whatever the locale, and so do the refusals of the files below
    // and Qt's own texts; without Qt's translation installed the standard buttons stay English
    // and the run goes on.
    platform::installRussianTexts();
    ui::installRussianStandardTexts();
    // The run ends when no window is loaded, hidden ones included, not when the last one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    shell::setApplicationIdentity();

    shell::ClockRandomSource random;
    shell::AppWindows windows(random);
    meter::SerialComm comm;
    tariff::GridWindow grid;
    shell::OperationJournal journal(comm);
    shell::MeterReadings readings(windows.Form2, grid.members, journal.comm());
    readings.connectButtons();
    readings.setJournal(&journal);
    shell::MeterWriting writing(windows.Form2, journal.comm());
    writing.connectButtons();
    writing.setJournal(&journal);
    grid.links = shell::gridLinks(windows.Form2, writing);
    windows.Form3 = &grid;

    shell::startRun(windows);
    return app.exec();
}
