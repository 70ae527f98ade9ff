#include "host/classic_form_lexer.h"
#include "host/form_code_page.h"
#include "host/form_syntax.h"
#include "host/text_encoding.h"

#include <QSet>
#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace host {

namespace {

struct ClassName {
    std::string_view name;
    ControlKind kind;
};

// The classes the classic runtime draws itself, and the one this host's registry provides.
constexpr ClassName kClasses[] = {
    {"VB.Form", ControlKind::Form},
    {"VB.MDIForm", ControlKind::Form},
    {"VB.UserControl", ControlKind::Form},
    {"VB.PropertyPage", ControlKind::Form},
    {"VB.UserDocument", ControlKind::Form},
    {"VB.CommandButton", ControlKind::CommandButton},
    {"VB.TextBox", ControlKind::TextBox},
    {"VB.Label", ControlKind::Label},
    {"VB.ListBox", ControlKind::ListBox},
    {"VB.PictureBox", ControlKind::PictureBox},
    {"VB.Frame", ControlKind::Frame},
    {"VB.CheckBox", ControlKind::CheckBox},
    {"VB.OptionButton", ControlKind::OptionButton},
    {"VB.ComboBox", ControlKind::ComboBox},
    {"VB.Image", ControlKind::Image},
    {"VB.Line", ControlKind::Line},
    {"VB.Shape", ControlKind::Shape},
    {"VB.HScrollBar", ControlKind::HScrollBar},
    {"VB.VScrollBar", ControlKind::VScrollBar},
    {"VB.DriveListBox", ControlKind::DriveListBox},
    {"VB.DirListBox", ControlKind::DirListBox},
    {"VB.FileListBox", ControlKind::FileListBox},
    {"VB.Data", ControlKind::Data},
    {"VB.Timer", ControlKind::Timer},
    {"VB.OLE", ControlKind::Ole},
    {"VB.Menu", ControlKind::Menu},
    {"Tenbrace.Anchorel", ControlKind::Anchorel},
};

ControlKind kindOfClass(QStringView className)
{
    for (const ClassName& c : kClasses) {
        if (equalsIgnoringCase(className, QLatin1StringView(c.name.data(), c.name.size())))
            return c.kind;
    }
    return ControlKind::Placeholder;
}

bool isClassName(QStringView s)
{
    const qsizetype dot = indexOfChar(s, u'.');
    return dot > 0 && isClassicName(s.left(dot)) && isClassicName(s.mid(dot + 1));
}

bool isPropertyKey(QStringView s)
{
    if (s.isEmpty() || s.size() > 255)
        return false;
    for (const QChar c : s) {
        if (c.isSpace() || c == u'"' || c == u'\'' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// Twips per unit of each ScaleMode, horizontally and vertically; pixels as on a screen of 96
// dots per inch, where the classic runtime counts 15 twips to the pixel.
std::optional<std::pair<double, double>> scaleModeFactors(int mode)
{
    switch (mode) {
    case 1:
        return std::pair{1.0, 1.0};
    case 2:
        return std::pair{20.0, 20.0};
    case 3:
        return std::pair{15.0, 15.0};
    case 4:
        return std::pair{120.0, 240.0};
    case 5:
        return std::pair{1440.0, 1440.0};
    case 6:
        return std::pair{56.7, 56.7};
    case 7:
        return std::pair{567.0, 567.0};
    case 8:
        return std::pair{1440.0 / 2540.0, 1440.0 / 2540.0};
    default:
        return std::nullopt;
    }
}

char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// The model's key of a property the reader asks for by its ASCII name, in a buffer of its own:
// a lookup allocates nothing.
class AsciiKey {
public:
    explicit AsciiKey(const char* name)
    {
        for (; *name; ++name)
            chars_.append(QChar(foldAscii(char16_t(*name))));
    }
    QString key() const { return QString::fromRawData(chars_.data(), chars_.size()); }

private:
    QVarLengthArray<QChar, 16> chars_;
};

// Strings that the model holds many times over, property keys and class names: each kept once
// and shared by every control that has it. A string's characters stay where they are for the
// reader's life; the reference to the string itself, until the next get.
class SharedStrings {
public:
    const QString& get(QStringView text)
    {
        const auto it = strings_.constFind(QString::fromRawData(text.data(), text.size()));
        return it != strings_.cend() ? *it : *strings_.insert(text.toString());
    }

private:
    QSet<QString> strings_;
};

struct OpenBlock {
    FormControl control;
    int line = 0;
    // Where the block's own entries of ClassicReader::propertyLines_ start.
    std::size_t firstPropertyLine = 0;
    bool scaleSet = false;
};

struct PropertyLine {
    QStringView key; // folded, in a string of SharedStrings
    int line = 0;
};

class ClassicReader {
public:
    FormReadResult read(QByteArrayView bytes, const FormReadOptions& options);

private:
    bool fail(const QString& message)
    {
        error_ = lineNo_ > 0 ? QStringLiteral("line %1: %2").arg(lineNo_).arg(message) : message;
        return false;
    }
    bool failAt(int line, const QString& message)
    {
        lineNo_ = line;
        return fail(message);
    }
    void warn(int line, const QString& message)
    {
        warnings_.append(QStringLiteral("line %1: %2").arg(line).arg(message));
    }
    bool handleHeader(const ClassicLine& l, QStringView raw);
    bool handleBegin(const ClassicLine& l);
    bool handleEnd();
    bool handleProperty(const ClassicLine& l);
    bool finish(OpenBlock& block);
    bool setScale(OpenBlock& block);
    std::optional<double> number(OpenBlock& block, const char* key, bool* present);
    bool twipsOf(OpenBlock& block, const char* key, double factor, double origin, qint32* out,
                 bool size);
    // The folded key of a property line in the open BeginProperty blocks: "font.size".
    // Valid until the next call.
    const QString& propertyKey(QStringView name);
    const QString& foldedKey(QStringView name);
    // The line a property of the block was last given on, for a message.
    int lineOf(const OpenBlock& block, QStringView foldedKey) const;

    std::vector<OpenBlock> open_;
    std::vector<QString> propertyPath_; // the open BeginProperty blocks, outermost first
    // The property lines of the open blocks, outermost block first; a block's go at its End.
    std::vector<PropertyLine> propertyLines_;
    SharedStrings shared_;
    // The keys of the names last met outside any block, by a hash of the name as written: the
    // controls of a form give the same few names over and over.
    struct RecentKey {
        QString written;
        QString folded;
    };
    std::array<RecentKey, 64> recentKeys_;
    std::optional<FormControl> done_;
    QHash<QString, int> lines_; // also the names taken
    QStringList warnings_;
    int controls_ = 0;
    int lineNo_ = 0;
    bool versionSeen_ = false;
    bool frxSeen_ = false; // a property refers to the .frx
    QString error_;
};

FormReadResult ClassicReader::read(QByteArrayView bytes, const FormReadOptions& options)
{
    FormReadResult result;
    result.syntax = FormSyntax::Classic;
    auto bail = [&] {
        result.error = error_;
        return result;
    };
    if (const QString fault = formBytesFault(bytes); !fault.isEmpty()) {
        fail(fault);
        return bail();
    }
    // Only a file that is not UTF-8, or one with texts in its .frx, is searched for its fonts'
    // Charset.
    std::optional<CodePageChoice> codePage;
    const auto decoded = decodeText(bytes, [&] {
        codePage = chooseCodePage(bytes, options.codePage);
        return codePage->name;
    });
    if (!decoded) {
        fail(QStringLiteral("the file is neither UTF-8 nor %1 text")
                 .arg(QString::fromLatin1(codePage ? codePage->name : QByteArray())));
        return bail();
    }
    if (!decoded->encoding.isUtf8() && options.codePage.isEmpty()) {
        const QString name = QString::fromLatin1(codePage->name);
        warnings_.append(
            codePage->charset >= 0
                ? QStringLiteral("not UTF-8: read as %1, the code page of its fonts' Charset %2")
                      .arg(name)
                      .arg(codePage->charset)
                : QStringLiteral("not UTF-8 and no font names a Charset: read as %1").arg(name));
    }
    LineWalker lines(decoded->text);
    for (SourceLine line; lines.next(&line);) {
        lineNo_ = line.number;
        if (line.text.size() > kMaxLineChars) {
            fail(QStringLiteral("the line is longer than %1 characters").arg(kMaxLineChars));
            return bail();
        }
        // The code section and the Attribute lines after the form's End are the program's: kept
        // as they are, never run.
        if (done_)
            break;
        const ClassicLine l = lexClassicLine(line.text);
        bool ok = true;
        if (open_.empty()) {
            ok = handleHeader(l, line.text.trimmed());
        } else {
            switch (l.kind) {
            case ClassicLineKind::Blank:
                break;
            case ClassicLineKind::Begin:
                ok = handleBegin(l);
                break;
            case ClassicLineKind::End:
                ok = handleEnd();
                break;
            case ClassicLineKind::BeginProperty:
                if (!isPropertyKey(l.name)) {
                    ok = fail(QStringLiteral("BeginProperty needs a name"));
                } else if (int(open_.size() + propertyPath_.size()) >= kMaxNestingDepth) {
                    ok = fail(QStringLiteral("blocks are nested deeper than %1 levels")
                                  .arg(kMaxNestingDepth));
                } else {
                    propertyPath_.push_back(l.name.toString());
                }
                break;
            case ClassicLineKind::EndProperty:
                if (propertyPath_.empty())
                    ok = fail(QStringLiteral("EndProperty without BeginProperty"));
                else
                    propertyPath_.pop_back();
                break;
            case ClassicLineKind::Property:
                ok = handleProperty(l);
                break;
            case ClassicLineKind::Other:
                ok = fail(QStringLiteral(
                    "expected Begin, End, BeginProperty, EndProperty or Name = value"));
                break;
            }
        }
        if (!ok)
            return bail();
    }
    if (!propertyPath_.empty()) {
        fail(QStringLiteral("BeginProperty %1 has no EndProperty").arg(propertyPath_.back()));
        return bail();
    }
    if (!open_.empty()) {
        failAt(open_.back().line,
               QStringLiteral("the block \"%1\" has no End").arg(open_.back().control.name));
        return bail();
    }
    if (!done_) {
        fail(QStringLiteral("the file holds no form"));
        return bail();
    }
    result.ok = true;
    result.form = std::move(*done_);
    // The texts the form keeps in its .frx are in the code page of the machine that saved it,
    // whatever the form file was converted to since.
    if (frxSeen_ && !codePage)
        codePage = chooseCodePage(bytes, options.codePage);
    if (codePage)
        result.textCodePage = codePage->name;
    result.warnings = std::move(warnings_);
    result.lines = std::move(lines_);
    return result;
}

bool ClassicReader::handleHeader(const ClassicLine& l, QStringView line)
{
    if (l.kind == ClassicLineKind::Blank)
        return true;
    if (!versionSeen_) {
        const SplitWord w = firstWord(line);
        if (w.word.compare(u"VERSION", Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("not a form file: it does not start with VERSION"));
        if (w.rest != u"5.00")
            return fail(
                QStringLiteral("unsupported form file version \"%1\"").arg(w.rest.left(20)));
        versionSeen_ = true;
        return true;
    }
    if (l.kind == ClassicLineKind::Property && l.name.compare(u"Object", Qt::CaseInsensitive) == 0)
        return true; // a library the form's controls come from; the registry finds them here
    if (l.kind != ClassicLineKind::Begin)
        return fail(QStringLiteral("expected Object = ... or Begin VB.Form"));
    if (kindOfClass(l.className) != ControlKind::Form)
        return fail(
            QStringLiteral("not a form: the file starts with %1").arg(l.className.left(60)));
    return handleBegin(l);
}

bool ClassicReader::handleBegin(const ClassicLine& l)
{
    if (!propertyPath_.empty())
        return fail(QStringLiteral("Begin inside BeginProperty %1").arg(propertyPath_.back()));
    if (!isClassName(l.className))
        return fail(QStringLiteral("\"%1\" is not a class name").arg(l.className.left(60)));
    if (!isClassicName(l.name))
        return fail(QStringLiteral("\"%1\" is not a valid control name").arg(l.name.left(60)));
    const ControlKind kind = kindOfClass(l.className);
    if (!open_.empty()) {
        OpenBlock& parent = open_.back();
        if (kind == ControlKind::Form)
            return fail(QStringLiteral("a form cannot hold another form"));
        const ControlKind pk = parent.control.kind;
        if (kind == ControlKind::Menu && pk != ControlKind::Form && pk != ControlKind::Menu)
            return fail(QStringLiteral("a menu belongs to the form or to another menu"));
        if (pk == ControlKind::Menu && kind != ControlKind::Menu)
            return fail(QStringLiteral("a menu holds only menus"));
        if (pk != ControlKind::Menu && !holdsControls(pk))
            return fail(QStringLiteral("a %1 cannot hold controls").arg(parent.control.className));
        if (!parent.scaleSet && !setScale(parent))
            return false;
    }
    if (int(open_.size() + propertyPath_.size()) >= kMaxNestingDepth)
        return fail(
            QStringLiteral("blocks are nested deeper than %1 levels").arg(kMaxNestingDepth));
    if (++controls_ > kMaxControls)
        return fail(QStringLiteral("the form holds more than %1 controls").arg(kMaxControls));
    OpenBlock& block = open_.emplace_back();
    block.control.kind = kind;
    block.control.className = shared_.get(l.className);
    block.control.name = l.name.toString();
    block.line = lineNo_;
    block.firstPropertyLine = propertyLines_.size();
    return true;
}

const QString& ClassicReader::propertyKey(QStringView name)
{
    if (!propertyPath_.empty() || name.isEmpty())
        return foldedKey(name);
    RecentKey& recent = recentKeys_[std::size_t(name.size() * 31 + name.front().unicode() +
                                                name.back().unicode() * 7) %
                                    recentKeys_.size()];
    if (recent.written != name) {
        recent.written = name.toString();
        recent.folded = foldedKey(name);
    }
    return recent.folded;
}

const QString& ClassicReader::foldedKey(QStringView name)
{
    QVarLengthArray<QChar, 64> folded;
    auto append = [&](QStringView part) {
        for (const QChar c : part)
            folded.append(QChar(foldAscii(c.unicode())));
    };
    for (const QString& block : propertyPath_) {
        append(block);
        folded.append(u'.');
    }
    append(name);
    return shared_.get(QStringView(folded.data(), folded.size()));
}

int ClassicReader::lineOf(const OpenBlock& block, QStringView foldedKey) const
{
    for (std::size_t i = propertyLines_.size(); i > block.firstPropertyLine; --i) {
        if (propertyLines_[i - 1].key == foldedKey)
            return propertyLines_[i - 1].line;
    }
    return 0;
}

bool ClassicReader::handleProperty(const ClassicLine& l)
{
    if (!isPropertyKey(l.name))
        return fail(QStringLiteral("\"%1\" is not a valid property name").arg(l.name.left(60)));
    QString error;
    auto value = parseClassicValue(l.value, &error);
    if (!value)
        return fail(error);
    FormControl& c = open_.back().control;
    const QString& folded = propertyKey(l.name);
    propertyLines_.push_back({folded, lineNo_});
    // Only an Anchorel's own lines, outside any block, are entries of its bag.
    const bool anchorelLine = c.kind == ControlKind::Anchorel && propertyPath_.empty();
    if (!anchorelLine || isHostKeyOfAnchorel(l.name, FormSyntax::Classic)) {
        if (anchorelLine && equalsIgnoringCase(l.name, QLatin1StringView("BindTo")))
            c.bindTo = value->text;
        const bool reference = value->type == ClassicValue::Type::BinaryReference;
        frxSeen_ = frxSeen_ || reference;
        c.properties.emplace(folded, reference ? l.value.toString() : std::move(value->text));
        return true;
    }
    const QString key = l.name.toString();
    if (value->type == ClassicValue::Type::Bare) {
        const auto n = classicNumber(value->text);
        if (n && *n == std::trunc(*n)) {
            c.bag.append({key, qint32(*n)});
            return true;
        }
    }
    c.bag.append({key, value->text});
    return true;
}

std::optional<double> ClassicReader::number(OpenBlock& block, const char* key, bool* present)
{
    const AsciiKey folded(key);
    const auto it = block.control.properties.constFind(folded.key());
    *present = it != block.control.properties.cend();
    if (!*present)
        return 0.0;
    const auto n = classicNumber(*it);
    if (!n)
        failAt(lineOf(block, folded.key()), QStringLiteral("%1 must be a number, not \"%2\"")
                                                .arg(QLatin1String(key), it->left(40)));
    return n;
}

bool ClassicReader::twipsOf(OpenBlock& block, const char* key, double factor, double origin,
                            qint32* out, bool size)
{
    bool present = false;
    const auto n = number(block, key, &present);
    if (!n)
        return false;
    const double twips = size ? *n * factor : (*n - origin) * factor;
    if (!std::isfinite(twips) || std::abs(twips) > kMaxTwips || (size && twips < 0))
        return failAt(lineOf(block, AsciiKey(key).key()),
                      QStringLiteral("%1 = %2 is out of range").arg(QLatin1String(key)).arg(*n));
    *out = qint32(std::lround(twips));
    return true;
}

// The scale of a container's client area, which its lines' ends and, at run time, its
// children's late-bound geometry are in. Containers without a ScaleMode (a frame, another
// library's control) measure in twips.
bool ClassicReader::setScale(OpenBlock& block)
{
    block.scaleSet = true;
    FormControl& c = block.control;
    if (c.kind != ControlKind::Form && c.kind != ControlKind::PictureBox)
        return true;
    bool present = false;
    const auto mode = number(block, "ScaleMode", &present);
    if (!mode)
        return false;
    if (!present || *mode != 0) {
        // Only a mode in range is converted to a whole number: any other is unknown.
        c.scale.mode = !present ? 1 : (*mode > 0 && *mode < 9 ? int(*mode) : -1);
        const auto factors = scaleModeFactors(c.scale.mode);
        if (!factors)
            return failAt(lineOf(block, QStringLiteral("scalemode")),
                          QStringLiteral("unknown ScaleMode %1").arg(*mode));
        c.scale.factorX = factors->first;
        c.scale.factorY = factors->second;
        return true;
    }
    c.scale.mode = 0;
    // A user scale maps ScaleWidth by ScaleHeight units onto the client area.
    bool widthSet = false;
    bool heightSet = false;
    const auto left = number(block, "ScaleLeft", &present);
    const auto top = left ? number(block, "ScaleTop", &present) : std::nullopt;
    const auto width = top ? number(block, "ScaleWidth", &widthSet) : std::nullopt;
    const auto height = width ? number(block, "ScaleHeight", &heightSet) : std::nullopt;
    if (!height)
        return false;
    const bool form = c.kind == ControlKind::Form;
    qint32 clientWidth = 0;
    qint32 clientHeight = 0;
    if (!twipsOf(block, form ? "ClientWidth" : "Width", 1, 0, &clientWidth, true) ||
        !twipsOf(block, form ? "ClientHeight" : "Height", 1, 0, &clientHeight, true))
        return false;
    if (widthSet && *width != 0)
        c.scale.factorX = double(clientWidth) / *width;
    if (heightSet && *height != 0)
        c.scale.factorY = double(clientHeight) / *height;
    c.scale.originX = *left;
    c.scale.originY = *top;
    return true;
}

bool ClassicReader::handleEnd()
{
    if (!propertyPath_.empty())
        return fail(
            QStringLiteral("BeginProperty %1 has no EndProperty").arg(propertyPath_.back()));
    OpenBlock block = std::move(open_.back());
    open_.pop_back();
    if (!finish(block))
        return false;
    propertyLines_.resize(block.firstPropertyLine);
    if (open_.empty())
        done_ = std::move(block.control);
    else
        open_.back().control.children.push_back(std::move(block.control));
    return true;
}

bool ClassicReader::finish(OpenBlock& block)
{
    FormControl& c = block.control;
    const auto& props = c.properties;
    if (const auto it = props.constFind(QStringLiteral("index")); it != props.cend()) {
        const auto n = classicNumber(*it);
        if (!n || *n < 0 || *n > 32767 || *n != std::trunc(*n))
            return failAt(lineOf(block, QStringLiteral("index")),
                          QStringLiteral("Index must be a whole number from 0 to 32767"));
        c.index = int(*n);
        c.name = QStringLiteral("%1(%2)").arg(c.name).arg(c.index);
    }
    const qsizetype named = lines_.size();
    lines_.emplace(nameKey(c.name), block.line);
    if (lines_.size() == named)
        return failAt(block.line, QStringLiteral("the name \"%1\" is used twice").arg(c.name));
    if (!block.scaleSet && !setScale(block))
        return false;

    c.caption = props.value(QStringLiteral("caption"));
    c.text = props.value(QStringLiteral("text"));
    if (const auto it = props.constFind(QStringLiteral("visible")); it != props.cend())
        c.visible = classicNumber(*it).value_or(-1) != 0;

    if (c.kind == ControlKind::Menu)
        return true;
    if (c.kind == ControlKind::Form) {
        return twipsOf(block, "ClientLeft", 1, 0, &c.left, false) &&
               twipsOf(block, "ClientTop", 1, 0, &c.top, false) &&
               twipsOf(block, "ClientWidth", 1, 0, &c.width, true) &&
               twipsOf(block, "ClientHeight", 1, 0, &c.height, true);
    }
    if (c.kind == ControlKind::Line) {
        const ContainerScale s = open_.empty() ? ContainerScale{} : open_.back().control.scale;
        qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!twipsOf(block, "X1", s.factorX, s.originX, &x1, false) ||
            !twipsOf(block, "Y1", s.factorY, s.originY, &y1, false) ||
            !twipsOf(block, "X2", s.factorX, s.originX, &x2, false) ||
            !twipsOf(block, "Y2", s.factorY, s.originY, &y2, false))
            return false;
        c.left = qMin(x1, x2);
        c.top = qMin(y1, y2);
        c.width = qAbs(x2 - x1);
        c.height = qAbs(y2 - y1);
        // Which diagonal of its box the line draws.
        c.properties.insert(QStringLiteral("@rising"),
                            (x2 - x1) * (y2 - y1) < 0 ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    }
    // Twips whatever the container's scale, which only the run time's late-bound geometry uses.
    if (!twipsOf(block, "Left", 1, 0, &c.left, false) ||
        !twipsOf(block, "Top", 1, 0, &c.top, false) ||
        !twipsOf(block, "Width", 1, 0, &c.width, true) ||
        !twipsOf(block, "Height", 1, 0, &c.height, true))
        return false;
    if (c.kind == ControlKind::Anchorel) {
        // Its face keeps one size whatever the file says; the extent is in HIMETRIC.
        c.width = c.height = 480;
        if (c.bindTo.isEmpty()) {
            for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
                if (it->control.kind == ControlKind::PictureBox) {
                    c.bindTo = it->control.name;
                    break;
                }
            }
        }
    }
    return true;
}

} // namespace

bool looksClassic(QByteArrayView bytes)
{
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    const QByteArray start = bytes.sliced(i, qMin<qsizetype>(16, bytes.size() - i)).toByteArray();
    if (start.size() < 8 || start.left(8).toUpper() != "VERSION ")
        return false;
    return start.mid(8).contains('.');
}

FormReadResult readClassicForm(QByteArrayView bytes, const FormReadOptions& options)
{
    return ClassicReader().read(bytes, options);
}

} // namespace host
