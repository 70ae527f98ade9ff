#include "main_window_readings_fixture.h"
#include "platform/port_holder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>

#include <functional>
#include <memory>

// The main window's message for a port it may not have: what happened, in the window's language,
// naming the program that holds the port where the system tells, and the group to join only
// where joining it is the remedy.
namespace shell::testing {
namespace {

struct AccessCase {
    const char* name;
    // Keeps COM2 from the program for as long as the returned value lives; null when it cannot.
    std::function<std::shared_ptr<void>(const QString& device)> take;
    // What the message's second line says after the port and its device.
    QString says;
    bool namesThisProgram;
    // The administrator opens any device, so this case is none for him.
    bool needsAUser = false;
};

void PrintTo(const AccessCase& c, std::ostream* os)
{
    *os << c.name;
}

std::shared_ptr<void> openPort(const QString& device)
{
    auto port = std::make_shared<QSerialPort>(device);
    return port->open(QIODevice::ReadWrite) ? port : nullptr;
}

// The lock file a serial program leaves for the device, in the first lock folder.
std::shared_ptr<void> lockFile(const QString& device)
{
    auto lock = std::make_shared<QLockFile>(QStringLiteral("/var/lock/LCK..") +
                                            device.mid(5).replace(QLatin1Char('/'), '_'));
    return lock->tryLock(0) ? lock : nullptr;
}

// A device the user may not open stands in for COM2: a file no one may read or write.
std::shared_ptr<void> forbiddenDevice(const QString&)
{
    const QString link = sim::testing::comPath(2);
    const QString forbidden = QFileInfo(link).absolutePath() + QStringLiteral("/forbidden");
    QFile file(forbidden);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions({}) || !QFile::remove(link) ||
        !QFile::link(forbidden, link))
        return nullptr;
    return std::make_shared<int>(0);
}

class PortAccessOnTheMainWindow : public MainWindowReadingsFixture,
                                  public ::testing::WithParamInterface<AccessCase> {};

TEST_P(PortAccessOnTheMainWindow, IsToldWhatHappenedInTheWindowsLanguage)
{
    const AccessCase& c = GetParam();
    if (c.needsAUser && platform::runsAsAdministrator())
        GTEST_SKIP() << "the administrator opens any device";
    const QString device = QString::fromStdString(simulator->slavePath());
    const std::shared_ptr<void> taken = c.take(device);
    ASSERT_TRUE(taken);

    click(main().MyRead);

    ASSERT_EQ(messages.shown.size(), 1);
    const QStringList lines = messages.shown[0].prompt.split('\n');
    ASSERT_EQ(lines.size(), 2) << messages.shown[0].prompt.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Ошибка связи!"));
    const QRegularExpressionMatch where =
        QRegularExpression(QStringLiteral("^COM2 \\(([^)]*)\\): (.*)$")).match(lines[1]);
    ASSERT_TRUE(where.hasMatch()) << lines[1].toStdString();
    QString said = where.captured(2);
    const QString thisProgram =
        QStringLiteral("%1 (pid %2)")
            .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15))
            .arg(QCoreApplication::applicationPid());
    if (c.namesThisProgram) {
        EXPECT_TRUE(said.contains(thisProgram)) << said.toStdString();
        said.remove(thisProgram);
    }
    EXPECT_TRUE(said.startsWith(c.says)) << said.toStdString();
    // Neither the system's English nor a hint to join a group, which cannot help here: the
    // port is held, or the device belongs to no group that may use it.
    EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << said.toStdString();
    EXPECT_TRUE(simulator->receivedBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PortAccessOnTheMainWindow,
    ::testing::Values(AccessCase{"HeldByAnotherPort", openPort,
                                 QStringLiteral("порт занят другой программой: "), true},
                      AccessCase{"HeldThroughItsLockFile", lockFile,
                                 QStringLiteral("порт занят другой программой: "), true},
                      AccessCase{"ForbiddenToTheUser", forbiddenDevice,
                                 QStringLiteral("нет прав на устройство"), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shell::testing
