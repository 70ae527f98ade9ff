#include "host/form_file_update.h"

#include "host/classic_form_lexer.h"
#include "host/form_code_page.h"
#include "host/form_syntax.h"
#include "host/text_encoding.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace host {

namespace {

// The bag of every Anchorel of `form`, by the Anchorel's name key.
QHash<QString, QList<BagEntry>> bagsOf(const FormControl& form)
{
    QHash<QString, QList<BagEntry>> bags;
    for (const FormControl* c : allControls(form)) {
        if (c->kind == ControlKind::Anchorel)
            bags.insert(nameKey(c->name), c->bag);
    }
    return bags;
}

void replaceBags(FormControl& c, const QHash<QString, QList<BagEntry>>& bags)
{
    if (c.kind == ControlKind::Anchorel) {
        const auto it = bags.find(nameKey(c.name));
        if (it != bags.end())
            c.bag = *it;
    }
    for (FormControl& child : c.children)
        replaceBags(child, bags);
}

// A bag is looked up by name, so the order of its lines carries no meaning: the file keeps
// its own order, which need not be the order in which the control saves.
void sortBags(FormControl& c)
{
    QMap<QString, BagEntry> byKey;
    for (const BagEntry& e : c.bag)
        byKey.insert(nameKey(e.name), e);
    c.bag = byKey.values();
    for (FormControl& child : c.children)
        sortBags(child);
}

const BagEntry* findEntry(const QList<BagEntry>& bag, QStringView name)
{
    const QString key = nameKey(name);
    for (const BagEntry& e : bag) {
        if (nameKey(e.name) == key)
            return &e;
    }
    return nullptr;
}

QStringView indentOf(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.left(i);
}

// The Anchorel block being copied whose bag changes, with what the file and the form hold.
struct ChangedBlock {
    const QList<BagEntry>* before = nullptr;
    const QList<BagEntry>* after = nullptr;
    QSet<QString> written; // name keys of the entries that have their line already
    QString entryIndent;   // that of the block's first bag line, for the lines added
};

// Copies the lines of the text, rewriting the bag lines of the changed blocks. The text has
// been read as a form, so every line is one the reader accepted.
class Updater {
public:
    Updater(const QHash<QString, QList<BagEntry>>& before,
            const QHash<QString, QList<BagEntry>>& after, FormSyntax syntax)
        : before_(before), after_(after), syntax_(syntax)
    {}

    QString run(const QString& text)
    {
        qsizetype start = 0;
        while (start <= text.size()) {
            qsizetype end = text.indexOf(u'\n', start);
            const bool last = end < 0;
            if (last)
                end = text.size();
            copyLine(QStringView(text).mid(start, end - start), last);
            start = end + 1;
        }
        return out_;
    }

private:
    void copyLine(QStringView raw, bool last)
    {
        const bool crlf = raw.endsWith(u'\r');
        newline_ = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        const QStringView body = crlf ? raw.chopped(1) : raw;
        const QStringView line = body.trimmed();
        const qsizetype space = line.indexOf(u' ');
        const QStringView word = space < 0 ? line : line.left(space);
        const QStringView rest = space < 0 ? QStringView() : line.mid(space + 1).trimmed();
        const bool classic = syntax_ == FormSyntax::Classic;

        if (codeSection_ || line.isEmpty() || (!classic && line.startsWith(u'\''))) {
            // Comment and blank lines are the user's and stay where they are, and so does a
            // classic file's code after the form.
        } else if (classic && word.compare(u"BeginProperty", Qt::CaseInsensitive) == 0) {
            ++propertyDepth_;
        } else if (classic && word.compare(u"EndProperty", Qt::CaseInsensitive) == 0) {
            --propertyDepth_;
        } else if (word.compare(u"Begin", Qt::CaseInsensitive) == 0) {
            ++depth_;
            openBlock(rest);
        } else if (word.compare(u"End", Qt::CaseInsensitive) == 0 && rest.isEmpty()) {
            closeBlock(body);
            codeSection_ = classic && --depth_ == 0;
        } else if (const qsizetype eq = line.indexOf(u'=');
                   eq >= 0 && changed_ && propertyDepth_ == 0) {
            const QStringView key = line.left(eq).trimmed();
            if (!isHostKeyOfAnchorel(key, syntax_)) {
                rewriteEntry(body, key);
                return;
            }
        }
        out_ += raw;
        if (!last)
            out_ += u'\n';
    }

    void openBlock(QStringView rest)
    {
        const qsizetype space = rest.indexOf(u' ');
        const QStringView kind = space < 0 ? rest : rest.left(space);
        const QString key = nameKey(space < 0 ? QStringView() : rest.mid(space + 1).trimmed());
        changed_.reset();
        if (kind.compare(kindKeyword(ControlKind::Anchorel), Qt::CaseInsensitive) != 0)
            return;
        const auto before = before_.find(key);
        const auto after = after_.find(key);
        if (before == before_.end() || after == after_.end() || *before == *after)
            return;
        changed_.emplace();
        changed_->before = &*before;
        changed_->after = &*after;
    }

    // An Anchorel holds no controls, so the End that follows its Begin is its own.
    void closeBlock(QStringView body)
    {
        if (!changed_)
            return;
        const QString indent = changed_->entryIndent.isNull()
                                   ? indentOf(body).toString() + QStringLiteral("   ")
                                   : changed_->entryIndent;
        for (const BagEntry& e : *changed_->after) {
            if (!changed_->written.contains(nameKey(e.name)))
                out_ += indent + newLine(e) + newline_;
        }
        changed_.reset();
    }

    void rewriteEntry(QStringView body, QStringView key)
    {
        const QStringView indent = indentOf(body);
        if (changed_->entryIndent.isNull())
            changed_->entryIndent = indent.toString();
        const BagEntry* now = findEntry(*changed_->after, key);
        if (!now)
            return; // the bag no longer holds it: the line goes
        changed_->written.insert(nameKey(key));
        const BagEntry* was = findEntry(*changed_->before, key);
        if (was && *was == *now) {
            out_ += body;
            out_ += newline_;
            return;
        }
        if (syntax_ == FormSyntax::Classic && was && was->name == now->name) {
            // The value alone changes: the alignment before it and a comment after it stay.
            const ClassicLine lexed = lexClassicLine(body);
            out_ += body.left(lexed.valueStart);
            out_ += valueText(now->value);
            out_ += body.mid(lexed.valueEnd);
            out_ += newline_;
            return;
        }
        out_ += indent;
        out_ += newLine(*now) + newline_;
    }

    QString valueText(const BagValue& value) const
    {
        if (syntax_ == FormSyntax::Native)
            return bagValueText(value);
        if (const auto* text = std::get_if<QString>(&value))
            return classicQuoted(*text);
        return QString::number(std::get<qint32>(value));
    }

    // A bag line without its indentation, as each syntax lays it out.
    QString newLine(const BagEntry& e) const
    {
        if (syntax_ == FormSyntax::Native)
            return e.name + QStringLiteral(" = ") + valueText(e.value);
        return e.name.leftJustified(15) + QStringLiteral(" =   ") + valueText(e.value);
    }

    const QHash<QString, QList<BagEntry>>& before_;
    const QHash<QString, QList<BagEntry>>& after_;
    FormSyntax syntax_;
    int depth_ = 0;
    int propertyDepth_ = 0;
    bool codeSection_ = false;
    std::optional<ChangedBlock> changed_;
    QString newline_;
    QString out_;
};

// The decoded text of a form file that has been read, and how to encode it again.
struct FileText {
    QString text;
    TextEncoding encoding;
};

std::optional<FileText> textOf(QByteArrayView bytes, FormSyntax syntax,
                               const FormReadOptions& options)
{
    if (syntax == FormSyntax::Native) {
        // A byte order mark stays in the text, and so in the file, as the first line's start.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        return FileText{decoder(bytes), {}};
    }
    auto decoded = decodeText(bytes, [&] { return chooseCodePage(bytes, options.codePage).name; });
    if (!decoded)
        return std::nullopt;
    return FileText{std::move(decoded->text), decoded->encoding};
}

std::optional<QByteArray> bytesOf(const QString& text, FormSyntax syntax,
                                  const TextEncoding& encoding, QString* error)
{
    if (syntax == FormSyntax::Native)
        return text.toUtf8();
    auto bytes = encodeText(text, encoding);
    if (!bytes)
        *error = QStringLiteral("a character has no code in the file's encoding %1")
                     .arg(QString::fromLatin1(encoding.name));
    return bytes;
}

} // namespace

FormWriteResult updateFormFile(QByteArrayView original, const FormControl& form,
                               const FormReadOptions& options)
{
    FormWriteResult result;
    const FormReadResult read = readFormFile(original, options);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    const QHash<QString, QList<BagEntry>> before = bagsOf(read.form);
    const QHash<QString, QList<BagEntry>> after = bagsOf(form);
    FormControl expected = read.form;
    replaceBags(expected, after);
    if (!(expected == form)) {
        result.error =
            QStringLiteral("the form differs from its file in more than the controls' properties");
        return result;
    }

    const auto text = textOf(original, read.syntax, options);
    if (!text) {
        result.error = QStringLiteral("the file's text cannot be decoded");
        return result;
    }
    auto bytes = bytesOf(Updater(before, after, read.syntax).run(text->text), read.syntax,
                         text->encoding, &result.error);
    if (!bytes)
        return result;

    // What cannot be read back as this form must not replace a good file on disk.
    const FormReadResult check = readFormFile(*bytes, options);
    if (!check.ok) {
        result.error = check.error;
        return result;
    }
    FormControl got = check.form;
    FormControl want = form;
    sortBags(got);
    sortBags(want);
    if (!(got == want)) {
        result.error = QStringLiteral("the form would not read back unchanged");
        return result;
    }
    result.ok = true;
    result.bytes = std::move(*bytes);
    return result;
}

namespace {

QString indentOfLine(QStringView line)
{
    return indentOf(line).toString();
}

} // namespace

FormWriteResult addAnchorelToFormFile(QByteArrayView original, const QString& name,
                                      const FormReadOptions& options)
{
    FormWriteResult result;
    const FormReadResult read = readFormFile(original, options);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    const bool classic = read.syntax == FormSyntax::Classic;
    if (!(classic ? isClassicName(name) : isIdentifier(name))) {
        result.error = QStringLiteral("\"%1\" is not a valid control name").arg(name.left(60));
        return result;
    }
    const QString key = nameKey(name);
    const std::vector<const FormControl*> controls = allControls(read.form);
    if (key == nameKey(read.form.name) ||
        std::any_of(controls.begin(), controls.end(),
                    [&](const FormControl* c) { return nameKey(c->name) == key; })) {
        result.error = QStringLiteral("the form already has a control named %1").arg(name);
        return result;
    }
    const auto text = textOf(original, read.syntax, options);
    if (!text) {
        result.error = QStringLiteral("the file's text cannot be decoded");
        return result;
    }

    // Where the form's block starts and ends, where its first menu starts (new controls go
    // before the menus, as the designer writes them), and where the Object lines are.
    const std::vector<SourceLine> lines = splitLines(text->text);
    int depth = 0;
    qsizetype formBegin = -1, formEnd = -1, firstMenu = -1, lastObject = -1, version = -1;
    QString childIndent;
    for (qsizetype i = 0; i < qsizetype(lines.size()) && formEnd < 0; ++i) {
        const QStringView line = lines[std::size_t(i)].text;
        const SplitWord w = firstWord(line.trimmed());
        if (classic && depth == 0 && formBegin < 0) {
            if (w.word.compare(u"VERSION", Qt::CaseInsensitive) == 0)
                version = i;
            else if (lexClassicLine(line).kind == ClassicLineKind::Property)
                lastObject = i;
        }
        const bool begin = w.word.compare(u"Begin", Qt::CaseInsensitive) == 0;
        const bool end = w.word.compare(u"End", Qt::CaseInsensitive) == 0 && w.rest.isEmpty();
        if (begin) {
            if (depth == 0)
                formBegin = i;
            else if (depth == 1 && firstMenu < 0 &&
                     firstWord(w.rest).word.compare(u"VB.Menu", Qt::CaseInsensitive) == 0)
                firstMenu = i;
            ++depth;
        } else if (end) {
            if (--depth == 0)
                formEnd = i;
        } else if (depth == 1 && childIndent.isNull() && !line.trimmed().isEmpty()) {
            childIndent = indentOfLine(line);
        }
    }
    if (childIndent.isEmpty())
        childIndent = QStringLiteral("   ");
    const QString newline =
        text->text.contains(u'\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString in = childIndent + childIndent.left(qMax<qsizetype>(1, childIndent.size()));
    QString block;
    const auto property = [&](const QString& k, const QString& v) {
        block += in +
                 (classic ? k.leftJustified(15) + QStringLiteral(" =   ") + v
                          : k + QStringLiteral(" = ") + v) +
                 newline;
    };
    block += childIndent + QStringLiteral("Begin Tenbrace.Anchorel ") + name + newline;
    if (classic) {
        // The face's 480 twips at the top left of the client area, in twips whatever the
        // form's scale.
        property(QStringLiteral("Height"), QStringLiteral("480"));
        property(QStringLiteral("Left"), QStringLiteral("0"));
        property(QStringLiteral("Top"), QStringLiteral("0"));
        property(QStringLiteral("Width"), QStringLiteral("480"));
        property(QStringLiteral("_ExtentX"), QStringLiteral("847"));
        property(QStringLiteral("_ExtentY"), QStringLiteral("847"));
        property(QStringLiteral("_Version"), QStringLiteral("65536"));
    } else {
        property(QStringLiteral("Left"), QStringLiteral("0"));
        property(QStringLiteral("Top"), QStringLiteral("0"));
    }
    block += childIndent + QStringLiteral("End") + newline;

    const bool hasObjectLine = text->text.contains(
        QStringLiteral("{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}"), Qt::CaseInsensitive);
    const qsizetype objectAfter = lastObject >= 0 ? lastObject : version;
    const qsizetype blockBefore = firstMenu >= 0 ? firstMenu : formEnd;
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const SourceLine& l = lines[std::size_t(i)];
        const qsizetype lineStart = l.text.data() - text->text.constData();
        qsizetype next = text->text.indexOf(u'\n', lineStart);
        next = next < 0 ? text->text.size() : next + 1;
        if (i == blockBefore)
            out += block;
        out += QStringView(text->text).mid(lineStart, next - lineStart);
        if (classic && !hasObjectLine && i == objectAfter)
            out += QString::fromLatin1(kTenbraceObjectLine) + newline;
        start = next;
    }
    out += QStringView(text->text).mid(start);
    auto bytes = bytesOf(out, read.syntax, text->encoding, &result.error);
    if (!bytes)
        return result;
    const FormReadResult check = readFormFile(*bytes, options);
    if (!check.ok) {
        result.error = check.error;
        return result;
    }
    result.ok = true;
    result.bytes = std::move(*bytes);
    return result;
}

namespace {

FormWriteResult refused(const QString& error)
{
    FormWriteResult result;
    result.error = error;
    return result;
}

// The bytes, when they read back as `want` (the form, or the form with `changed` applied).
FormWriteResult checkedResult(QByteArray bytes, const FormControl& want,
                              const FormReadOptions& options)
{
    const FormReadResult check = readFormFile(bytes, options);
    if (!check.ok)
        return refused(check.error);
    if (!(check.form == want))
        return refused(QStringLiteral("the form would not read back unchanged"));
    FormWriteResult result;
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<FormReadResult> readClassic(QByteArrayView original, const FormReadOptions& options,
                                          QString* error)
{
    FormReadResult read = readFormFile(original, options);
    if (!read.ok) {
        *error = read.error;
        return std::nullopt;
    }
    if (read.syntax != FormSyntax::Classic) {
        *error = QStringLiteral("the file is no classic form");
        return std::nullopt;
    }
    return read;
}

} // namespace

FormWriteResult makeFormSizable(QByteArrayView original, const FormReadOptions& options)
{
    QString error;
    const auto read = readClassic(original, options, &error);
    if (!read)
        return refused(error);
    const auto text = textOf(original, FormSyntax::Classic, options);
    if (!text)
        return refused(QStringLiteral("the file's text cannot be decoded"));

    // The form's own line: inside its block, outside its property blocks and its controls.
    int depth = 0;
    int propertyDepth = 0;
    QString out;
    bool done = false;
    bool closed = false;
    qsizetype start = 0;
    const QString& all = text->text;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        end = end < 0 ? all.size() : end + 1;
        QStringView raw = QStringView(all).mid(start, end - start);
        start = end;
        QStringView body = raw;
        while (body.endsWith(u'\n') || body.endsWith(u'\r'))
            body.chop(1);
        const ClassicLine line =
            closed ? ClassicLine{} : lexClassicLine(body); // the code section is not read
        if (line.kind == ClassicLineKind::Begin) {
            ++depth;
        } else if (line.kind == ClassicLineKind::End) {
            closed = --depth == 0;
        } else if (line.kind == ClassicLineKind::BeginProperty) {
            ++propertyDepth;
        } else if (line.kind == ClassicLineKind::EndProperty) {
            --propertyDepth;
        } else if (!done && depth == 1 && propertyDepth == 0 &&
                   line.kind == ClassicLineKind::Property &&
                   line.name.compare(u"BorderStyle", Qt::CaseInsensitive) == 0) {
            QString rewritten = body.left(line.valueStart).toString() + u'2';
            const QStringView after = body.mid(line.valueEnd);
            const qsizetype quote = after.indexOf(u'\'');
            rewritten += quote < 0 ? after.toString()
                                   : after.left(quote).toString() + QStringLiteral("'Sizable");
            out += rewritten;
            out += raw.mid(body.size());
            done = true;
            continue;
        }
        out += raw;
    }
    if (!done)
        return refused(QStringLiteral("the form has no BorderStyle line: it is sizable already"));
    auto bytes = bytesOf(out, FormSyntax::Classic, text->encoding, &error);
    if (!bytes)
        return refused(error);
    FormControl want = read->form;
    want.properties.insert(QStringLiteral("borderstyle"), QStringLiteral("2"));
    return checkedResult(std::move(*bytes), want, options);
}

FormWriteResult withCrlfLineBreaks(QByteArrayView original, const FormReadOptions& options)
{
    QString error;
    const auto read = readClassic(original, options, &error);
    if (!read)
        return refused(error);
    // A line break is one byte 0x0A in UTF-8 and in every code page read here: no trail byte
    // of a double-byte code page takes that value.
    QByteArray bytes;
    bytes.reserve(original.size() + original.size() / 16);
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (original[i] == '\n' && (i == 0 || original[i - 1] != '\r'))
            bytes += '\r';
        bytes += original[i];
    }
    return checkedResult(std::move(bytes), read->form, options);
}

FormWriteResult inCodePage(QByteArrayView original, QByteArrayView codePage)
{
    QString error;
    const auto read = readClassic(original, {}, &error);
    if (!read)
        return refused(error);
    const auto decoded = decodeText(original, kDefaultCodePage);
    if (!decoded || !decoded->encoding.isUtf8())
        return refused(QStringLiteral("the file is not UTF-8"));
    TextEncoding target;
    target.name = codePage.toByteArray();
    if (!isKnownCodePage(codePage))
        return refused(
            QStringLiteral("no code page %1 here").arg(QString::fromLatin1(target.name)));
    int number = 0;
    for (const SourceLine& line : splitLines(decoded->text)) {
        number = line.number;
        if (!encodeText(line.text, target))
            return refused(QStringLiteral("line %1: a character has no code in %2")
                               .arg(number)
                               .arg(QString::fromLatin1(target.name)));
    }
    auto bytes = encodeText(decoded->text, target);
    if (!bytes)
        return refused(
            QStringLiteral("a character has no code in %1").arg(QString::fromLatin1(target.name)));
    FormReadOptions options;
    options.codePage = target.name;
    return checkedResult(std::move(*bytes), read->form, options);
}

} // namespace host
