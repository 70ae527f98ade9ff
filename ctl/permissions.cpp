/*
 * Answers what the settings file allows and which port it names from a single snapshot. load()
 * fills the path and the settings once; port() and refusal() only consult that copy, so a later
 * change to the file is not seen.
 */
#include "ctl/permissions.h"

#include "ctl/user_text.h"

#include <QDir>

namespace ctl {

namespace {

// A flag byte of 2 is off and any other value on, as the main window ticks its boxes.
constexpr int kSwitchedOff = 2;

} // namespace

SettingsView SettingsView::load()
{
    SettingsView view;
    const int syst = shell::settingsLayout();
    view.path_ = QDir::toNativeSeparators(shell::settingsFilePath(syst));
    shell::Scrambler scrambler;
    view.settings_ = shell::readExistingSettings(syst, scrambler);
    return view;
}

int SettingsView::port() const
{
    shell::Scrambler scrambler;
    // Without a snapshot the port comes from parsing empty input, which yields the reader's
    // defaults.
    const shell::Settings settings = settings_ ? *settings_ : shell::parseSettings({}, scrambler);
    const int com = settings.code(shell::ComField);
    // A code of 0 or 5 gives port 1, while 3 stays 3.
    return com >= 1 && com <= 4 ? com : 1;
}

QString SettingsView::refusal(int field, const QString& switchName,
                              const QString& commandLineName) const
{
    if (!settings_)
        return UserText::tr("the settings file %1 cannot be read, so «%2» counts as off; "
                            "switch it on with \"vendrilctl permissions --allow %3\" or in "
                            "Vendril's settings panel")
            .arg(path_, switchName, commandLineName);
    // Only the byte 2 refuses: 0, 1 or 7 lets the command run.
    if (settings_->code(field) == kSwitchedOff)
        return UserText::tr("«%1» is off in the settings file %2; switch it on with "
                            "\"vendrilctl permissions --allow %3\" or in Vendril's settings "
                            "panel")
            .arg(switchName, path_, commandLineName);
    return {};
}

} // namespace ctl
