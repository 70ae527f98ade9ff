#pragma once

#include "ctl/command_table.h"
#include "ctl/reading_output.h"
#include "meter/write_commands.h"
#include "tariff/schedule_record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// vendrilctl's command line, parsed with QCommandLineParser: a subcommand, its options and the
// common ones. Every value is checked here, so a run starts only with good input.
namespace ctl {

struct Request {
    Command command = Command::Read;
    // The ports, in the order given: COMn numbers or devices (one of the two, or neither for
    // the settings file's port).
    std::vector<int> coms;
    QStringList devices;
    int rate = 1; // meter::PortChoice::rate: 1 (600) .. 5 (9600)
    Format format = Format::Text;
    bool dryRun = false;
    bool verify = false;
    QString trace; // a file, "-" for standard error, empty for none
    // set-clock: a checked setting, or none for --now.
    std::optional<meter::ClockSetting> clockAt;
    bool summerOn = false;
    tariff::ScheduleRecord schedule;
};

// Exactly one is set: a request to run, text to print before exiting with 0 (help, version), or
// what is wrong with the arguments.
struct CommandLine {
    std::optional<Request> request;
    QString output;
    QString error;
};

// `arguments` excludes the program name.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace ctl
