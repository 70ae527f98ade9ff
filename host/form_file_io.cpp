#include "host/form_file_io.h"

#include "host/form_file_update.h"
#include "platform/file_kind.h"

#include <QFile>
#include <QSaveFile>

namespace host {

bool replaceFormFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // The saved file replaces what the name leads to: through a link to /dev/null, the device.
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty()) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, refusal);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> readFormBytes(const QString& path, QString* error)
{
    // A pipe would block the read.
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty()) {
        *error = refusal;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte over the limit is enough to tell a file that is too large.
    return file.read(kMaxFormFileBytes + 1);
}

std::optional<LoadedFormFile> loadFormFileWithText(const QString& path, QString* error,
                                                   const FormReadOptions& options)
{
    std::optional<QByteArray> bytes = readFormBytes(path, error);
    if (!bytes)
        return std::nullopt;
    FormReadResult result = readFormFile(*bytes, options);
    if (!result.ok) {
        *error = QStringLiteral("%1: %2").arg(path, result.error);
        return std::nullopt;
    }
    QStringList warnings;
    for (const QString& w : std::as_const(result.warnings))
        warnings.append(QStringLiteral("%1: %2").arg(path, w));
    return LoadedFormFile{std::move(result.form), std::move(*bytes), std::move(warnings),
                          std::move(result.textCodePage)};
}

std::optional<FormControl> loadFormFile(const QString& path, QString* error,
                                        const FormReadOptions& options)
{
    std::optional<LoadedFormFile> loaded = loadFormFileWithText(path, error, options);
    if (!loaded)
        return std::nullopt;
    return std::move(loaded->form);
}

bool saveFormFile(const QString& path, const FormControl& form, QString* error)
{
    const FormWriteResult written = writeFormFile(form);
    if (!written.ok) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, written.error);
        return false;
    }
    return replaceFormFile(path, written.bytes, error);
}

SaveOutcome saveFormChanges(const QString& path, QByteArrayView original, const FormControl& form,
                            QString* error, const FormReadOptions& options)
{
    const FormWriteResult updated = updateFormFile(original, form, options);
    if (!updated.ok) {
        *error = QStringLiteral("%1 not saved: %2").arg(path, updated.error);
        return SaveOutcome::Failed;
    }
    if (updated.bytes == original)
        return SaveOutcome::Unchanged;
    return replaceFormFile(path, updated.bytes, error) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

} // namespace host
