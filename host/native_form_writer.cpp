/*
 * Turns a form tree into the bytes of a form file. writeFormFile() starts the text with the
 * version line and has a Writer walk the tree depth first, each control becoming a Begin/End block
 * with its properties and then its children inside. The finished bytes are parsed again and
 * compared with the input before they are handed out, so a failure yields an error message and no
 * bytes.
 */
#include "host/form_syntax.h"

#include <QSet>

namespace host {

namespace {

QString quoted(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Other control characters would break the line structure or be invisible.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// error is set only when write() returns false; out then holds a half-written tree and must be
// dropped, as writeFormFile() does.
class Writer {
public:
    bool write(const FormControl& c, int depth);
    QString out;
    QString error;

private:
    void line(int depth, const QString& text) { out += QString(depth * 3, u' ') + text + u'\n'; }
    void number(int depth, const char* key, qint32 v)
    {
        line(depth, QStringLiteral("%1 = %2").arg(QLatin1String(key)).arg(v));
    }
};

bool Writer::write(const FormControl& c, int depth)
{
    // The name goes out unquoted after the kind keyword, so only an identifier will do; the
    // message cuts it to 60 characters.
    if (!isIdentifier(c.name)) {
        error = QStringLiteral("\"%1\" is not a valid control name").arg(c.name.left(60));
        return false;
    }
    line(depth, QStringLiteral("Begin %1 %2").arg(kindKeyword(c.kind), c.name));
    const int in = depth + 1;
    if (c.kind == ControlKind::Form) {
        if (!c.caption.isEmpty())
            line(in, QStringLiteral("Caption = ") + quoted(c.caption));
        number(in, "ClientLeft", c.left);
        number(in, "ClientTop", c.top);
        number(in, "ClientWidth", c.width);
        number(in, "ClientHeight", c.height);
    } else {
        // A caption on other kinds, or text on anything but a text box, is left out without an
        // error here.
        if (!c.caption.isEmpty() &&
            (c.kind == ControlKind::CommandButton || c.kind == ControlKind::Label))
            line(in, QStringLiteral("Caption = ") + quoted(c.caption));
        if (!c.text.isEmpty() && c.kind == ControlKind::TextBox)
            line(in, QStringLiteral("Text = ") + quoted(c.text));
        number(in, "Left", c.left);
        number(in, "Top", c.top);
        number(in, "Width", c.width);
        number(in, "Height", c.height);
        if (c.kind == ControlKind::ListBox) {
            for (const QString& item : c.items)
                line(in, QStringLiteral("Item = ") + quoted(item));
        }
    }
    if (c.kind == ControlKind::Anchorel) {
        if (!c.bindTo.isEmpty())
            line(in, QStringLiteral("BindTo = ") + c.bindTo);
        // PropertyBag finds entries by nameKey() too, so two names with one key would be one entry
        // to it. Names claimed by isHostKeyOfAnchorel() are refused as well, since the bag shares
        // its block with the host's own lines.
        QSet<QString> seen;
        for (const BagEntry& e : c.bag) {
            const QString folded = nameKey(e.name);
            if (!isIdentifier(e.name) || isHostKeyOfAnchorel(e.name) || seen.contains(folded)) {
                error = QStringLiteral("%1: the property bag entry \"%2\" cannot be stored")
                            .arg(c.name, e.name.left(60));
                return false;
            }
            seen.insert(folded);
            line(in, e.name + QStringLiteral(" = ") + bagValueText(e.value));
        }
    }
    for (const FormControl& child : c.children) {
        if (!write(child, in))
            return false;
    }
    line(depth, QStringLiteral("End"));
    return true;
}

} // namespace

QString bagValueText(const BagValue& value)
{
    // The quotes keep the types apart in the file: the text 12 is written as "12", the number 12
    // bare.
    if (const auto* text = std::get_if<QString>(&value))
        return quoted(*text);
    return QString::number(std::get<qint32>(value));
}

FormWriteResult writeFormFile(const FormControl& form)
{
    FormWriteResult result;
    Writer w;
    w.out = QStringLiteral("Version 1\n");
    if (form.kind != ControlKind::Form) {
        result.error = QStringLiteral("only a form can be written as a form file");
        return result;
    }
    if (!w.write(form, 0)) {
        result.error = w.error;
        return result;
    }
    QByteArray bytes = w.out.toUtf8();
    // What cannot be read back must not replace a good file on disk.
    const FormReadResult check = readFormFile(bytes);
    if (!check.ok) {
        result.error = check.error;
        return result;
    }
    // A successful parse alone would miss a value that was skipped in writing or altered in
    // reading.
    if (!(check.form == form)) {
        result.error = QStringLiteral("the form would not read back unchanged");
        return result;
    }
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace host
