/*
 * Runs displayAvailable() against chosen values of three environment variables and checks the text
 * shown when there is no display. Each case sets or unsets all three, so the machine's own
 * environment cannot sway the result. SetUp() saves the old values and TearDown() puts them back.
 */
#include "shell/display_check.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// In the three variable fields nullptr means unset, while "" means set but empty.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* platform;
    bool available;
};

// googletest calls this to print a case by its name instead of as raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {
protected:
    void SetUp() override
    {
        for (const char* var : kVars)
            saved_.append(qgetenv(var));
    }
    void TearDown() override
    {
        // saved_ was filled in the order of kVars, so the index pairs each value with its
        // variable. A null value means the variable is unset again.
        for (int i = 0; i < 3; ++i)
            setOrUnset(kVars[i], saved_[i].isNull() ? nullptr : saved_[i].constData());
    }
    static void setOrUnset(const char* var, const char* value)
    {
        if (value)
            qputenv(var, value);
        else
            qunsetenv(var);
    }

    static constexpr const char* kVars[3] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QList<QByteArray> saved_;
};

TEST_P(DisplayCheck, NeedsADisplayOrAChosenPlatform)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "other systems always have a display";
#endif
    const DisplayCase& c = GetParam();
    setOrUnset("DISPLAY", c.display);
    setOrUnset("WAYLAND_DISPLAY", c.wayland);
    setOrUnset("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(shell::displayAvailable(), c.available);
}

// An empty DISPLAY counts as none, and a chosen Qt platform is enough without any display.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    ::testing::Values(DisplayCase{"Nothing", nullptr, nullptr, nullptr, false},
                      DisplayCase{"EmptyDisplay", "", nullptr, nullptr, false},
                      DisplayCase{"X11", ":0", nullptr, nullptr, true},
                      DisplayCase{"Wayland", nullptr, "wayland-0", nullptr, true},
                      DisplayCase{"Offscreen", nullptr, nullptr, "offscreen", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayCheckMessage, IsOneLineNamingTheWayOut)
{
    const QString text = shell::noDisplayMessage(QStringLiteral("build/bin/vendril"));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QStringLiteral("xvfb-run build/bin/vendril")));
}

} // namespace
