#include "host/form_file.h"

#include "host/form_checks.h"
#include "host/form_syntax.h"

#include <cstring>

namespace host {

namespace {

struct KindName {
    ControlKind kind;
    const char* keyword;
};

constexpr KindName kKinds[] = {
    {ControlKind::Form, "Form"},
    {ControlKind::CommandButton, "CommandButton"},
    {ControlKind::TextBox, "TextBox"},
    {ControlKind::Label, "Label"},
    {ControlKind::ListBox, "ListBox"},
    {ControlKind::PictureBox, "PictureBox"},
    {ControlKind::Anchorel, "Tenbrace.Anchorel"},
};

std::optional<ControlKind> kindFromKeyword(QStringView word)
{
    for (const auto& k : kKinds) {
        if (word.compare(QLatin1String(k.keyword), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

void collect(const FormControl& c, std::vector<const FormControl*>& out)
{
    for (const FormControl& child : c.children) {
        out.push_back(&child);
        collect(child, out);
    }
}

// Where the line that starts at `from` ends: at its "\n", or at the end of the text. memchr finds
// the byte of a "\n" fast; one that is half of another character is passed over.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    const auto* const bytes = reinterpret_cast<const char*>(text.utf16());
    const std::size_t size = std::size_t(text.size()) * sizeof(char16_t);
    std::size_t at = std::size_t(from) * sizeof(char16_t);
    while (const void* hit = std::memchr(bytes + at, '\n', size - at)) {
        const qsizetype i = (static_cast<const char*>(hit) - bytes) / qsizetype(sizeof(char16_t));
        if (text[i] == u'\n')
            return i;
        at = std::size_t(i + 1) * sizeof(char16_t);
    }
    return text.size();
}

} // namespace

std::optional<ControlKind> nativeKindFromKeyword(QStringView word)
{
    return kindFromKeyword(word);
}

bool holdsControls(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Form:
    case ControlKind::PictureBox:
    case ControlKind::Frame:
    case ControlKind::Placeholder:
        return true;
    case ControlKind::CommandButton:
    case ControlKind::TextBox:
    case ControlKind::Label:
    case ControlKind::ListBox:
    case ControlKind::Anchorel:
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
        return false;
    }
    return false;
}

bool isIdentifier(QStringView s)
{
    if (s.isEmpty() || s.size() > 255)
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

bool LineWalker::next(SourceLine* line)
{
    if (start_ >= text_.size())
        return false;
    const qsizetype end = lineEnd(text_, start_);
    const qsizetype next = end < text_.size() ? end + 1 : end;
    QStringView text = text_.sliced(start_, end - start_);
    if (text.endsWith(u'\r'))
        text.chop(1);
    *line = {++number_, text};
    start_ = next;
    return true;
}

std::vector<SourceLine> splitLines(QStringView text)
{
    std::vector<SourceLine> lines;
    LineWalker walker(text);
    for (SourceLine line; walker.next(&line);)
        lines.push_back(line);
    return lines;
}

SplitWord firstWord(QStringView line)
{
    qsizetype space = 0;
    while (space < line.size() && !line[space].isSpace())
        ++space;
    return {line.left(space), trimmedSpaces(line.mid(space))};
}

bool isHostKeyOfAnchorel(QStringView key, FormSyntax syntax)
{
    for (const char* k : {"Left", "Top", "Width", "Height", "BindTo"}) {
        if (equalsIgnoringCase(key, QLatin1StringView(k)))
            return true;
    }
    if (syntax == FormSyntax::Native)
        return false;
    // The classic container writes these for every control it holds.
    for (const char* k : {"Index", "TabIndex", "TabStop", "Visible", "Tag", "ToolTipText",
                          "HelpContextID", "WhatsThisHelpID", "DragIcon", "DragMode", "Enabled",
                          "_ExtentX", "_ExtentY", "_Version", "_StockProps"}) {
        if (equalsIgnoringCase(key, QLatin1StringView(k)))
            return true;
    }
    return false;
}

QString nameKey(QStringView name)
{
    QString key = name.toString();
    for (QChar& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return key;
}

QString kindKeyword(ControlKind kind)
{
    for (const auto& k : kKinds) {
        if (k.kind == kind)
            return QLatin1String(k.keyword);
    }
    return {};
}

QString formBytesFault(QByteArrayView bytes)
{
    if (bytes.size() > kMaxFormFileBytes)
        return QStringLiteral("the file is larger than %1 bytes").arg(kMaxFormFileBytes);
    if (bytes.contains('\0'))
        return QStringLiteral("the file holds binary data, not form text");
    return {};
}

FormReadResult readFormFile(QByteArrayView bytes, const FormReadOptions& options)
{
    FormReadResult result =
        looksClassic(bytes) ? readClassicForm(bytes, options) : readNativeForm(bytes);
    if (result.ok)
        result.warnings += checkForm(result.form, result.lines);
    return result;
}

std::vector<const FormControl*> allControls(const FormControl& form)
{
    std::vector<const FormControl*> out;
    collect(form, out);
    return out;
}

} // namespace host
