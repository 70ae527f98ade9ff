#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// A claim on the settings file for as long as a program keeps its own copy of the settings.
// The operator program reads the file once and rewrites it whole from memory, so a change made
// by another program while it runs would be lost: the program holds the file for its run, and
// vendrilctl changes it only while it can hold it itself.
namespace shell {

// Why the settings file of layout syst or its claim beside it must be left alone (a device, a
// pipe, a socket or a folder stands there, also through a link), in the run's language; empty
// when both may be written.
QString settingsFileRefusal(int syst);

class SettingsHold {
public:
    // The claim on the file of layout syst ("prjsys.txt.lock" beside it); not yet taken.
    explicit SettingsHold(int syst);

    // Takes the claim, waiting up to `wait` for another holder to let go. A holder that died
    // leaves a claim that is taken over. False when another program holds it, or when the claim's
    // name leads to anything but a regular file, which is never read, replaced or removed.
    bool take(std::chrono::milliseconds wait);
    bool isHeld() const { return lock_.isLocked(); }

    // The program holding the file when take() failed, such as "process 4242 (vendril)";
    // empty when it cannot be told.
    QString holder() const;

private:
    QString path_;
    QLockFile lock_;
};

} // namespace shell
