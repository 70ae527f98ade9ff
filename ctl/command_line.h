#pragma once

#include "ctl/command_table.h"
#include "ctl/configuration.h"
#include "ctl/reading_output.h"
#include "meter/write_commands.h"
#include "tariff/schedule_record.h"

#include <QString>
#include <QStringList>

#include <chrono>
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
    // How many ports are served at once; 0 for all of them.
    int jobs = 0;
    // --speed: one rate (line_speed.h) for every port, or one a port in their order, kAutoRate
    // for auto; empty for the meters file's, else 600.
    std::vector<int> rates;
    // --meter: each port's meter number, in the order of the ports; empty for the meters
    // file's.
    QStringList meters;
    // read and clock: a round on every port each period, `count` rounds (0: until stopped).
    std::optional<std::chrono::milliseconds> every;
    int count = 0;
    Format format = Format::Text;
    bool dryRun = false;
    bool verify = false;
    // A write's: --journal, else the configuration file's.
    JournalMode journal = JournalMode::BestEffort;
    QString trace; // a file, "-" for standard error, empty for none
    // set-clock: a checked setting, or none for --now.
    std::optional<meter::ClockSetting> clockAt;
    // set-clock --now --if-drift-over: how far a meter's clock may be from this machine's, either
    // way, and be left as it is.
    std::optional<std::chrono::milliseconds> driftLimit;
    bool summerOn = false;
    tariff::ScheduleRecord schedule;
    // write-schedule --from: the file ("-" for standard input) the schedule is read from once
    // the run may go on, into `schedule`; empty for the other sources.
    QString scheduleFile;
    // A command with a parser of its own: the arguments after its name, for that parser.
    QStringList arguments;
};

// Exactly one is set: a request to run, text to print before exiting with 0 (help, version), or
// what is wrong with the arguments.
struct CommandLine {
    std::optional<Request> request;
    QString output;
    QString error;
    // The command the arguments name, when they name one: its help is the hint after an error.
    QString command;
    // With an error in the command's own values: the request as far as it was understood (its
    // ports and format), for the records that say why nothing was sent.
    std::optional<Request> rejected;
};

// The arguments with the command first, wherever it was given: options may come before it.
QStringList commandFirst(const QStringList& arguments);

// `arguments` excludes the program name.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace ctl
