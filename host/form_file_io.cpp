#include "host/form_file_io.h"

#include <QFile>
#include <QSaveFile>

namespace host {

std::optional<FormControl> loadFormFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte over the limit is enough to tell a file that is too large.
    const QByteArray bytes = file.read(kMaxFormFileBytes + 1);
    const FormReadResult result = readFormFile(bytes);
    if (!result.ok) {
        *error = QStringLiteral("%1: %2").arg(path, result.error);
        return std::nullopt;
    }
    return result.form;
}

bool saveFormFile(const QString& path, const FormControl& form, QString* error)
{
    const FormWriteResult written = writeFormFile(form);
    if (!written.ok) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, written.error);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(written.bytes) != written.bytes.size() ||
        !file.commit()) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace host
