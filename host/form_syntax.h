#pragma once

#include "host/form_file.h"

#include <QStringView>

#include <optional>
#include <vector>

// What the readers and writers of the two syntaxes share. Internal to the form-file library.
namespace host {

// A name of the host's own syntax: ASCII letters, digits and "_", not starting with a digit.
bool isIdentifier(QStringView s);

// The readers' hot paths: plain ASCII, nearly every character of a form, is handled inline and
// anything else as Qt handles it.

// s.trimmed().
inline QStringView trimmedSpaces(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].isSpace())
        ++begin;
    while (end > begin && s[end - 1].isSpace())
        --end;
    return s.sliced(begin, end - begin);
}

// s.indexOf(c, from) for a line's worth of text.
inline qsizetype indexOfChar(QStringView s, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s[i] == c)
            return i;
    }
    return -1;
}

// s.compare(ascii, Qt::CaseInsensitive) == 0 for an ASCII `ascii`.
inline bool equalsIgnoringCase(QStringView s, QLatin1StringView ascii)
{
    if (s.size() != ascii.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80) // a letter that folds onto an ASCII one, such as the Kelvin sign
            return s.compare(ascii, Qt::CaseInsensitive) == 0;
        const char16_t a = char16_t(ascii[i].unicode());
        const char16_t lower = c | 0x20;
        if (c != a && !(lower == (a | 0x20) && lower >= u'a' && lower <= u'z'))
            return false;
    }
    return true;
}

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

// The same lines one at a time, for a reader that keeps none of them.
class LineWalker {
public:
    explicit LineWalker(QStringView text) : text_(text) {}
    // The next line; false after the last.
    bool next(SourceLine* line);

private:
    QStringView text_;
    qsizetype start_ = 0;
    int number_ = 0;
};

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
