#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The code page of a classic form file that is not UTF-8, when the user names none. The
// designer saved the file in the ANSI code page of its machine and wrote, in each Font block,
// the Charset of the script the font was chosen for: a form of a Chinese machine says 134, of
// a Russian one 204. The first Charset that names a code page tells the file's.
namespace host {

// The Windows code page of a font's Charset, as the converters name it; empty for a Charset that
// names none (ANSI, the default, symbols, OEM) or is unknown.
QByteArray codePageOfCharset(int charset);

struct CodePageChoice {
    QByteArray name;
    int charset = -1; // the Charset it came from; -1 when asked for, or the default
};

// asked when given; otherwise the code page of the first Charset of the file's Font blocks that
// names one; otherwise kDefaultCodePage. Reads the bytes as ASCII, which every such code page
// keeps, and stops at the code section.
CodePageChoice chooseCodePage(QByteArrayView bytes, QByteArrayView asked);

} // namespace host
