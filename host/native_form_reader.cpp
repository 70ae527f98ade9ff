/*
 * Parses the text of a form file into a tree of FormControl and gives up at the first fault with a
 * message. read() checks and decodes the bytes, then passes each trimmed line to handleLine(),
 * which sends it on as a block's start, its end or a property. Blocks not yet ended sit on a
 * stack: a property goes to the top one, and End moves that one into its parent or, for the
 * outermost, makes it the result. Bindings are checked last, since a control may bind to one
 * further down the file.
 */
#include "host/form_syntax.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace host {

namespace {

// A value as written after "=": a quoted string, an integer or a bare name.
struct Value {
    // Text was quoted and Word was bare; both fill `text`, so only the type tells them apart.
    enum class Type { Text, Number, Word } type = Type::Text;
    QString text;
    // Wider than the 32-bit range it is held to, so that one digit too many shows as a larger
    // number instead of overflowing.
    qint64 number = 0;
};

// Parses a value; on failure returns nullopt and sets error.
std::optional<Value> parseValue(QStringView s, QString& error)
{
    Value v;
    if (s.startsWith(u'"')) {
        v.type = Value::Type::Text;
        qsizetype i = 1;
        bool closed = false;
        while (i < s.size()) {
            const QChar c = s[i++];
            if (c == u'"') {
                closed = true;
                break;
            }
            if (c != u'\\') {
                v.text.append(c);
                continue;
            }
            // A backslash as the last character leaves `closed` false, so it is reported as an
            // unterminated string.
            if (i >= s.size())
                break;
            const QChar e = s[i++];
            switch (e.unicode()) {
            case u'\\':
                v.text.append(u'\\');
                break;
            case u'"':
                v.text.append(u'"');
                break;
            case u'n':
                v.text.append(u'\n');
                break;
            case u'r':
                v.text.append(u'\r');
                break;
            case u't':
                v.text.append(u'\t');
                break;
            case u'u': {
                bool ok = false;
                const uint code = i + 4 <= s.size() ? s.mid(i, 4).toUInt(&ok, 16) : 0;
                if (!ok) {
                    error = QStringLiteral("\\u needs four hex digits");
                    return std::nullopt;
                }
                v.text.append(QChar(char16_t(code)));
                i += 4;
                break;
            }
            default:
                error = QStringLiteral("unknown escape \\%1").arg(e);
                return std::nullopt;
            }
        }
        if (!closed) {
            error = QStringLiteral("unterminated string");
            return std::nullopt;
        }
        if (i != s.size()) {
            error = QStringLiteral("text after the closing quote");
            return std::nullopt;
        }
        return v;
    }
    const bool negative = s.startsWith(u'-');
    const QStringView digits = negative ? s.mid(1) : s;
    // A minus without a digit after it is not taken as a number and falls through to the checks
    // below. isDigit() also accepts digits of other scripts, which the loop then refuses as
    // malformed.
    if (!digits.isEmpty() && digits[0].isDigit()) {
        v.type = Value::Type::Number;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9') {
                error = QStringLiteral("malformed number \"%1\"").arg(s.left(40));
                return std::nullopt;
            }
            v.number = v.number * 10 + (c.unicode() - u'0');
            // One more than the largest qint32 passes here because the sign is not applied yet:
            // -2147483648 needs the digits 2147483648. Testing after each digit keeps the sum far
            // from the qint64 limit, however long the number is.
            if (v.number > std::numeric_limits<qint32>::max() + qint64(1)) {
                error = QStringLiteral("number out of range");
                return std::nullopt;
            }
        }
        if (negative)
            v.number = -v.number;
        // Without a minus, 2147483648 got through the loop and is refused here.
        if (v.number > std::numeric_limits<qint32>::max()) {
            error = QStringLiteral("number out of range");
            return std::nullopt;
        }
        return v;
    }
    if (isIdentifier(s)) {
        v.type = Value::Type::Word;
        v.text = s.toString();
        return v;
    }
    error = QStringLiteral("malformed value \"%1\"").arg(s.left(40));
    return std::nullopt;
}

class Reader {
public:
    FormReadResult read(QByteArrayView bytes);

private:
    bool fail(const QString& message)
    {
        // Returning false lets a handler report and stop in one statement. The message is put in
        // last, so a "%1" in text quoted from the file is not taken for a place marker.
        error_ = lineNo_ > 0 ? QStringLiteral("line %1: %2").arg(lineNo_).arg(message) : message;
        return false;
    }
    bool handleLine(QStringView line);
    bool handleBegin(QStringView rest);
    bool handleEnd();
    bool handleProperty(QStringView key, QStringView valueText);
    bool setGeometry(qint32& field, const Value& v, bool size);
    bool setText(QString& field, const Value& v);
    bool checkBindings(const FormControl& form);

    // The blocks begun but not ended, outermost first. keysSeen_ grows and shrinks in step, with
    // one set of property keys for each open block.
    std::vector<FormControl> open_;
    std::vector<QSet<QString>> keysSeen_;
    // Set by the End of the outermost block; after that only blank lines and comments are
    // accepted.
    std::optional<FormControl> done_;
    // The keys of all names so far, the form's included: a name is unique in the whole form, not
    // just in its container.
    QSet<QString> names_;
    // The line of each Anchorel's BindTo, by the Anchorel's name key, for the messages of
    // the check that runs once every name is known.
    QHash<QString, int> bindToLines_;
    QHash<QString, int> lines_;
    int controls_ = 0;
    // Stays 0 until the first line is read, so faults found in the bytes as a whole carry no line
    // number.
    int lineNo_ = 0;
    bool versionSeen_ = false;
    QString error_;
};

FormReadResult Reader::read(QByteArrayView bytes)
{
    FormReadResult result;
    auto bail = [&] {
        result.error = error_;
        return result;
    };
    if (const QString fault = formBytesFault(bytes); !fault.isEmpty()) {
        fail(fault);
        return bail();
    }
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would keep it and wait for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        fail(QStringLiteral("the file is not UTF-8 text"));
        return bail();
    }

    qsizetype start = 0;
    // With <=, the text after a final line break counts as one more, empty line, and so does an
    // empty file. A last line without a break sets end to the size, which puts start past it and
    // ends the loop.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        ++lineNo_;
        QStringView line = QStringView(text).mid(start, end - start);
        if (line.size() > kMaxLineChars) {
            fail(QStringLiteral("the line is longer than %1 characters").arg(kMaxLineChars));
            return bail();
        }
        // Trimming removes the indentation and the carriage return of a CRLF line end. The length
        // was tested before it, so blanks count towards the limit.
        if (!handleLine(line.trimmed()))
            return bail();
        start = end + 1;
    }
    // Names the innermost open block; the line number is that of the file's last line.
    if (!open_.empty()) {
        fail(QStringLiteral("the block \"%1\" has no End").arg(open_.back().name));
        return bail();
    }
    if (!done_) {
        fail(QStringLiteral("the file holds no form"));
        return bail();
    }
    if (!checkBindings(*done_))
        return bail();
    result.ok = true;
    result.form = std::move(*done_);
    result.lines = std::move(lines_);
    return result;
}

bool Reader::handleLine(QStringView line)
{
    if (line.isEmpty() || line.startsWith(u'\''))
        return true;
    const qsizetype space = line.indexOf(u' ');
    const QStringView word = space < 0 ? line : line.left(space);
    const QStringView rest = space < 0 ? QStringView() : line.mid(space + 1).trimmed();

    // The test for "=" lets a property called Version through to handleProperty(). The version
    // line may be left out, but it can come only once and before the first Begin.
    if (word.compare(u"Version", Qt::CaseInsensitive) == 0 && !line.contains(u'=')) {
        if (versionSeen_ || !open_.empty() || done_)
            return fail(QStringLiteral("Version must be the first line"));
        versionSeen_ = true;
        if (rest != u"1")
            return fail(QStringLiteral("unsupported form file version \"%1\"").arg(rest.left(20)));
        return true;
    }
    if (word.compare(u"Begin", Qt::CaseInsensitive) == 0)
        return handleBegin(rest);
    // Only a bare End closes a block; "End = 1" goes on as a property.
    if (word.compare(u"End", Qt::CaseInsensitive) == 0 && rest.isEmpty())
        return handleEnd();

    // Splits at the first "=", so the value may hold others, as in Caption = "a=b".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return fail(QStringLiteral("expected Begin, End or Name = value"));
    if (open_.empty())
        return fail(QStringLiteral("a property outside any block"));
    return handleProperty(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
}

bool Reader::handleBegin(QStringView rest)
{
    const qsizetype space = rest.indexOf(u' ');
    if (space < 0)
        return fail(QStringLiteral("Begin needs a kind and a name"));
    const QString keyword = rest.left(space).toString();
    const QStringView name = rest.mid(space + 1).trimmed();
    const auto kind = nativeKindFromKeyword(keyword);
    if (!kind)
        return fail(QStringLiteral("unknown control kind \"%1\"").arg(keyword.left(60)));
    if (!isIdentifier(name))
        return fail(QStringLiteral("\"%1\" is not a valid control name").arg(name.left(60)));
    if (done_)
        return fail(QStringLiteral("text after the form's End"));
    // As done_ was ruled out above, an empty stack means that this is the first block of the file.
    if (open_.empty() && *kind != ControlKind::Form)
        return fail(QStringLiteral("the file must start with a Form block"));
    if (!open_.empty() && *kind == ControlKind::Form)
        return fail(QStringLiteral("a form cannot hold another form"));
    if (!open_.empty() && !holdsControls(open_.back().kind))
        return fail(
            QStringLiteral("a %1 cannot hold controls").arg(kindKeyword(open_.back().kind)));
    // The size is taken before the new block is pushed, so up to kMaxNestingDepth blocks can be
    // open at once, the form among them.
    if (int(open_.size()) >= kMaxNestingDepth)
        return fail(
            QStringLiteral("controls are nested deeper than %1 levels").arg(kMaxNestingDepth));
    // The form itself counts as one of the controls.
    if (++controls_ > kMaxControls)
        return fail(QStringLiteral("the form holds more than %1 controls").arg(kMaxControls));
    const QString folded = nameKey(name);
    if (names_.contains(folded))
        return fail(QStringLiteral("the name \"%1\" is used twice").arg(name));
    names_.insert(folded);
    lines_.insert(folded, lineNo_);

    FormControl c;
    c.kind = *kind;
    c.name = name.toString();
    // An Anchorel without Width and Height lines is 480 twips square, a third of an inch or 32
    // pixels at 96 dpi. Its properties come later and replace this.
    if (c.kind == ControlKind::Anchorel)
        c.width = c.height = 480;
    open_.push_back(std::move(c));
    keysSeen_.emplace_back();
    return true;
}

bool Reader::handleEnd()
{
    if (open_.empty())
        return fail(QStringLiteral("End without Begin"));
    // The block must leave the stack before its parent can be reached at the back. Siblings thus
    // end up in their parent in file order.
    FormControl c = std::move(open_.back());
    open_.pop_back();
    keysSeen_.pop_back();
    if (open_.empty())
        done_ = std::move(c);
    else
        open_.back().children.push_back(std::move(c));
    return true;
}

bool Reader::setGeometry(qint32& field, const Value& v, bool size)
{
    if (v.type != Value::Type::Number)
        return fail(QStringLiteral("a position or size must be a whole number of twips"));
    // Sizes start at 0, while positions may be negative down to -kMaxTwips.
    if (v.number > kMaxTwips || v.number < (size ? 0 : -kMaxTwips))
        return fail(QStringLiteral("%1 twips is out of range").arg(v.number));
    field = qint32(v.number);
    return true;
}

// A bare word is refused too: Caption = Hello needs its quotes.
bool Reader::setText(QString& field, const Value& v)
{
    if (v.type != Value::Type::Text)
        return fail(QStringLiteral("the value must be a quoted string"));
    field = v.text;
    return true;
}

bool Reader::handleProperty(QStringView keyView, QStringView valueText)
{
    if (!isIdentifier(keyView))
        return fail(QStringLiteral("\"%1\" is not a valid property name").arg(keyView.left(60)));
    QString error;
    const auto value = parseValue(valueText, error);
    // The value is parsed before the property is looked up, so a malformed value is reported first
    // even if the property is unknown.
    if (!value)
        return fail(error);

    const QString key = keyView.toString();
    FormControl& c = open_.back();
    const bool repeatable = c.kind == ControlKind::ListBox && key == u"Item";
    // Each Item line of a list box adds an entry, so the check for doubles must pass it by.
    if (!repeatable) {
        const QString folded = nameKey(key);
        if (keysSeen_.back().contains(folded))
            return fail(QStringLiteral("the property \"%1\" is given twice").arg(key));
        keysSeen_.back().insert(folded);
    }
    auto is = [&](const char* name) {
        return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };

    // A form gives its geometry under the Client names alone. This branch returns in every case,
    // so a plain Left or Width in a Form block is an unknown property and the code below sees only
    // other kinds.
    if (c.kind == ControlKind::Form) {
        if (is("ClientLeft"))
            return setGeometry(c.left, *value, false);
        if (is("ClientTop"))
            return setGeometry(c.top, *value, false);
        if (is("ClientWidth"))
            return setGeometry(c.width, *value, true);
        if (is("ClientHeight"))
            return setGeometry(c.height, *value, true);
        if (is("Caption"))
            return setText(c.caption, *value);
        return fail(QStringLiteral("unknown property \"%1\" of a Form").arg(key));
    }
    if (is("Left"))
        return setGeometry(c.left, *value, false);
    if (is("Top"))
        return setGeometry(c.top, *value, false);
    if (is("Width"))
        return setGeometry(c.width, *value, true);
    if (is("Height"))
        return setGeometry(c.height, *value, true);
    switch (c.kind) {
    case ControlKind::Anchorel:
        if (is("BindTo")) {
            // The name may be quoted or bare. It is only stored here, as the control it names may
            // not have been read yet.
            if (value->type == Value::Type::Number)
                return fail(QStringLiteral("BindTo must name a control"));
            c.bindTo = value->text;
            bindToLines_.insert(nameKey(c.name), lineNo_);
            return true;
        }
        // Other properties of an Anchorel are kept in file order, under the key as spelled and
        // without a check of the name, so an unknown one is no error here.
        if (value->type == Value::Type::Number)
            c.bag.append({key, qint32(value->number)});
        else if (value->type == Value::Type::Text)
            c.bag.append({key, value->text});
        else
            return fail(QStringLiteral("the value of \"%1\" must be quoted or a number").arg(key));
        return true;
    case ControlKind::CommandButton:
    case ControlKind::Label:
        if (is("Caption"))
            return setText(c.caption, *value);
        break;
    case ControlKind::TextBox:
        if (is("Text"))
            return setText(c.text, *value);
        break;
    case ControlKind::ListBox:
        if (repeatable) {
            QString item;
            if (!setText(item, *value))
                return false;
            c.items.append(item);
            return true;
        }
        break;
    // These kinds have no property beyond the four of geometry, and Form has returned above.
    // Without a default label the compiler can warn when a new kind is not listed.
    case ControlKind::Form:
    case ControlKind::PictureBox:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ComboBox:
    case ControlKind::Image:
    case ControlKind::Line:
    case ControlKind::Shape:
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar:
    case ControlKind::DriveListBox:
    case ControlKind::DirListBox:
    case ControlKind::FileListBox:
    case ControlKind::Data:
    case ControlKind::Timer:
    case ControlKind::Ole:
    case ControlKind::Menu:
    case ControlKind::Placeholder:
        break;
    }
    return fail(QStringLiteral("unknown property \"%1\" of a %2").arg(key, kindKeyword(c.kind)));
}

bool Reader::checkBindings(const FormControl& form)
{
    for (const FormControl* c : allControls(form)) {
        // An empty BindTo means no binding, the same as leaving it out.
        if (c->kind != ControlKind::Anchorel || c->bindTo.isEmpty())
            continue;
        // The form's own name is a name of the form too: it binds to the form.
        const QString folded = nameKey(c->bindTo);
        if (!names_.contains(folded)) {
            // The counter stands at the end of the file by now; setting it back makes fail()
            // report the line of the BindTo.
            lineNo_ = bindToLines_.value(nameKey(c->name));
            return fail(QStringLiteral("%1: BindTo names no control of the form: \"%2\"")
                            .arg(c->name, c->bindTo.left(60)));
        }
    }
    return true;
}

} // namespace

FormReadResult readNativeForm(QByteArrayView bytes)
{
    // Each call gets a fresh Reader, because read() does not reset the stack, the names or the
    // line counter.
    return Reader().read(bytes);
}

} // namespace host
