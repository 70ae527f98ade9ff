#pragma once

#include "host/form_file.h"

#include <optional>

// Form files on disk.
namespace host {

// Reads and parses the file; a message naming the file and the fault otherwise.
std::optional<FormControl> loadFormFile(const QString& path, QString* error);

// Replaces the file at once: the old file stays whole until the new one is complete.
bool saveFormFile(const QString& path, const FormControl& form, QString* error);

} // namespace host
