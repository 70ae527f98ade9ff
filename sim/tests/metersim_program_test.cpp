/*
 * Runs the metersim executable as a child process and checks what its user sees: the announcement
 * lines, exit codes, messages, COM link and state file. The tests prepare a temporary folder and
 * environment, start the process, and wait for its announcement before opening a port on it. Where
 * a clean stop matters, they send a terminate request and wait for the exit before looking at the
 * link and the saved state, since both are settled only when the process has ended. Wrong
 * arguments and refused files must make the process end by itself.
 */
#include "platform/testing/file_kinds.h"
#include "sim/command_line.h"
#include "sim/meter_protocol.h"
#include "sim/state_file.h"
#include "test_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Reads the program's announcement lines, "link: ..." and "pty: ...".
QStringList announcement(QProcess& process, int lines)
{
    // The 5 s limit applies to each wait for output, not to the whole call. A half-arrived line
    // stays buffered until its newline comes. A timeout or an early exit gives a shorter list, so
    // callers check the size before they index it.
    QStringList got;
    while (got.size() < lines && process.waitForReadyRead(5000)) {
        while (process.canReadLine() && got.size() < lines)
            got << QString::fromUtf8(process.readLine()).trimmed();
    }
    return got;
}

TEST(SimProgram, ServesAsComPortAndCleansUpOnTerminate)
{
    // Declared before the process, so it is destroyed after it: should an assertion leave the test
    // early, QProcess kills the child first and the folder goes last.
    QTemporaryDir dir;
    const QString stateFile = dir.filePath("state.txt");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The COM link is made below this folder, which keeps the run away from the links of the user
    // who runs the tests.
    env.insert("XDG_DATA_HOME", dir.path());
    process.setProcessEnvironment(env);
    process.start(METERSIM_PATH, {"--com", "3", "--speed", "115200", "--state", stateFile});
    ASSERT_TRUE(process.waitForStarted(5000));

    // With --com there are two lines, the link and then the terminal; without it the terminal's
    // line comes first and alone.
    const QStringList lines = announcement(process, 2);
    ASSERT_EQ(lines.size(), 2) << process.readAllStandardError().toStdString();
    const QString link = dir.path() + "/vendril/dosdevices/com3";
    EXPECT_EQ(lines[0], "link: " + link);
    ASSERT_TRUE(lines[1].startsWith("pty: /dev/pts/")) << lines[1].toStdString();
    // "pty: " is five characters long, so mid(5) leaves the bare path, and the link must point at
    // exactly that terminal.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), lines[1].mid(5));

    {
        // Opened through the link, not the terminal's own name, so the exchange also proves the
        // link usable. The inner scope closes the port before the process is told to stop.
        testing::TestPort port(link.toStdString(), 115200);
        ASSERT_TRUE(port.isOpen());
        port.write({command::readCurrentData});
        // No state file existed at the start, so the meter must be serving the demo state.
        const auto expected = currentDataBlock(demoState());
        EXPECT_EQ(port.read(64, 2000ms), Bytes(expected.begin(), expected.end()));
        // This command gets no reply. The clock request after it serves as the confirmation: its
        // eighth byte carries the changeover flag, and once it reads 0x00 the change has been
        // taken.
        port.write({command::summerTime, 0x00});
        port.write({command::readClock});
        const Bytes clock = port.read(8, 2000ms);
        ASSERT_EQ(clock.size(), 8u);
        EXPECT_EQ(clock[7], 0x00);
    }

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(5000));
    // NormalExit means the process handled the request and returned by itself; a process killed by
    // the signal would have had no chance to remove its link.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    std::string error;
    // The file was not there before the run, so loading it shows both that it was written and that
    // it holds the change sent over the port.
    const auto saved = loadStateFile(stateFile.toStdString(), &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_FALSE(saved->summerTimeChangeover);
}

// A state file the simulator cannot use is the user's all the same: it is renamed aside
// before the demo state is saved in its place.
TEST(SimProgram, RejectedStateFileIsKeptAsideAndSaidSo)
{
    QTemporaryDir dir;
    const QString stateFile = dir.filePath("state.txt");
    std::string text = formatState(demoState());
    const auto at = text.find("clock_set_at_ms=");
    ASSERT_NE(at, std::string::npos);
    // Everything from this key to the end of the text is replaced. The new value is the largest
    // signed 64-bit number: it reads as an integer, yet the simulator has to reject it as a time.
    text.replace(at, std::string::npos, "clock_set_at_ms=9223372036854775807\n");
    {
        QFile f(stateFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.c_str());
    }

    QProcess process;
    process.start(METERSIM_PATH, {"--state", stateFile});
    ASSERT_TRUE(process.waitForStarted(5000));
    const QStringList lines = announcement(process, 1);
    ASSERT_EQ(lines.size(), 1) << process.readAllStandardError().toStdString();
    {
        // No --speed was given, so the port opens at the default of 600 baud; at another rate the
        // meter would hear only noise.
        testing::TestPort port(lines[0].mid(5).toStdString(), 600);
        ASSERT_TRUE(port.isOpen());
        port.write({command::summerTime, 0x00}); // a change: the state is saved
        port.write({command::readClock});
        const Bytes clock = port.read(8, 2000ms);
        ASSERT_EQ(clock.size(), 8u);
        EXPECT_EQ(clock[7], 0x00);
    }
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The message has to name both the key that was refused and the place where the user's file
    // can now be found.
    EXPECT_TRUE(err.contains("clock_set_at_ms") && err.contains(stateFile + ".bad"))
        << err.toStdString();

    QFile kept(stateFile + ".bad");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The file set aside must equal the rejected text byte for byte, not a rewritten form of it.
    EXPECT_EQ(kept.readAll().toStdString(), text);
    std::string error;
    const auto saved = loadStateFile(stateFile.toStdString(), &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_FALSE(saved->summerTimeChangeover);
}

// "--state /dev/null" reads as "keep no state"; a device, a pipe, a socket or a folder is
// refused before the meter starts and left exactly as it was, while a regular file (or a link
// to one) is used, and a damaged one is kept aside.
class SimStateFileKind : public ::testing::TestWithParam<platform::testing::Standing> {
protected:
    // The order of these two matters: stateFile is initialised from dir, and members are
    // initialised in the order they are declared.
    QTemporaryDir dir;
    QString stateFile = dir.filePath("state.txt");
};

TEST_P(SimStateFileKind, IsUsedOrRefusedUntouched)
{
    using platform::testing::Standing;
    const Standing standing = GetParam();
    // Even the kinds that are refused are made with a valid state text at hand, so a refusal comes
    // from the kind of file and not from its content.
    ASSERT_TRUE(platform::testing::make(standing, stateFile, formatState(demoState()).c_str()));
    // Taken before the process starts and of the whole folder, so that the later comparison is not
    // limited to the state file itself.
    const std::string before = platform::testing::snapshot(dir.path());

    QProcess process;
    process.start(METERSIM_PATH, {"--state", stateFile});
    ASSERT_TRUE(process.waitForStarted(5000));
    if (platform::testing::isRefused(standing)) {
        // A refused file must end the process without any terminate request; a simulator that
        // started anyway would run into this timeout.
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), BadUsage);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.contains(stateFile) && err.contains("not a regular file"))
            << err.toStdString();
        EXPECT_EQ(platform::testing::snapshot(dir.path()), before);
    } else {
        const QStringList lines = announcement(process, 1);
        ASSERT_EQ(lines.size(), 1) << process.readAllStandardError().toStdString();
        // Nothing was sent to the meter, yet a loadable state file must be there afterwards, also
        // where the file was damaged at the start.
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), StoppedBySignal);
        std::string error;
        EXPECT_TRUE(loadStateFile(stateFile.toStdString(), &error)) << error;
        // Comparing two booleans checks both directions: a damaged file must leave a .bad copy,
        // and any other accepted kind must not.
        EXPECT_EQ(QFileInfo::exists(stateFile + ".bad"), standing == Standing::Damaged);
    }
    // Checked for each kind, refused or used, because the state path may lead to the system's own
    // device.
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

// The cases come from the shared list, so a kind added there is tested here without a change; it
// then needs an answer from isRefused as well.
INSTANTIATE_TEST_SUITE_P(Standings, SimStateFileKind,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

TEST(SimProgram, RefusedStateFileIsSaidInTheRunsLanguage)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "ru_RU.UTF-8");
    // These three outrank LANG. One inherited from the machine running the tests could turn the
    // message into another language.
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.remove("LANGUAGE");
    process.setProcessEnvironment(env);
    QTemporaryDir dir;
    const QString stateFile = dir.filePath("state.txt");
    ASSERT_TRUE(platform::testing::make(platform::testing::Standing::Device, stateFile, {}));
    process.start(METERSIM_PATH, {"--state", stateFile});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), BadUsage);
    // The whole output is compared, not just its beginning: a refused state file gets one line and
    // no usage text, unlike a wrong argument.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "metersim: " + stateFile +
                  " (ссылка на /dev/null) — символьное устройство, а не обычный файл; он "
                  "оставлен как есть\n");
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

TEST(SimProgram, WrongArgumentsExitWithUsage)
{
    QProcess process;
    // A number that parses well but is not among the supported speeds, so it is the check of the
    // value that fails.
    process.start(METERSIM_PATH, {"--speed", "14400"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("usage: metersim"));
}

// One language per run, chosen by the locale as the C library would choose it, whether or not
// the system has that locale generated: the message and the usage that follows it alike.
TEST(SimProgram, SpeaksTheLanguageOfTheLocale)
{
    // Each setting is written as NAME=value. An empty list leaves all four language variables
    // unset, which must give English.
    struct Row {
        QStringList environment;
        bool russian;
    };
    // The rows pin the order of precedence: LC_ALL beats LC_MESSAGES, which beats LANG. With
    // LANG=ru_RU.UTF-8 and LC_ALL=C.UTF-8, for example, the answer is English.
    const Row rows[] = {
        {{"LANG=C.UTF-8"}, false},
        {{}, false},
        {{"LANG=de_DE.UTF-8"}, false},
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LANG=ru_UA.UTF-8"}, true},
        {{"LANG=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, true},
        {{"LANG=C.UTF-8", "LC_ALL=ru_RU.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"}, false},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, false},
        // LANGUAGE as gettext reads it: ahead of the locale, but not of the C locale.
        {{"LANG=en_US.UTF-8", "LANGUAGE=ru"}, true},
        {{"LANG=ru_RU.UTF-8", "LANGUAGE=en"}, false},
        {{"LANG=C", "LANGUAGE=ru"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.environment.join(' ').toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Clears what the test run inherited, so that a row's settings are the only ones in force.
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(name);
        // Splits at the first equals sign: "LANG=ru_RU.UTF-8" becomes the name "LANG" and the
        // value "ru_RU.UTF-8".
        for (const QString& setting : row.environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(METERSIM_PATH, {"--speed", "14400"});
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const QString english = "metersim: --speed needs one of 300, 600, 1200, 2400, 4800, 9600, "
                                "19200, 38400, 57600, 115200\nusage: metersim [options]\n";
        const QString russian = "metersim: --speed ожидает одно из значений 300, 600, 1200, 2400, "
                                "4800, 9600, 19200, 38400, 57600, 115200\n"
                                "использование: metersim [параметры]\n";
        // Only the beginning is fixed word for word, so the list of options after it can change
        // without touching this test.
        EXPECT_TRUE(err.startsWith(row.russian ? russian : english)) << err.toStdString();
        // These words cover the rest of the text, where a part left untranslated would mix the two
        // languages.
        const QStringList otherLanguage =
            row.russian ? QStringList{"needs", "usage:", "Exit status"}
                        : QStringList{"ожидает", "параметры", "Код завершения"};
        for (const QString& word : otherLanguage)
            EXPECT_FALSE(err.contains(word)) << word.toStdString();
    }
}

TEST(SimProgram, VersionNamesTheProgram)
{
    QProcess process;
    process.start(METERSIM_PATH, {"--version"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("metersim "));
}

// A metersim run against a COM link it did not make leaves it exactly as it was and fails.
TEST(SimProgram, LinksItDidNotMakeAreLeftAlone)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir.path());
    const QString folder = dir.path() + "/vendril/dosdevices";
    // The folder has to exist beforehand, because QFile::link does not create missing parents.
    ASSERT_TRUE(QDir().mkpath(folder));

    // A running simulator on COM3, whose link a second one must not take.
    QProcess running;
    running.setProcessEnvironment(env);
    running.start(METERSIM_PATH, {"--com", "3"});
    // Waiting for both lines makes sure that the link exists before its target is read and before
    // a second process competes for it.
    ASSERT_EQ(announcement(running, 2).size(), 2) << running.readAllStandardError().toStdString();
    const QString runningTerminal = QFileInfo(folder + "/com3").symLinkTarget();

    struct Case {
        const char* name;
        QString target; // empty: the running simulator's link, made above
    };
    const Case cases[] = {
        {"dangling", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_gone-if00-port0"},
        {"by_id", dir.path() + "/by-id-adapter"},
        {"held", {}},
    };
    // This file makes "by_id" a link to something that exists, in contrast to the dangling case.
    QFile adapter(dir.path() + "/by-id-adapter");
    ASSERT_TRUE(adapter.open(QIODevice::WriteOnly));
    adapter.close();

    int com = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases get fresh ports, COM4 and COM5, with links planted by the test; the
        // held case goes back to COM3.
        const int n = c.target.isEmpty() ? 3 : com++;
        const QString link = folder + QString("/com%1").arg(n);
        if (!c.target.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.target, link));
        }
        const QString before = QFileInfo(link).symLinkTarget();

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(METERSIM_PATH, {"--com", QString::number(n)});
        // The second process has to give up by itself. Had it taken the link it would keep
        // serving, and this wait would fail. Exit code 2 sets this failure apart from the 1 of
        // wrong arguments.
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(second.exitCode(), 2);
        EXPECT_TRUE(second.readAllStandardError().contains("left as it is"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), before);
    }

    running.terminate();
    ASSERT_TRUE(running.waitForFinished(5000));
    // The first simulator still owns its link after the second one's attempt, so stopping it must
    // remove that link.
    EXPECT_FALSE(QFileInfo(folder + "/com3").isSymLink());
    EXPECT_FALSE(runningTerminal.isEmpty());
}

} // namespace
} // namespace sim
