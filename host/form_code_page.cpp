#include "host/form_code_page.h"

#include "host/text_encoding.h"

namespace host {

namespace {

struct CharsetCodePage {
    int charset;
    const char* codePage;
};

constexpr CharsetCodePage kCharsets[] = {
    {128, "Shift_JIS"},    {129, "windows-949"},  {134, "GBK"},          {136, "Big5"},
    {161, "windows-1253"}, {162, "windows-1254"}, {163, "windows-1258"}, {177, "windows-1255"},
    {178, "windows-1256"}, {186, "windows-1257"}, {204, "windows-1251"}, {222, "windows-874"},
    {238, "windows-1250"},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The Charset a line "   Charset = 134" gives; -1 for any other line.
int charsetOfLine(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    constexpr char kKey[] = "charset";
    for (const char k : QByteArrayView(kKey)) {
        if (i >= line.size() || (line[i] | 0x20) != k)
            return -1;
        ++i;
    }
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (i >= line.size() || line[i] != '=')
        return -1;
    ++i;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    int value = 0;
    qsizetype digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 4; ++i, ++digits)
        value = value * 10 + (line[i] - '0');
    return digits > 0 && digits < 4 ? value : -1;
}

} // namespace

QByteArray codePageOfCharset(int charset)
{
    for (const CharsetCodePage& c : kCharsets) {
        if (c.charset == charset)
            return isKnownCodePage(c.codePage) ? QByteArray(c.codePage) : QByteArray();
    }
    return {};
}

CodePageChoice chooseCodePage(QByteArrayView bytes, QByteArrayView asked)
{
    if (!asked.isEmpty())
        return {asked.toByteArray(), -1};
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        if (line.startsWith("Attribute "))
            break; // the code section: its text is the program's, not the form's
        const int charset = charsetOfLine(line);
        if (const QByteArray name = codePageOfCharset(charset); !name.isEmpty())
            return {name, charset};
    }
    return {kDefaultCodePage, -1};
}

} // namespace host
