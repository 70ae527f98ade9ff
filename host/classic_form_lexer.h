#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The lines of a classic form file, one at a time. Keywords are matched in any letter case, as
// the designer's own reader does; nothing here knows what a property means.
namespace host {

enum class ClassicLineKind {
    Blank,
    Begin,         // Begin Library.Class Name
    End,           // End
    BeginProperty, // BeginProperty Name [{GUID}]
    EndProperty,   // EndProperty
    Property,      // Name = value ['comment]
    Other,
};

struct ClassicLine {
    ClassicLineKind kind = ClassicLineKind::Other;
    QStringView className; // Begin
    QStringView name;      // Begin: the control; BeginProperty: the block; Property: the key
    QStringView value;     // Property: the value as written, without a comment or blanks
    // Property: where the value starts and ends in the untrimmed line, so a writer can put
    // another one in its place and keep the line's alignment and comment.
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

ClassicLine lexClassicLine(QStringView line);

// A value after "=": a quoted string (quotes doubled inside), a reference into the binary file
// beside the form ("file.frx":01A4, $"file.frx":0000), or a bare word such as a number, -1,
// &H8000000F&, ^O or {F5}.
struct ClassicValue {
    enum class Type { String, BinaryReference, Bare } type = Type::Bare;
    QString text;       // the string without quotes; the bare word; the reference's file
    quint32 offset = 0; // a reference's offset into its file
};

// Nothing, with a message, for a value that is none of these.
std::optional<ClassicValue> parseClassicValue(QStringView value, QString* error);

// A number as the designer writes it, with a decimal point or the decimal comma of the
// machine's locale ("8,25"); nothing for anything else or a number past 32 bits.
std::optional<double> classicNumber(QStringView value);

// A string as the classic syntax writes it: in quotes, a quote inside doubled.
QString classicQuoted(QStringView text);

// A name as the classic designer allows it: letters of any script, digits and "_", not starting
// with a digit.
bool isClassicName(QStringView s);

} // namespace host
