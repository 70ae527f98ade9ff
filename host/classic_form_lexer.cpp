#include "host/classic_form_lexer.h"

#include "host/form_syntax.h"

#include <cmath>
#include <limits>

namespace host {

namespace {

bool is(QStringView word, const char* keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

qsizetype skipSpaces(QStringView s, qsizetype i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
    return i;
}

// The end of a quoted string that starts at `start`, just past its closing quote; -1 when it
// does not close.
qsizetype quotedEnd(QStringView s, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < s.size()) {
        if (s[i] == u'"') {
            if (i + 1 < s.size() && s[i + 1] == u'"') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

} // namespace

ClassicLine lexClassicLine(QStringView line)
{
    ClassicLine out;
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
        out.kind = ClassicLineKind::Blank;
        return out;
    }
    const SplitWord first = firstWord(trimmed);
    if (is(first.word, "Begin") && !first.rest.startsWith(u'=')) {
        const SplitWord second = firstWord(first.rest);
        out.kind = ClassicLineKind::Begin;
        out.className = second.word;
        out.name = second.rest;
        return out;
    }
    if (is(first.word, "BeginProperty") && !first.rest.startsWith(u'=')) {
        out.kind = ClassicLineKind::BeginProperty;
        out.name = firstWord(first.rest).word;
        return out;
    }
    if (is(first.word, "EndProperty") && first.rest.isEmpty()) {
        out.kind = ClassicLineKind::EndProperty;
        return out;
    }
    if (is(first.word, "End") && first.rest.isEmpty()) {
        out.kind = ClassicLineKind::End;
        return out;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return out;
    out.name = line.left(eq).trimmed();
    const qsizetype start = skipSpaces(line, eq + 1);
    qsizetype end = start;
    // A string or a reference runs to its closing quote (and offset); a bare word up to a
    // comment. Blanks before the comment are the line's alignment, not the value's.
    qsizetype scan = start;
    if (scan < line.size() && line[scan] == u'$')
        ++scan;
    if (scan < line.size() && line[scan] == u'"') {
        const qsizetype close = quotedEnd(line, scan);
        end = close < 0 ? line.size() : close;
        if (close >= 0 && end < line.size() && line[end] == u':') {
            while (end < line.size() && !line[end].isSpace() && line[end] != u'\'')
                ++end;
        }
    } else {
        const qsizetype quote = line.indexOf(u'\'', start);
        end = quote < 0 ? line.size() : quote;
        while (end > start && line[end - 1].isSpace())
            --end;
    }
    out.kind = ClassicLineKind::Property;
    out.valueStart = start;
    out.valueEnd = end;
    out.value = line.mid(start, end - start);
    return out;
}

std::optional<ClassicValue> parseClassicValue(QStringView value, QString* error)
{
    ClassicValue out;
    const bool dollar = value.startsWith(u'$');
    const QStringView body = dollar ? value.mid(1) : value;
    if (body.startsWith(u'"')) {
        const qsizetype close = quotedEnd(body, 0);
        if (close < 0) {
            *error = QStringLiteral("unterminated string");
            return std::nullopt;
        }
        out.text =
            body.mid(1, close - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const QStringView after = body.mid(close);
        if (after.isEmpty() && !dollar) {
            out.type = ClassicValue::Type::String;
            return out;
        }
        bool ok = false;
        const uint offset = after.startsWith(u':') ? after.mid(1).toUInt(&ok, 16) : 0;
        if (!ok || after.size() > 9) {
            *error = dollar || after.startsWith(u':')
                         ? QStringLiteral("malformed reference \"%1\"").arg(value.left(60))
                         : QStringLiteral("text after the closing quote");
            return std::nullopt;
        }
        out.type = ClassicValue::Type::BinaryReference;
        out.offset = offset;
        return out;
    }
    if (value.isEmpty()) {
        *error = QStringLiteral("a property without a value");
        return std::nullopt;
    }
    out.text = value.toString();
    return out;
}

std::optional<double> classicNumber(QStringView value)
{
    if (value.isEmpty() || value.size() > 40)
        return std::nullopt;
    QString text = value.toString();
    text.replace(u',', u'.');
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+' &&
            c != u'E' && c != u'e')
            return std::nullopt;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return number;
}

QString classicQuoted(QStringView text)
{
    QString out = text.toString();
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

bool isClassicName(QStringView s)
{
    if (s.isEmpty() || s.size() > 255)
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool letter = c.isLetter() || c == u'_';
        const bool digit = c.isDigit();
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

} // namespace host
