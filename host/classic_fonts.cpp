#include "host/classic_fonts.h"

namespace host {

namespace {

struct FaceMap {
    const char16_t* classic;
    const char16_t* free;
};

// Liberation's faces share Arial's, Times New Roman's and Courier New's metrics; the other
// sans serif faces are no narrower than Arial at the sizes forms use, so their captions fit.
constexpr FaceMap kFaces[] = {
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"MS Shell Dlg", u"Liberation Sans"},
    {u"MS Shell Dlg 2", u"Liberation Sans"},
    {u"Arial", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"},
    {u"Tahoma", u"Liberation Sans"},
    {u"Verdana", u"Liberation Sans"},
    {u"Segoe UI", u"Liberation Sans"},
    {u"System", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Times", u"Liberation Serif"},
    {u"MS Serif", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},
    {u"Fixedsys", u"Liberation Mono"},
    {u"Terminal", u"Liberation Mono"},
    {u"Lucida Console", u"Liberation Mono"},
};

// The faces with the script of each CJK Charset: Noto's for the language where installed, and
// WenQuanYi's, which has them all and is what the package recommends.
QStringList cjkFamilies(int charset)
{
    QString noto;
    switch (charset) {
    case 128:
        noto = QStringLiteral("Noto Sans CJK JP");
        break;
    case 129:
    case 130:
        noto = QStringLiteral("Noto Sans CJK KR");
        break;
    case 134:
        noto = QStringLiteral("Noto Sans CJK SC");
        break;
    case 136:
        noto = QStringLiteral("Noto Sans CJK TC");
        break;
    default:
        return {};
    }
    return {noto, QStringLiteral("WenQuanYi Micro Hei")};
}

} // namespace

QStringList classicFontFamilies(QStringView face, int charset)
{
    QStringList families = cjkFamilies(charset);
    const QStringView trimmed = face.trimmed();
    for (const FaceMap& f : kFaces) {
        if (trimmed.compare(QStringView(f.classic), Qt::CaseInsensitive) == 0) {
            families.append(QString::fromUtf16(f.free));
            break;
        }
    }
    if (!trimmed.isEmpty())
        families.append(trimmed.toString());
    // A face of no known metrics, and no CJK Charset: the sans serif face of Arial's metrics
    // rather than whatever fontconfig would take.
    if (families.size() < 2 && !families.contains(u"Liberation Sans"))
        families.append(QStringLiteral("Liberation Sans"));
    return families;
}

} // namespace host
