#include "host/form_file_update.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringDecoder>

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
            const QHash<QString, QList<BagEntry>>& after)
        : before_(before), after_(after)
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

        if (line.isEmpty() || line.startsWith(u'\'')) {
            // Comment and blank lines are the user's and stay where they are.
        } else if (word.compare(u"Begin", Qt::CaseInsensitive) == 0) {
            openBlock(rest);
        } else if (word.compare(u"End", Qt::CaseInsensitive) == 0 && rest.isEmpty()) {
            closeBlock(body);
        } else if (const qsizetype eq = line.indexOf(u'='); eq >= 0 && changed_) {
            const QStringView key = line.left(eq).trimmed();
            if (!isHostKeyOfAnchorel(key)) {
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
                out_ += indent + e.name + QStringLiteral(" = ") + bagValueText(e.value) + newline_;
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
        out_ += indent;
        out_ += now->name + QStringLiteral(" = ") + bagValueText(now->value) + newline_;
    }

    const QHash<QString, QList<BagEntry>>& before_;
    const QHash<QString, QList<BagEntry>>& after_;
    std::optional<ChangedBlock> changed_;
    QString newline_;
    QString out_;
};

} // namespace

FormWriteResult updateFormFile(QByteArrayView original, const FormControl& form)
{
    FormWriteResult result;
    const FormReadResult read = readFormFile(original);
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

    // A byte order mark stays in the text, and so in the file, as the first line's start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(original);
    QByteArray bytes = Updater(before, after).run(text).toUtf8();

    // What cannot be read back as this form must not replace a good file on disk.
    const FormReadResult check = readFormFile(bytes);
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
    result.bytes = std::move(bytes);
    return result;
}

} // namespace host
