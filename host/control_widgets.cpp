#include "host/control_widgets.h"

#include "host/classic_fonts.h"
#include "host/classic_form_lexer.h"
#include "host/common_controls.h"
#include "host/form_pictures.h"
#include "host/frx_file.h"
#include "host/system_colours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// `key` is ASCII: it is widened on the stack, as a form asks for a dozen keys per control.
QString property(const FormControl& c, const char* key)
{
    QVarLengthArray<QChar, 32> wide;
    for (; *key; ++key)
        wide.append(QLatin1Char(*key));
    return c.properties.value(QString::fromRawData(wide.data(), wide.size()));
}

int number(const FormControl& c, const char* key, int fallback)
{
    const auto n = classicNumber(property(c, key));
    return n ? int(*n) : fallback;
}

bool flag(const FormControl& c, const char* key, bool fallback)
{
    const auto n = classicNumber(property(c, key));
    return n ? *n != 0 : fallback;
}

// The palette roles a control's background and text are drawn in, whatever its widget.
constexpr QPalette::ColorRole kBackRoles[] = {QPalette::Window, QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole kForeRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

// The classic runtime paints these controls' whole box in their BackColor; the others either
// fill it themselves (text and list boxes, buttons) or are drawn on their container.
bool paintsItsBox(const FormControl& c)
{
    switch (c.kind) {
    case ControlKind::Form:
    case ControlKind::PictureBox:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return true;
    case ControlKind::Label:
        return number(c, "backstyle", 1) != 0;
    default:
        return false;
    }
}

// The BackColor of a control whose file gives none, as the classic runtime's controls start.
const char16_t* defaultBackColour(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::DriveListBox:
    case ControlKind::DirListBox:
    case ControlKind::FileListBox:
    case ControlKind::Shape:
        return u"&H80000005&"; // window background
    default:
        return u"&H8000000F&"; // button face
    }
}

// Whether a container of w has colours of its own, which w's palette would inherit.
bool underColours(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_SetPalette))
            return true;
    }
    return false;
}

// The mark of a client area that shows a Picture behind its controls.
constexpr char kHasPicture[] = "classicPicture";

// Whether a control that paints its box in back must: on a container of that colour the box
// looks the same unpainted, and the style's shading of a frame's inside goes on under it. Over
// a picture it is painted, and hides the picture as the classic runtime's does.
bool mustPaint(const FormControl& c, const QWidget* w, const QColor& back)
{
    const QWidget* parent = w->parentWidget();
    return c.kind == ControlKind::Form || !parent ||
           parent->palette().color(QPalette::Window) != back ||
           parent->property(kHasPicture).toBool();
}

// A control draws in its own colours, never its container's: its palette starts from the
// application's for its class with every role set, so that none comes from the parent widget.
// Most controls have no colours of their own on a container of none: the application's
// palette already gives them the classic defaults, and a palette of their own would only cost.
void applyColours(const FormControl& c, QWidget* w)
{
    const QString back = property(c, "backcolor");
    const QString fore = property(c, "forecolor");
    const bool paints = paintsItsBox(c);
    if (back.isEmpty() && fore.isEmpty() && !underColours(w)) {
        if (paints && mustPaint(c, w, w->palette().color(QPalette::Button))) {
            w->setBackgroundRole(QPalette::Button);
            w->setAutoFillBackground(true);
        }
        return;
    }
    QPalette p = QApplication::palette(w);
    p.setResolveMask(~QPalette::ResolveMask(0));
    const QColor backColour =
        classicColour(back, p).value_or(*classicColour(defaultBackColour(c.kind), p));
    const auto foreColour = classicColour(fore, p);
    for (const auto role : kBackRoles)
        p.setColor(role, backColour);
    if (foreColour) {
        for (const auto role : kForeRoles)
            p.setColor(role, *foreColour);
    }
    const bool fill = paints && mustPaint(c, w, backColour);
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

// A colour property of a control drawn by the host itself; fallback, the runtime's default,
// when the file gives none or one that is no colour.
QColor colour(const FormControl& c, const char* key, const char16_t* fallback)
{
    const QPalette palette = QApplication::palette();
    return classicColour(property(c, key), palette).value_or(*classicColour(fallback, palette));
}

int borderWidth(const FormControl& c)
{
    return std::clamp(number(c, "borderwidth", 1), 1, 8192);
}

// The pen of a Line's or Shape's BorderStyle: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot, 6 solid inside the box. The classic runtime draws a wide border solid.
QPen borderPen(const FormControl& c)
{
    const int width = borderWidth(c);
    const int style = number(c, "borderstyle", 1);
    QPen pen(colour(c, "bordercolor", u"&H80000008&"), width);
    pen.setCapStyle(Qt::FlatCap);
    constexpr Qt::PenStyle kStyles[] = {Qt::NoPen,    Qt::SolidLine,   Qt::DashLine,
                                        Qt::DotLine,  Qt::DashDotLine, Qt::DashDotDotLine,
                                        Qt::SolidLine};
    pen.setStyle(style >= 0 && style <= 6 ? kStyles[style] : Qt::SolidLine);
    if (width > 1 && pen.style() != Qt::NoPen)
        pen.setStyle(Qt::SolidLine);
    return pen;
}

// The brush of a Shape's FillStyle: 0 solid, 1 none, 2 horizontal lines, 3 vertical, 4 upward
// diagonals, 5 downward diagonals, 6 cross, 7 diagonal cross, in its FillColor.
QBrush fillBrush(const FormControl& c)
{
    constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                          Qt::VerPattern,   Qt::BDiagPattern,    Qt::FDiagPattern,
                                          Qt::CrossPattern, Qt::DiagCrossPattern};
    const int style = number(c, "fillstyle", 1);
    return QBrush(colour(c, "fillcolor", u"&H00000000&"),
                  style >= 0 && style <= 7 ? kStyles[style] : Qt::NoBrush);
}

void applyFont(const FormControl& c, QWidget* w)
{
    if (!c.properties.contains(QStringLiteral("font.name")))
        return;
    QFont font = w->font();
    const QStringList families =
        classicFontFamilies(property(c, "font.name"), number(c, "font.charset", 1));
    font.setFamily(families.front());
    font.setFamilies(families);
    if (const auto size = classicNumber(property(c, "font.size")); size && *size > 0 && *size < 500)
        font.setPointSizeF(*size);
    font.setBold(number(c, "font.weight", 400) >= 600);
    font.setItalic(flag(c, "font.italic", false));
    font.setUnderline(flag(c, "font.underline", false));
    font.setStrikeOut(flag(c, "font.strikethrough", false));
    w->setFont(font);
}

Qt::Alignment alignment(const FormControl& c)
{
    switch (number(c, "alignment", 0)) {
    case 1:
        return Qt::AlignRight | Qt::AlignTop;
    case 2:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A picture box: a sunken border around a client area that holds its controls, so that the
// controls' positions count from inside the border as the form file gives them.
class PictureBoxWidget : public QFrame {
public:
    PictureBoxWidget(QWidget* parent, bool border) : QFrame(parent), client_(new QWidget(this))
    {
        if (border) {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(2);
        }
        client_->setObjectName(QStringLiteral("client"));
    }
    QWidget* client() const { return client_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        client_->setGeometry(contentsRect());
    }

private:
    QWidget* client_;
};

// A line across its box, from corner to corner, or along it when the box has no width or no
// height. The box reaches lineMargin beyond the line's ends and sides, so that a wide line is
// drawn whole.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, bool rising, QPen pen, int margin)
        : QWidget(parent), rising_(rising), pen_(std::move(pen)), margin_(margin)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        QPainter p(this);
        p.setPen(pen_);
        // The ends' pixels by hand: a box one pixel high or wide makes an empty QRect, whose
        // bottom or right lies outside it.
        const int left = margin_;
        const int top = margin_;
        const int right = std::max(left, width() - 1 - margin_);
        const int bottom = std::max(top, height() - 1 - margin_);
        if (rising_)
            p.drawLine(left, bottom, right, top);
        else
            p.drawLine(left, top, right, bottom);
    }

private:
    bool rising_;
    QPen pen_;
    int margin_;
};

// The classic Shape control: rectangle, square, oval, circle and their rounded forms, its
// BackColor behind the fill when BackStyle is opaque.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, int shape, QPen border, std::optional<QColor> back, QBrush fill)
        : QWidget(parent), shape_(shape), border_(std::move(border)), back_(back),
          fill_(std::move(fill))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double m = border_.style() == Qt::NoPen ? 0 : border_.widthF() / 2;
        QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
        // Square, circle and rounded square take the largest square centred in the box.
        if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (back_)
            draw(p, r, Qt::NoPen, *back_);
        draw(p, r, border_, fill_);
    }

private:
    void draw(QPainter& p, const QRectF& r, const QPen& pen, const QBrush& brush) const
    {
        p.setPen(pen);
        p.setBrush(brush);
        switch (shape_) {
        case 2:
        case 3:
            p.drawEllipse(r);
            break;
        case 4:
        case 5:
            p.drawRoundedRect(r, r.width() / 8, r.height() / 8);
            break;
        default:
            p.drawRect(r);
        }
    }

    int shape_;
    QPen border_;
    std::optional<QColor> back_;
    QBrush fill_;
};

// The texts a control shows, taken from the .frx where the file keeps them there.
struct ShownText {
    QString caption;
    QString text;
    QStringList items;
    QList<qint32> itemData;
};

QWidget* dataControl(const ShownText& t, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    const auto button = [&](Qt::ArrowType arrow) {
        auto* b = new QToolButton(frame);
        b->setArrowType(arrow);
        layout->addWidget(b);
    };
    button(Qt::LeftArrow);
    button(Qt::LeftArrow);
    auto* label = new QLabel(t.caption, frame);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    button(Qt::RightArrow);
    button(Qt::RightArrow);
    return frame;
}

// The listings that the drive, directory and file list boxes show at run time: the working
// folder's.
QListWidget* folderList(QWidget* parent, QDir::Filters filters)
{
    auto* list = new QListWidget(parent);
    list->addItems(QDir::current().entryList(filters | QDir::NoDotAndDotDot, QDir::Name));
    return list;
}

QWidget* placeholder(const FormControl& c, QWidget* parent)
{
    auto* box = new PictureBoxWidget(parent, false);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    auto* label = new QLabel(c.className + u'\n' + c.name, box->client());
    label->setAlignment(Qt::AlignCenter);
    label->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QHBoxLayout(box->client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    return box;
}

QWidget* textBox(const FormControl& c, const ShownText& t, QWidget* parent)
{
    if (flag(c, "multiline", false)) {
        auto* edit = new QPlainTextEdit(t.text, parent);
        const int bars = number(c, "scrollbars", 0);
        edit->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(bars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        return edit;
    }
    auto* edit = new QLineEdit(t.text, parent);
    if (!property(c, "passwordchar").isEmpty())
        edit->setEchoMode(QLineEdit::Password);
    if (const int a = number(c, "alignment", 0); a == 1 || a == 2)
        edit->setAlignment(a == 1 ? Qt::AlignRight : Qt::AlignHCenter);
    return edit;
}

QWidget* make(const FormControl& c, const ShownText& t, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::CommandButton:
        return new QPushButton(t.caption, parent);
    case ControlKind::TextBox:
        return textBox(c, t, parent);
    case ControlKind::Label: {
        // The host's own files have no accelerator marks: their captions show as written.
        auto* label =
            new QLabel(c.className.isEmpty() ? t.caption : withoutAccelerators(t.caption), parent);
        label->setAlignment(alignment(c));
        // The classic label breaks its caption at words to fit its width, except one that
        // sizes itself to a single line.
        label->setWordWrap(!flag(c, "autosize", false) || flag(c, "wordwrap", false));
        if (number(c, "borderstyle", 0) == 1)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->addItems(t.items);
        for (int i = 0; i < std::min(list->count(), int(t.itemData.size())); ++i)
            list->item(i)->setData(Qt::UserRole, t.itemData[i]);
        return list;
    }
    case ControlKind::PictureBox:
        return new PictureBoxWidget(parent, number(c, "borderstyle", 1) != 0);
    case ControlKind::Frame:
        // Without a border the classic frame shows neither line nor caption: only its
        // background and the controls it holds.
        if (number(c, "borderstyle", 1) == 0)
            return new QFrame(parent);
        return new QGroupBox(withoutAccelerators(t.caption), parent);
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(t.caption, parent);
        box->setTristate(number(c, "value", 0) == 2);
        box->setCheckState(number(c, "value", 0) == 1   ? Qt::Checked
                           : number(c, "value", 0) == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        return box;
    }
    case ControlKind::OptionButton: {
        // Qt groups the option buttons of one parent widget: one group per container.
        auto* button = new QRadioButton(t.caption, parent);
        button->setChecked(flag(c, "value", false));
        return button;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->addItems(t.items);
        for (int i = 0; i < std::min(combo->count(), int(t.itemData.size())); ++i)
            combo->setItemData(i, t.itemData[i]);
        combo->setEditable(number(c, "style", 0) != 2);
        if (combo->isEditable())
            combo->setEditText(t.text);
        return combo;
    }
    case ControlKind::Image: {
        auto* image = new QLabel(parent);
        if (number(c, "borderstyle", 0) == 1)
            image->setFrameStyle(QFrame::Box | QFrame::Plain);
        return image;
    }
    case ControlKind::Line:
        return new LineWidget(parent, property(c, "@rising") == u"1", borderPen(c), lineMargin(c));
    case ControlKind::Shape: {
        std::optional<QColor> back;
        if (number(c, "backstyle", 0) == 1)
            back = colour(c, "backcolor", u"&H80000005&");
        return new ShapeWidget(parent, number(c, "shape", 0), borderPen(c), back, fillBrush(c));
    }
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar: {
        auto* bar = new QScrollBar(
            c.kind == ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
        bar->setRange(number(c, "min", 0), number(c, "max", 32767));
        bar->setValue(number(c, "value", 0));
        return bar;
    }
    case ControlKind::DriveListBox: {
        auto* combo = new QComboBox(parent);
        for (const QFileInfo& drive : QDir::drives())
            combo->addItem(drive.absoluteFilePath());
        return combo;
    }
    case ControlKind::DirListBox:
        return folderList(parent, QDir::Dirs);
    case ControlKind::FileListBox:
        return folderList(parent, QDir::Files);
    case ControlKind::Data:
        return dataControl(t, parent);
    case ControlKind::Ole: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return frame;
    }
    case ControlKind::Placeholder:
        return placeholder(c, parent);
    case ControlKind::Anchorel:
        // The control's face; the session gives it the control's own picture.
        return new QLabel(parent);
    case ControlKind::Timer:
    case ControlKind::Menu:
    case ControlKind::Form:
        break;
    }
    return new QWidget(parent);
}

void applyPicture(const FormControl& c, QWidget* w, const FormPictures& pictures)
{
    const QString key = QStringLiteral("picture");
    switch (c.kind) {
    case ControlKind::PictureBox:
        if (const QPixmap p = pictures.picture(c, key); !p.isNull())
            setBackgroundPicture(static_cast<PictureBoxWidget*>(w)->client(), p);
        break;
    case ControlKind::Image:
        if (const QPixmap p = pictures.picture(c, key); !p.isNull()) {
            auto* image = static_cast<QLabel*>(w);
            image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            image->setScaledContents(flag(c, "stretch", false));
            image->setPixmap(p);
        }
        break;
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        // Only the graphical style shows a picture; the standard one ignores it.
        if (number(c, "style", 0) != 1)
            break;
        if (const QPixmap p = pictures.picture(c, key); !p.isNull()) {
            auto* button = static_cast<QAbstractButton*>(w);
            button->setIcon(QIcon(p));
            button->setIconSize(p.deviceIndependentSize().toSize());
        }
        break;
    case ControlKind::Form:
    case ControlKind::TextBox:
    case ControlKind::Label:
    case ControlKind::ListBox:
    case ControlKind::Anchorel:
    case ControlKind::Frame:
    case ControlKind::ComboBox:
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
}

// The key sequence of a menu's Shortcut as the classic designer writes it: ^ for Ctrl, + for
// Shift, % for Alt, then a letter or a key in braces ({F5}, {DEL}, {INSERT}, {BKSP}).
QKeySequence shortcut(const QString& text)
{
    QString keys;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == u'^')
            keys += QStringLiteral("Ctrl+");
        else if (text[i] == u'+')
            keys += QStringLiteral("Shift+");
        else if (text[i] == u'%')
            keys += QStringLiteral("Alt+");
        else
            break;
    }
    QString key = text.mid(i);
    if (key.startsWith(u'{') && key.endsWith(u'}'))
        key = key.mid(1, key.size() - 2);
    if (key.compare(QLatin1String("DEL"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("Del");
    else if (key.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("Ins");
    else if (key.compare(QLatin1String("BKSP"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("Backspace");
    if (key.isEmpty())
        return {};
    return QKeySequence(keys + key);
}

void addMenuItems(const FormControl& menu, QWidget* to)
{
    for (const FormControl& item : menu.children) {
        if (item.kind != ControlKind::Menu)
            continue;
        QAction* action = nullptr;
        if (item.caption == u"-") {
            auto* separator = new QAction(to);
            separator->setSeparator(true);
            action = separator;
        } else if (!item.children.empty()) {
            auto* sub = new QMenu(item.caption, to);
            sub->setObjectName(item.name);
            addMenuItems(item, sub);
            action = sub->menuAction();
        } else {
            action = new QAction(item.caption, to);
            action->setShortcut(shortcut(item.properties.value(QStringLiteral("shortcut"))));
            action->setCheckable(flag(item, "checked", false));
            action->setChecked(flag(item, "checked", false));
        }
        action->setObjectName(item.name);
        action->setEnabled(flag(item, "enabled", true));
        action->setVisible(item.visible);
        to->addAction(action);
    }
}

} // namespace

int lineMargin(const FormControl& line)
{
    return borderWidth(line) / 2;
}

QString withoutAccelerators(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

void setBackgroundPicture(QWidget* client, const QPixmap& picture)
{
    auto* label = new QLabel(client);
    label->setObjectName(QStringLiteral("picture"));
    label->setPixmap(picture);
    label->setGeometry(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->lower();
    client->setProperty(kHasPicture, true);
}

QString shownText(const QString& value, const FormPictures* pictures)
{
    // Only a value that may be a reference is parsed as one: most are plain text.
    if (!pictures || !(value.startsWith(u'$') || value.startsWith(u'"')) || !frxReference(value))
        return value;
    return pictures->text(value);
}

QWidget* makeControlWidget(const FormControl& c, QWidget* parent, const FormPictures* pictures)
{
    QWidget* w = makeCommonControl(c, parent, pictures);
    if (!w) {
        ShownText t{shownText(c.caption, pictures), shownText(c.text, pictures), c.items, {}};
        if (pictures && (c.kind == ControlKind::ListBox || c.kind == ControlKind::ComboBox)) {
            t.items += pictures->list(c);
            t.itemData = pictures->itemData(c);
        }
        w = make(c, t, parent);
    }
    if (pictures)
        applyPicture(c, w, *pictures);
    applyFont(c, w);
    applyColours(c, w);
    if (c.properties.contains(QStringLiteral("enabled")))
        w->setEnabled(flag(c, "enabled", true));
    if (c.properties.contains(QStringLiteral("tooltiptext")))
        w->setToolTip(shownText(property(c, "tooltiptext"), pictures));
    return w;
}

QWidget* clientOf(QWidget* containerWidget, ControlKind kind)
{
    if (QWidget* client = commonControlClient(containerWidget))
        return client;
    if (kind == ControlKind::PictureBox || kind == ControlKind::Placeholder)
        return static_cast<PictureBoxWidget*>(containerWidget)->client();
    return containerWidget;
}

std::optional<QSize> autoSize(const FormControl& c, const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (c.kind != ControlKind::Label || !label || !flag(c, "autosize", false))
        return std::nullopt;
    const int frame = 2 * label->frameWidth();
    const QFontMetrics metrics(label->font());
    // WordWrap keeps the width and grows the height to the lines the caption breaks into.
    const bool wrap = flag(c, "wordwrap", false);
    const QRect room(0, 0, wrap ? std::max(1, w->width() - frame) : QWIDGETSIZE_MAX,
                     QWIDGETSIZE_MAX);
    const QRect text = metrics.boundingRect(
        room, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | (wrap ? Qt::TextWordWrap : 0),
        label->text());
    return QSize(wrap ? w->width() : text.width() + frame, text.height() + frame);
}

void applyFormFont(const FormControl& form, QWidget* window)
{
    if (!form.className.isEmpty() && !form.properties.contains(QStringLiteral("font.name"))) {
        // A classic form without a Font block was drawn in the runtime's default font.
        QFont font = window->font();
        const QStringList families = classicFontFamilies(kClassicDefaultFace, -1);
        font.setFamily(families.front());
        font.setFamilies(families);
        font.setPointSizeF(kClassicDefaultPointSize);
        window->setFont(font);
    }
    applyFont(form, window);
    applyColours(form, window);
}

QMenuBar* makeMenuBar(const FormControl& form, QWidget* parent)
{
    const bool any = std::any_of(form.children.begin(), form.children.end(),
                                 [](const FormControl& c) { return c.kind == ControlKind::Menu; });
    if (!any)
        return nullptr;
    auto* bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    // The classic menu bar is drawn in the desktop's menu colours, not the form's.
    QPalette palette = QApplication::palette(bar);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    bar->setPalette(palette);
    addMenuItems(form, bar);
    return bar;
}

} // namespace host
