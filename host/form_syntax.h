#pragma once

#include "host/form_file.h"

#include <QStringView>

#include <optional>
#include <vector>

// What the readers and writers of the two syntaxes share. Internal to the form-file library.
namespace host {

// A name of the host's own syntax: ASCII letters, digits and "_", not starting with a digit.
bool isIdentifier(QStringView s);

// The kind that a Version 1 file names after "Begin".
std::optional<ControlKind> nativeKindFromKeyword(QStringView word);

// One line of a text, without its line break, numbered from 1.
struct SourceLine {
    int number = 0;
    QStringView text;
};

// The lines of the text, split at "\n" with a "\r" before it dropped, so CRLF and LF files read
// alike; a final line break ends the last line rather than starting an empty one.
std::vector<SourceLine> splitLines(QStringView text);

// The first word of a trimmed line and what follows it, trimmed.
struct SplitWord {
    QStringView word;
    QStringView rest;
};
SplitWord firstWord(QStringView line);

FormReadResult readNativeForm(QByteArrayView bytes);
FormReadResult readClassicForm(QByteArrayView bytes, const FormReadOptions& options);

// Whether the bytes start as a classic form file does: "VERSION" and a version number with a
// decimal point on the first line that is not blank.
bool looksClassic(QByteArrayView bytes);

} // namespace host
