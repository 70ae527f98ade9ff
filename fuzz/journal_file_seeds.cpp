// Writes the seeds of the journal_file target into the folder given: a journal the store made,
// small pages keeping it small, and a copy of it for each damage the store's tests hold it to,
// named after the damage; and an empty file, which is a journal with nothing in it yet.
//   journal_file_seeds FOLDER
#include "journal/tests/damaged_journals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: journal_file_seeds FOLDER\n");
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    QTemporaryDir scratch;
    const QByteArray sound =
        journal::testing::soundJournal(scratch.filePath(QStringLiteral("journal.sqlite")), 12, 512);
    bool written = !sound.isEmpty() && folder.mkpath(QStringLiteral(".")) &&
                   write(folder, QStringLiteral("Sound"), sound) &&
                   write(folder, QStringLiteral("Empty"), {});
    for (const journal::testing::Damage& damage : journal::testing::damages())
        written = written && write(folder, QString::fromLatin1(damage.name), damage.apply(sound));
    if (!written) {
        std::fprintf(stderr, "journal_file_seeds: cannot write the seeds into %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    return 0;
}
