#pragma once

#include "ctl/vendrilctl.h"
#include "shell/settings/settings_file.h"
#include "sim/simulator.h"
#include "sim/testing/heard_nothing.h"
#include "sim/testing/known_meter.h"
#include "sim/testing/meter_on_com2.h"
#include "sim/testing/simulator_on_com.h"

#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// vendrilctl run in-process against the simulated meter linked as COM2 (at 9600 baud unless a
// test changes it), in a data folder of its own whose settings file allows every command.
namespace ctl::testing {

struct RunResult {
    int status = -1;
    QString out;
    QString err;
};

inline QStringList words(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* word : list)
        result.append(QString::fromUtf8(word));
    return result;
}

// A command line that reaches the meter on COM2 at its speed.
inline QStringList onCom2(const std::vector<const char*>& list)
{
    QStringList result;
    for (const char* word : list)
        result.append(QString::fromUtf8(word));
    return result + words({"--com", "2", "--speed", "9600"});
}

class CtlFixture : public sim::testing::MeterOnCom2Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MeterOnCom2Test::SetUp());
        writeSettingsFile(1, 1, 1);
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
};

} // namespace ctl::testing
