// Library files that must be refused before the system loader maps them: a copy of the
// library cut short (the loader maps pages past its end and the host dies of a bus error on
// the first touch), files that are no shared object of this machine, and no files at all.
#include "host/shared_object_check.h"

#include "tenbrace/registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <ostream>

namespace {

QByteArray libraryBytes()
{
    QFile file(TENBRACE_LIBRARY);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FileCase {
    const char* name;
    std::function<bool(const QString& path)> make; // false when the case cannot be set up
    const char* problem;                           // a phrase of the reason; null: accepted
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class LibraryFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LibraryFile, IsCheckedBeforeTheLoaderSeesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("libtenbrace.so");
    ASSERT_TRUE(GetParam().make(path));
    const QString problem = host::sharedObjectProblem(path);
    if (!GetParam().problem)
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    else
        EXPECT_TRUE(problem.contains(QLatin1String(GetParam().problem))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, LibraryFile,
    ::testing::Values(
        FileCase{"WholeLibrary", [](const QString& p) { return writeFile(p, libraryBytes()); },
                 nullptr},
        FileCase{"First1KiB",
                 [](const QString& p) { return writeFile(p, libraryBytes().left(1024)); },
                 "cut short"},
        FileCase{"First64KiB",
                 [](const QString& p) { return writeFile(p, libraryBytes().left(65536)); },
                 "cut short"},
        FileCase{"HeaderOnly",
                 [](const QString& p) { return writeFile(p, libraryBytes().left(64)); },
                 "the program header table"},
        FileCase{"Empty", [](const QString& p) { return writeFile(p, {}); }, "too short"},
        FileCase{"Text", [](const QString& p) { return writeFile(p, QByteArray(200, 'x')); },
                 "not an ELF file"},
        FileCase{"Folder", [](const QString& p) { return QDir().mkdir(p); }, "not a regular file"},
        // Opening a pipe for reading would wait for a writer; it is refused unread.
        FileCase{
            "Pipe",
            [](const QString& p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
            "not a regular file"},
        FileCase{"Missing", [](const QString&) { return true; }, "cannot be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeaderPatch {
    const char* name;
    std::size_t offset;
    std::uint8_t value;
    const char* problem;
};

void PrintTo(const HeaderPatch& c, std::ostream* os)
{
    *os << c.name;
}

class LibraryHeader : public ::testing::TestWithParam<HeaderPatch> {};

TEST_P(LibraryHeader, NamesWhatIsWrong)
{
    QByteArray bytes = libraryBytes();
    ASSERT_GT(bytes.size(), 4096);
    const HeaderPatch& c = GetParam();
    bytes[qsizetype(c.offset)] = char(c.value);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const QString problem = host::elfImageProblem(buffer, bytes.size());
    EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Patches, LibraryHeader,
    ::testing::Values(
        HeaderPatch{"OtherClass", EI_CLASS, ELFCLASS32, "-bit ELF file"},
        HeaderPatch{"OtherByteOrder", EI_DATA, ELFDATA2MSB, "byte order"},
        HeaderPatch{"Executable", offsetof(Elf64_Ehdr, e_type), ET_EXEC, "not a shared object"},
        HeaderPatch{"OtherMachine", offsetof(Elf64_Ehdr, e_machine), EM_SPARC, "another machine"},
        HeaderPatch{"WrongEntrySize", offsetof(Elf64_Ehdr, e_phentsize), 40, "malformed"},
        // The program header table moved far past the end of the file.
        HeaderPatch{"TableOffsetPastTheEnd", offsetof(Elf64_Ehdr, e_phoff) + 5, 0x7f,
                    "the program header table"}),
    [](const auto& info) { return std::string(info.param.name); });

// formhost run with the registry naming a library cut short: a message that names the file
// and what is wrong, a normal exit, and the registry as it was.
TEST(HostileLibrary, RunRefusesATruncatedLibraryAndLeavesTheRegistry)
{
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const auto formhost = [&env](const QStringList& args, QString* err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(FORMHOST, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString err;
    ASSERT_EQ(formhost({"register", TENBRACE_LIBRARY}, &err), 0) << err.toStdString();

    const QString cut = data.filePath("libtenbrace-cut.so");
    for (const int size : {1024, 65536}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeFile(cut, libraryBytes().left(size)));
        const QString registryFile = data.filePath("tenbrace/registry.reg");
        QString why;
        auto reg = tenbrace::registry::loadRegistry(registryFile, &why);
        ASSERT_TRUE(reg) << why.toStdString();
        for (const auto& key : reg->keys()) {
            if (key.path.endsWith(QLatin1String("\\InprocServer32"), Qt::CaseInsensitive))
                reg->setValue(key.path, QString(), cut);
        }
        ASSERT_TRUE(tenbrace::registry::saveRegistry(*reg, registryFile, &why));
        QFile before(registryFile);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray registryBefore = before.readAll();

        EXPECT_EQ(formhost({"run", DEMO_FORM, "--dump"}, &err), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(cut) && err.contains("cut short")) << err.toStdString();
        QFile after(registryFile);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), registryBefore);
    }
}

} // namespace
