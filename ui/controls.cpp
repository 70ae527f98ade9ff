/*
 * Implements the window and control helpers on plain Qt widgets: sizes go through the twips
 * conversion, and click handlers hang on Qt signals or on an event filter. Two private classes do
 * what signals and properties cannot: ClickFilter recognises a click on any widget, and
 * PasswordCharStyle replaces the masking character. Handlers and filters are tied to their widget
 * and end with it, while password styles are shared and belong to the application.
 */
#include "controls.h"

#include "twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>

#include <memory>

namespace ui {

namespace {

// Turns a left press and a later left release, both on the bare widget, into one handler call. The
// widget is the filter's parent, so it owns the filter and deletes it.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget), handler_(std::move(handler))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast below relies on this: the parent is known to be a QWidget.
        if (watched != parent())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Set afresh by each press, so a press on a child or with another button cancels an
            // earlier one.
            pressed_ = mouse->button() == Qt::LeftButton && onWidgetItself(widget, *mouse);
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool click =
                pressed_ && mouse->button() == Qt::LeftButton && onWidgetItself(widget, *mouse);
            pressed_ = false;
            if (click) {
                mouse->accept();
                handler_();
                // Stops the release here, so the widget's own handling of it does not run after
                // the handler.
                return true;
            }
        }
        return false;
    }

private:
    static bool onWidgetItself(QWidget* widget, const QMouseEvent& mouse)
    {
        // The position is relative to the widget, so a release after dragging outside fails the
        // rect test and is no click.
        const QPoint pos = mouse.position().toPoint();
        return widget->rect().contains(pos) && widget->childAt(pos) == nullptr;
    }

    std::function<void()> handler_;
    bool pressed_ = false;
};

class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar shown) : shown_(shown) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Qt takes the masking character from this hint as a character code; every other hint goes
        // to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return shown_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar shown_;
};

// Trims before looking for the colon, so "&Name: " gives "Name". At most one colon is removed.
QString plainLabelText(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

void setDesignSize(QWidget* window, int widthTwips, int heightTwips)
{
    window->setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

void useDesignFont(QWidget* window)
{
    // The boxes were sized for the 8-point system font of the operators' machines. No free
    // font has its metrics; Liberation Sans, with Arial's, is a little narrower at that size,
    // so every caption keeps to its box (the desktop's default sans runs a sixth wider).
    constexpr int kDesignPointSize = 8;
    QFont font = window->font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(kDesignPointSize);
    window->setFont(font);
}

QWidget* newFixedDialog(const QString& caption)
{
    auto* window =
        new QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    useDesignFont(window);
    return window;
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Uses the size without title bar and borders, so it is the inside of the window that is
        // centred. Set the window's size before calling this.
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void labelFor(QLabel* label, QWidget* box)
{
    label->setBuddy(box);
    box->setAccessibleName(plainLabelText(label->text()));
}

bool enabledFlag(const QWidget* control)
{
    // Qt sets this attribute when the control itself is disabled, not when it is greyed only
    // through its parent.
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

int checkValue(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

void setCheckValue(QCheckBox* box, int value)
{
    box->setChecked(value != 0);
}

void onCheckClick(QCheckBox* box, std::function<void()> handler)
{
    // toggled reports changes only: setting the value the box already has does not run the
    // handler.
    QObject::connect(box, &QCheckBox::toggled, box,
                     [handler = std::move(handler)](bool) { handler(); });
}

void onOptionClick(QRadioButton* option, std::function<void()> handler)
{
    // A click on the option that is already selected changes nothing, so no toggle reports it;
    // whether the option was selected when the press began tells that click from one that selects.
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    auto selectedAtPress = std::make_shared<bool>(false);
    // Each click runs the handler once. On an unselected option the press stores false, toggled
    // runs the handler and clicked skips it. On a selected one the press stores true, no toggle
    // comes and clicked runs it. A selection made by the program arrives through toggled alone.
    QObject::connect(option, &QRadioButton::toggled, option, [shared](bool selected) {
        if (selected)
            (*shared)();
    });
    QObject::connect(option, &QRadioButton::pressed, option,
                     [option, selectedAtPress] { *selectedAtPress = option->isChecked(); });
    QObject::connect(option, &QRadioButton::clicked, option, [shared, selectedAtPress] {
        if (*selectedAtPress)
            (*shared)();
        *selectedAtPress = false;
    });
}

void onMouseClick(QWidget* widget, std::function<void()> handler)
{
    // The filter installed last runs first and consumes the release, so a second handler on the
    // same widget takes the clicks away from the first.
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

QString listText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // The current item can be unselected, as it only marks the keyboard position, so both are
    // checked.
    return item && item->isSelected() ? item->text() : QString();
}

void setListText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        // Current item and selection are separate states; both are cleared so that nothing stays
        // marked.
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    // With duplicate texts the first match is taken.
    list->setCurrentItem(found.front());
    found.front()->setSelected(true);
}

void setLocked(QLineEdit* box, bool locked)
{
    box->setReadOnly(locked);
}

void setMaxLength(QLineEdit* box, int maxLength)
{
    // The limit a new QLineEdit starts with; zero and negative lengths both lead here.
    constexpr int kUnlimited = 32767;
    box->setMaxLength(maxLength > 0 ? maxLength : kUnlimited);
}

void setPasswordChar(QLineEdit* box, QChar shown)
{
    // One style per character for the whole run: a widget does not own the style it is given.
    static QHash<QChar, QPointer<PasswordCharStyle>> styles;
    // A reference into the table, so the assignment below fills the slot. The application deletes
    // the styles at its end, which turns the stored pointers null, and a later call then makes a
    // new style.
    QPointer<PasswordCharStyle>& style = styles[shown];
    if (!style) {
        style = new PasswordCharStyle(shown);
        style->setParent(QCoreApplication::instance());
    }
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

} // namespace ui
