#include "host/control_widgets.h"

#include "host/classic_form_lexer.h"
#include "host/common_controls.h"
#include "host/form_pictures.h"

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

// A colour as the classic designer writes it, &H00BBGGRR&; the system colours (&H80000000& and
// up) are the platform's, which the widget's own palette already gives.
std::optional<QColor> colour(const FormControl& c, const char* key)
{
    QString text = property(c, key);
    if (!text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return std::nullopt;
    text = text.mid(2);
    if (text.endsWith(u'&'))
        text.chop(1);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value & 0x80000000u)
        return std::nullopt;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void applyColours(const FormControl& c, QWidget* w)
{
    const auto back = colour(c, "backcolor");
    const auto fore = colour(c, "forecolor");
    if (!back && !fore)
        return;
    QPalette p = w->palette();
    if (back) {
        p.setColor(QPalette::Window, *back);
        p.setColor(QPalette::Base, *back);
        p.setColor(QPalette::Button, *back);
        w->setAutoFillBackground(true);
    }
    if (fore) {
        p.setColor(QPalette::WindowText, *fore);
        p.setColor(QPalette::Text, *fore);
        p.setColor(QPalette::ButtonText, *fore);
    }
    w->setPalette(p);
}

void applyFont(const FormControl& c, QWidget* w)
{
    if (!c.properties.contains(QStringLiteral("font.name")))
        return;
    QFont font = w->font();
    font.setFamily(property(c, "font.name"));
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

// A line across its box, from corner to corner.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, bool rising, QColor colour, int width)
        : QWidget(parent), rising_(rising), colour_(colour), width_(width)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(colour_, width_));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (rising_)
            p.drawLine(r.bottomLeft(), r.topRight());
        else
            p.drawLine(r.topLeft(), r.bottomRight());
    }

private:
    bool rising_;
    QColor colour_;
    int width_;
};

// The classic Shape control: rectangle, square, oval, circle and their rounded forms.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, int shape, QColor border, std::optional<QColor> fill, int width)
        : QWidget(parent), shape_(shape), border_(border), fill_(fill), width_(width)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, width_));
        p.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
        QRectF r = QRectF(rect()).adjusted(width_ / 2.0, width_ / 2.0, -width_ / 2.0 - 1,
                                           -width_ / 2.0 - 1);
        // Square, circle and rounded square take the largest square centred in the box.
        if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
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

private:
    int shape_;
    QColor border_;
    std::optional<QColor> fill_;
    int width_;
};

QWidget* dataControl(const FormControl& c, QWidget* parent)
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
    auto* label = new QLabel(c.caption, frame);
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

QWidget* textBox(const FormControl& c, QWidget* parent)
{
    if (flag(c, "multiline", false)) {
        auto* edit = new QPlainTextEdit(c.text, parent);
        const int bars = number(c, "scrollbars", 0);
        edit->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(bars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        return edit;
    }
    auto* edit = new QLineEdit(c.text, parent);
    if (!property(c, "passwordchar").isEmpty())
        edit->setEchoMode(QLineEdit::Password);
    if (const int a = number(c, "alignment", 0); a == 1 || a == 2)
        edit->setAlignment(a == 1 ? Qt::AlignRight : Qt::AlignHCenter);
    return edit;
}

QWidget* make(const FormControl& c, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::CommandButton:
        return new QPushButton(c.caption, parent);
    case ControlKind::TextBox:
        return textBox(c, parent);
    case ControlKind::Label: {
        // The host's own files have no accelerator marks: their captions show as written.
        auto* label =
            new QLabel(c.className.isEmpty() ? c.caption : withoutAccelerators(c.caption), parent);
        label->setAlignment(alignment(c));
        label->setWordWrap(true);
        if (number(c, "borderstyle", 0) == 1)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->addItems(c.items);
        return list;
    }
    case ControlKind::PictureBox:
        return new PictureBoxWidget(parent, number(c, "borderstyle", 1) != 0);
    case ControlKind::Frame:
        return new QGroupBox(withoutAccelerators(c.caption), parent);
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(c.caption, parent);
        box->setTristate(number(c, "value", 0) == 2);
        box->setCheckState(number(c, "value", 0) == 1   ? Qt::Checked
                           : number(c, "value", 0) == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        return box;
    }
    case ControlKind::OptionButton: {
        // Qt groups the option buttons of one parent widget: one group per container.
        auto* button = new QRadioButton(c.caption, parent);
        button->setChecked(flag(c, "value", false));
        return button;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(number(c, "style", 0) != 2);
        if (combo->isEditable())
            combo->setEditText(c.text);
        return combo;
    }
    case ControlKind::Image: {
        auto* image = new QLabel(parent);
        if (number(c, "borderstyle", 0) == 1)
            image->setFrameStyle(QFrame::Box | QFrame::Plain);
        return image;
    }
    case ControlKind::Line:
        return new LineWidget(parent, property(c, "@rising") == u"1",
                              colour(c, "bordercolor").value_or(Qt::black),
                              std::max(1, number(c, "borderwidth", 1)));
    case ControlKind::Shape: {
        std::optional<QColor> fill;
        if (number(c, "fillstyle", 1) == 0)
            fill = colour(c, "fillcolor").value_or(Qt::black);
        else if (number(c, "backstyle", 0) == 1)
            fill = colour(c, "backcolor").value_or(Qt::white);
        return new ShapeWidget(parent, number(c, "shape", 0),
                               colour(c, "bordercolor").value_or(Qt::black), fill,
                               std::max(1, number(c, "borderwidth", 1)));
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
        return dataControl(c, parent);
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
}

QWidget* makeControlWidget(const FormControl& c, QWidget* parent, const FormPictures* pictures)
{
    QWidget* w = makeCommonControl(c, parent, pictures);
    if (!w)
        w = make(c, parent);
    if (pictures)
        applyPicture(c, w, *pictures);
    applyFont(c, w);
    applyColours(c, w);
    if (c.properties.contains(QStringLiteral("enabled")))
        w->setEnabled(flag(c, "enabled", true));
    if (c.properties.contains(QStringLiteral("tooltiptext")))
        w->setToolTip(property(c, "tooltiptext"));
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

void applyFormFont(const FormControl& form, QWidget* window)
{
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
    addMenuItems(form, bar);
    return bar;
}

} // namespace host
