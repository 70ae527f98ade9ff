#include "host/design_notices.h"

#include "host/text_encoding.h"

#include <algorithm>

namespace host {

namespace {

// The border styles of a form that its user cannot drag to another size.
struct FixedBorder {
    int style;
    const char* name;
};
constexpr FixedBorder kFixedBorders[] = {
    {0, "None"}, {1, "Fixed Single"}, {3, "Fixed Dialog"}, {4, "Fixed ToolWindow"}};

bool isClass(const FormControl& form, QStringView className)
{
    return form.className.compare(className, Qt::CaseInsensitive) == 0;
}

bool hasBareLineFeed(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return true;
    }
    return false;
}

// Plain ASCII reads the same in every code page; only other characters or a byte order mark
// make a UTF-8 file one that the designer misreads.
bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const auto decoded = decodeText(bytes, kDefaultCodePage);
    if (!decoded || !decoded->encoding.isUtf8())
        return false;
    return decoded->encoding.byteOrderMark ||
           std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

} // namespace

QList<DesignNotice> designNotices(QByteArrayView bytes, const FormReadResult& read, bool adding,
                                  QByteArrayView codePage)
{
    QList<DesignNotice> notices;
    if (!read.ok || read.syntax != FormSyntax::Classic)
        return notices;
    const FormControl& form = read.form;
    const std::vector<const FormControl*> controls = allControls(form);
    const bool anchored = adding || std::any_of(controls.begin(), controls.end(), [](auto* c) {
                              return c->kind == ControlKind::Anchorel;
                          });
    if (anchored && isClass(form, u"VB.Form")) {
        bool ok = false;
        const int style = form.properties.value(QStringLiteral("borderstyle")).toInt(&ok);
        for (const FixedBorder& b : kFixedBorders) {
            if (ok && b.style == style)
                notices.append(
                    {QStringLiteral("%1 has BorderStyle %2 (%3): its user cannot resize it, so "
                                    "an Anchorel on it never moves or stretches anything")
                         .arg(form.name)
                         .arg(style)
                         .arg(QLatin1String(b.name)),
                     DesignOffer::Sizable});
        }
    }
    if (adding && isClass(form, u"VB.MDIForm"))
        notices.append(
            {QStringLiteral("%1 is an MDI form: its child forms are no controls of it and "
                            "its picture boxes follow their Align, so an Anchorel bound "
                            "to it has nothing of its own to lay out; put the controls "
                            "in a picture box and set the Anchorel's BindTo to it")
                 .arg(form.name)});
    if (hasBareLineFeed(bytes))
        notices.append({QStringLiteral("the file's lines end in LF alone, which the classic "
                                       "designer does not take for line breaks (--crlf saves "
                                       "them as CRLF)"),
                        DesignOffer::CrlfLineBreaks});
    if (isUtf8BeyondAscii(bytes))
        notices.append(
            {QStringLiteral("the file is UTF-8, which the classic designer reads as its machine's "
                            "code page (--codepage NAME saves it in one; %1 now)")
                 .arg(QString::fromLatin1(codePage.toByteArray())),
             DesignOffer::CodePage});
    return notices;
}

QString offerText(DesignOffer offer, QByteArrayView codePage)
{
    switch (offer) {
    case DesignOffer::None:
        return QString();
    case DesignOffer::Sizable:
        return QStringLiteral("Make the form sizable (BorderStyle 2) when saving");
    case DesignOffer::CrlfLineBreaks:
        return QStringLiteral("Save with CRLF line breaks");
    case DesignOffer::CodePage:
        return QStringLiteral("Save in the code page %1")
            .arg(QString::fromLatin1(codePage.toByteArray()));
    }
    return QString();
}

} // namespace host
