#include "host/classic_form_lexer.h"

#include "host/form_syntax.h"

#include <cmath>
#include <limits>

namespace host {

namespace {

template <qsizetype N> bool is(QStringView word, const char (&keyword)[N])
{
    return equalsIgnoringCase(word, QLatin1StringView(keyword, N - 1));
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

// A number of at most fifteen digits after an optional minus sign, with a decimal point or comma
// between two of them or none, as the general conversion reads it ("-0" is minus zero): nearly
// every number of a form. The digits and the power of ten they are divided by are exact in a
// double, so the quotient is the double nearest to the number, as the conversion's is.
std::optional<double> plainNumber(QStringView value)
{
    const bool negative = value.startsWith(u'-');
    const QStringView body = negative ? value.sliced(1) : value;
    const qsizetype size = body.size();
    const auto isDigit = [&](qsizetype i) { return body[i] >= u'0' && body[i] <= u'9'; };
    qint64 digits = 0;
    qsizetype i = 0;
    for (; i < size && isDigit(i); ++i)
        digits = digits * 10 + (body[i].unicode() - u'0');
    const qsizetype point = i;
    if (point == size) {
        if (size == 0 || size > 15)
            return std::nullopt;
        return negative ? -double(digits) : double(digits);
    }
    if (point == 0 || (body[point] != u'.' && body[point] != u',') || size > 16)
        return std::nullopt;
    for (i = point + 1; i < size && isDigit(i); ++i)
        digits = digits * 10 + (body[i].unicode() - u'0');
    if (i < size || i == point + 1)
        return std::nullopt;
    constexpr double kPowers[] = {1e1, 1e2, 1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const double n = double(digits) / kPowers[size - point - 2];
    return negative ? -n : n;
}

} // namespace

ClassicLine lexClassicLine(QStringView line)
{
    ClassicLine out;
    const QStringView trimmed = trimmedSpaces(line);
    if (trimmed.isEmpty()) {
        out.kind = ClassicLineKind::Blank;
        return out;
    }
    // The blanks before the first word hold no "=": the first is in the word or after it.
    const qsizetype lead = trimmed.data() - line.data();
    qsizetype eq = -1;
    qsizetype space = 0;
    for (; space < trimmed.size() && !trimmed[space].isSpace(); ++space) {
        if (eq < 0 && trimmed[space] == u'=')
            eq = lead + space;
    }
    const QStringView word = trimmed.first(space);
    // Only a keyword's line needs what follows its first word apart.
    const auto rest = [&] { return trimmedSpaces(trimmed.sliced(space)); };
    if (is(word, "Begin") && !rest().startsWith(u'=')) {
        const SplitWord second = firstWord(rest());
        out.kind = ClassicLineKind::Begin;
        out.className = second.word;
        out.name = second.rest;
        return out;
    }
    if (is(word, "BeginProperty") && !rest().startsWith(u'=')) {
        out.kind = ClassicLineKind::BeginProperty;
        out.name = firstWord(rest()).word;
        return out;
    }
    if (is(word, "EndProperty") && rest().isEmpty()) {
        out.kind = ClassicLineKind::EndProperty;
        return out;
    }
    if (is(word, "End") && rest().isEmpty()) {
        out.kind = ClassicLineKind::End;
        return out;
    }
    if (eq < 0)
        eq = indexOfChar(line, u'=', lead + space);
    if (eq < 0)
        return out;
    out.name = trimmedSpaces(line.sliced(lead, eq - lead));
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
        const qsizetype quote = indexOfChar(line, u'\'', start);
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
        const QStringView inner = body.mid(1, close - 2);
        out.text = inner.toString();
        if (indexOfChar(inner, u'"') >= 0)
            out.text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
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
    if (const auto plain = plainNumber(value)) {
        if (std::abs(*plain) > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return plain;
    }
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
