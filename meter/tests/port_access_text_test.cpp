#include "meter/port_access_text.h"
#include "qstring_printer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace meter {
namespace {

struct AccessCase {
    const char* name;
    QString text;
    // What the text must hold, besides the names it was given.
    QString holds;
    bool joinHint;
};

void PrintTo(const AccessCase& c, std::ostream* os)
{
    *os << c.name;
}

class PortAccessText : public ::testing::TestWithParam<AccessCase> {};

// The window's language all through, save the names the system gave (the holder, the group) and
// the command that joins the group; the group hint only for a device the user may not open, and
// only where the platform named a group to join.
TEST_P(PortAccessText, SaysWhatHappenedInTheWindowsLanguage)
{
    const AccessCase& c = GetParam();
    EXPECT_TRUE(c.text.contains(c.holds)) << c.text.toStdString();
    EXPECT_EQ(c.text.contains(QStringLiteral("usermod")), c.joinHint) << c.text.toStdString();
    QString words = c.text;
    words.remove(QStringLiteral("minicom (pid 4242)"))
        .remove(QStringLiteral("sudo usermod -aG dialout $USER"))
        .remove(QStringLiteral("dialout"));
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << c.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PortAccessText,
    ::testing::Values(
        AccessCase{"BusyWithItsHolder", busyPortText(QStringLiteral("minicom (pid 4242)")),
                   QStringLiteral("порт занят другой программой: minicom (pid 4242)"), false},
        AccessCase{"BusyWithNoHolderKnown", busyPortText({}),
                   QStringLiteral("порт занят другой программой"), false},
        AccessCase{"ForbiddenWhereTheGroupMayUseIt", forbiddenDeviceText(QStringLiteral("dialout")),
                   QStringLiteral("группе dialout"), true},
        AccessCase{"ForbiddenWhereNoGroupHelps", forbiddenDeviceText({}),
                   QStringLiteral("нет прав на устройство"), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace meter
