// Renders the splash window and the main window, as they look right after start-up and after
// reading the simulated meter, the clock's edit mode and the tariff grid, into PNG files for the
// documentation (with --all also the About and login windows). Runs offscreen against a throw-away
// settings folder, so neither a display nor the operator's own settings are involved.
#include "meter/serial_comm.h"
#include "platform/platform_paths.h"
#include "shell/app_windows.h"
#include "shell/grid_links.h"
#include "shell/meter_readings.h"
#include "shell/meter_writing.h"
#include "shell/settings/settings_file.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class FixedRandom : public shell::RandomSource {
public:
    double next() override { return 0.5; }
};

bool save(QWidget* window, const QString& file)
{
    QApplication::processEvents();
    if (window->grab().save(file))
        return true;
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool all = argc == 3 && qstrcmp(argv[2], "--all") == 0;
    if (argc != 2 && !all) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--all]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir data;
    if (!data.isValid() || !out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "screenshots: cannot prepare the folders\n");
        return 1;
    }
    platform::setDataRootOverride(data.path());
    // The first directory layout, as on an ordinary Windows machine.
    const QString winIni = platform::localPath(QStringLiteral("c:\\windows\\win.ini"));
    platform::makeParentFolders(winIni);
    QFile(winIni).open(QIODevice::WriteOnly);

    FixedRandom random;
    shell::AppWindows windows(random);
    shell::startRun(windows);
    bool ok = save(windows.Form1.widget(), out.filePath(QStringLiteral("splash.png")));
    windows.Form1.unload();
    windows.Form2.show();
    ok = save(windows.Form2.widget(), out.filePath(QStringLiteral("main-window.png"))) && ok;

    // Both readings from the demo meter on COM2, at 9600 so that the tool is quick.
    sim::Options meter;
    meter.speed = 9600;
    std::string error;
    const auto simulator = sim::testing::startOnCom(2, meter, &error);
    if (!simulator) {
        std::fprintf(stderr, "screenshots: the meter simulator did not start: %s\n", error.c_str());
        return 1;
    }
    meter::SerialComm comm;
    tariff::GridWindow grid;
    shell::MeterReadings readings(windows.Form2, grid.members, comm);
    shell::MeterWriting writing(windows.Form2, comm);
    grid.links = shell::gridLinks(windows.Form2, writing);
    windows.Form3 = &grid;
    windows.Form2.controls().rate5->setChecked(true);
    readings.readCurrentData();
    readings.readClock();
    windows.Form2.controls().rate1->setChecked(true);
    ok =
        save(windows.Form2.widget(), out.filePath(QStringLiteral("main-window-reading.png"))) && ok;

    writing.editClock();
    ok = save(windows.Form2.widget(), out.filePath(QStringLiteral("main-window-clock-edit.png"))) &&
         ok;
    writing.cancelClockEdit();
    grid.show();
    ok = save(grid.widget(), out.filePath(QStringLiteral("tariff-grid.png"))) && ok;
    grid.unload();
    if (all) {
        // The smaller windows, for checking their layout by eye.
        windows.frmAbout.show();
        ok = save(windows.frmAbout.widget(), out.filePath(QStringLiteral("about.png"))) && ok;
        windows.frmLogin.show();
        ok = save(windows.frmLogin.widget(), out.filePath(QStringLiteral("login.png"))) && ok;
    }
    return ok ? 0 : 1;
}
