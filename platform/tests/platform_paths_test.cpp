#include "platform/platform_paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

struct RootCase {
    const char* name;
    std::optional<QByteArray> xdgDataHome;
    QByteArray home;
    QString root;
};

void PrintTo(const RootCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataRoot : public ::testing::TestWithParam<RootCase> {};

// Drive C and the COM links live under the data root, which follows the environment.
TEST_P(DataRoot, FollowsTheEnvironment)
{
    const RootCase& c = GetParam();
    platform::setDataRootOverride(QString());
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::dataRoot(), c.root);
    EXPECT_EQ(platform::localPath(QStringLiteral("c:\\Windows\\System\\prjsys.txt")),
              c.root + QStringLiteral("/drive_c/windows/system/prjsys.txt"));
    EXPECT_EQ(platform::dosDevicesFolder(), c.root + QStringLiteral("/dosdevices"));
}

INSTANTIATE_TEST_SUITE_P(Environment, DataRoot,
                         ::testing::Values(RootCase{"XdgDataHome", QByteArray("/srv/data"),
                                                    "/home/op", "/srv/data/vendril"},
                                           RootCase{"EmptyXdgDataHomeMeansHome", QByteArray(),
                                                    "/home/op", "/home/op/.local/share/vendril"},
                                           RootCase{"NoXdgDataHomeMeansHome", std::nullopt,
                                                    "/home/op", "/home/op/.local/share/vendril"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConfigRoot : public ::testing::TestWithParam<RootCase> {};

// The meters file is the user's own writing: it lives with the user's configuration, apart from
// the data the programs keep.
TEST_P(ConfigRoot, FollowsTheEnvironment)
{
    const RootCase& c = GetParam();
    platform::setDataRootOverride(QString());
    const ScopedVariable xdg("XDG_CONFIG_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::configRoot(), c.root);
}

INSTANTIATE_TEST_SUITE_P(Environment, ConfigRoot,
                         ::testing::Values(RootCase{"XdgConfigHome", QByteArray("/srv/conf"),
                                                    "/home/op", "/srv/conf/vendril"},
                                           RootCase{"EmptyXdgConfigHomeMeansHome", QByteArray(),
                                                    "/home/op", "/home/op/.config/vendril"},
                                           RootCase{"NoXdgConfigHomeMeansHome", std::nullopt,
                                                    "/home/op", "/home/op/.config/vendril"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A test's data root holds its configuration too: no test reads or writes the user's own.
TEST(ConfigRootOverride, FollowsTheDataRootSetForTests)
{
    platform::setDataRootOverride(QStringLiteral("/tmp/test-root"));
    EXPECT_EQ(platform::configRoot(), QStringLiteral("/tmp/test-root/config"));
    platform::setDataRootOverride(QString());
}

class SerialDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        platform::setDataRootOverride(root.path());
        ASSERT_TRUE(QDir().mkpath(platform::dosDevicesFolder()));
    }
    void TearDown() override { platform::setDataRootOverride(QString()); }

    QTemporaryDir root;
};

// Only COM3 has a link: it opens the link's target, the others their serial device.
TEST_F(SerialDevice, ComWithoutALinkIsTheSerialDeviceCountedFromZero)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/ttyUSB0"),
                            platform::dosDevicesFolder() + QStringLiteral("/com3")));
    EXPECT_EQ(platform::serialDeviceName(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(platform::serialDeviceName(2), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(platform::serialDeviceName(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::serialDeviceName(4), QStringLiteral("/dev/ttyS3"));
}

} // namespace
