#pragma once

#include "host/form_file.h"

#include <optional>

// Form files on disk.
namespace host {

// Reads and parses the file; a message naming the file and the fault otherwise.
std::optional<FormControl> loadFormFile(const QString& path, QString* error,
                                        const FormReadOptions& options = {});

// A form file as read: the form and the bytes it came from, which a later save keeps, and the
// reader's warnings, each naming the file and the line.
struct LoadedFormFile {
    FormControl form;
    QByteArray bytes;
    QStringList warnings;
    QByteArray textCodePage; // of its texts in the .frx: FormReadResult::textCodePage
};
std::optional<LoadedFormFile> loadFormFileWithText(const QString& path, QString* error,
                                                   const FormReadOptions& options = {});

// The bytes of a form file as read from disk (at most one byte over the size limit, enough to
// tell a file that is too large); nothing, with a message, when it cannot be read or is no
// regular file (a pipe is never opened).
std::optional<QByteArray> readFormBytes(const QString& path, QString* error);

enum class SaveOutcome { Unchanged, Saved, Failed };

// Writes what `form` changed into the file read as `original` (see updateFormFile), at once
// as saveFormFile does; a form that changes no byte leaves the file untouched.
SaveOutcome saveFormChanges(const QString& path, QByteArrayView original, const FormControl& form,
                            QString* error, const FormReadOptions& options = {});

// Replaces the file at once with these bytes: the old file stays whole until the new one is
// complete. A name that leads to a device, a pipe, a socket or a folder is refused and left as
// it is.
bool replaceFormFile(const QString& path, const QByteArray& bytes, QString* error);

// Replaces the file at once: the old file stays whole until the new one is complete.
bool saveFormFile(const QString& path, const FormControl& form, QString* error);

} // namespace host
