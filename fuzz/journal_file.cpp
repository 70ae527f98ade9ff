// The journal's file as a program finds it in the journal's place, whatever its bytes: the store
// lists what it can, then keeps a record, moving a file it cannot use aside first. A file moved
// aside holds the bytes found, and a record kept is there to be read back.
// Each input is a file that SQLite syncs: with TMPDIR on a memory file system (/dev/shm) the
// fuzzer runs about ten times as many.
#include "journal/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr char kCommand[] = "fuzz-record";

// The folder the journal is put in, emptied before each input. Qt SQL loads its SQLite driver
// as a plugin, which wants an application object; both live as long as the process.
QDir emptiedFolder()
{
    static int argc = 1;
    static char name[] = "journal_file";
    static char* argv[] = {name, nullptr};
    static const auto* app = new QCoreApplication(argc, argv);
    static const auto* folder = new QTemporaryDir;
    Q_UNUSED(app);
    QDir dir(folder->path());
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(file);
    return dir;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

journal::Record record()
{
    journal::Record r;
    r.time = QDateTime::currentDateTime();
    r.program = QStringLiteral("journal_file");
    r.port = QStringLiteral("COM1");
    r.command = QLatin1String(kCommand);
    r.outcome = QStringLiteral("ok");
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QDir dir = emptiedFolder();
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }

    journal::Store store(path);
    store.find({});
    const auto kept = store.append(record());
    if (!kept.ok())
        return 0;
    if (!store.movedAside().isEmpty() && contents(store.movedAside()) != bytes)
        std::abort();
    journal::Filter ours;
    ours.command = QLatin1String(kCommand);
    const auto found = store.find(ours);
    if (!found.ok() ||
        std::none_of(found.value->begin(), found.value->end(),
                     [&kept](const journal::StoredRecord& r) { return r.id == *kept.value; }))
        std::abort();
    return 0;
}
