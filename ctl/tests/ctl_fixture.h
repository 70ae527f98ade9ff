#pragma once

#include "ctl/vendrilctl.h"
#include "platform/platform_paths.h"
#include "shell/settings/settings_file.h"
#include "sim/simulator.h"
#include "sim/testing/heard_nothing.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/simulator_on_com.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// vendrilctl run in-process against the simulated meter linked as COM2 (at 9600 baud unless a
// test changes it), in a data folder of its own whose settings file allows every command.
namespace ctl::testing {

struct RunResult {
    int status = -1;
    QString out;
    QString err;
};

class CtlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        platform::setDataRootOverride(dataRoot.path());
        sim::Options options;
        options.speed = 9600;
        options.state = sim::testing::knownMeter();
        std::string error;
        simulator = sim::testing::startOnCom(2, options, &error);
        ASSERT_TRUE(simulator) << error;
        writeSettingsFile(1, 1, 1);
    }
    void TearDown() override
    {
        if (simulator)
            simulator->stop();
        platform::setDataRootOverride(QString());
    }

    // The flags of "Изменение даты", "Изменение Тарифов" and "Обнуление": 1 on, 2 off.
    static void writeSettingsFile(int dateFlag, int tariffFlag, int clearFlag)
    {
        shell::Scrambler scrambler;
        scrambler.rgb1 = 41;
        scrambler.rgb2 = 97;
        scrambler.rgb3 = 153;
        scrambler.rgb4 = 201;
        shell::Settings settings;
        settings.SettingsHeader = shell::defaultHeader(scrambler);
        settings.SettingsHeader[shell::DataCheckField] = static_cast<char>(dateFlag);
        settings.SettingsHeader[shell::ReadCheckField] = static_cast<char>(tariffFlag);
        settings.SettingsHeader[shell::CLRCheckField] = static_cast<char>(clearFlag);
        settings.UserName = shell::kDefaultUserName;
        settings.Password = shell::kDefaultPassword;
        ASSERT_TRUE(shell::writeSettings(shell::settingsLayout(), settings, scrambler));
    }

    static RunResult runCtl(const QStringList& arguments)
    {
        RunResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.status = run(arguments, out, err);
        return result;
    }

    QString comPath(int n) const
    {
        return platform::dosDevicesFolder() + QStringLiteral("/com%1").arg(n);
    }

    QTemporaryDir dataRoot;
    std::unique_ptr<sim::Simulator> simulator;
};

} // namespace ctl::testing
