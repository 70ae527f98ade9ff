#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The controls of the forms toolkit are plain Qt widgets; these helpers give them the few
// behaviours the program's windows rely on.
namespace ui {

// A control of the given kind named `name` (its object name, by which tests and tools find it).
template <class Control, class... Args>
Control* makeControl(QWidget* parent, const char* name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Places a control at left/top with the given size, all in twips of its container.
void place(QWidget* control, int left, int top, int width, int height);

// Gives a top-level window the fixed size of its design (twips): the inside of the window, menu
// bar included, title bar and borders left to the window system.
void setDesignSize(QWidget* window, int widthTwips, int heightTwips);

// The windows are designed for a small 8-point font, as their twip sizes assume: Liberation
// Sans (Debian's fonts-liberation2) or, where it is missing, Arial.
void useDesignFont(QWidget* window);

// A new top-level window with a fixed dialog border, a title bar with only a close button, and
// no task bar entry; in the design font.
QWidget* newFixedDialog(const QString& caption);

// Puts a top-level window in the middle of the screen's free area.
void centreOnScreen(QWidget* window);

// Makes `label` the visible name of `box`: the label's mnemonic moves the focus to the box, and
// a screen reader says the label's text for it.
void labelFor(QLabel* label, QWidget* box);

// The control's own Enabled setting. A control inside a disabled frame keeps its own setting
// and takes it up again when the frame is enabled; QWidget::isEnabled() would say false.
bool enabledFlag(const QWidget* control);

// Check box Value: 0 clear, 1 ticked.
int checkValue(const QCheckBox* box);
void setCheckValue(QCheckBox* box, int value);

// The click handler of a check box runs when the operator clicks it and also whenever the
// program changes its Value; that of an option button whenever it becomes selected, by either,
// and on every click of the operator, also on the option that is selected already.
void onCheckClick(QCheckBox* box, std::function<void()> handler);
void onOptionClick(QRadioButton* option, std::function<void()> handler);

// A click (press and release of the left button) on the widget itself, not on one of its
// children: a click on a label inside a frame is the label's, not the frame's.
void onMouseClick(QWidget* widget, std::function<void()> handler);

// List box Text: reading gives the selected item's text (empty when none is selected);
// writing selects the item with that text, or nothing when there is none.
QString listText(const QListWidget* list);
void setListText(QListWidget* list, const QString& text);

// Text box properties. Locked keeps the text selectable but not editable; MaxLength 0 means
// no limit; a password character is shown in place of every character typed.
void setLocked(QLineEdit* box, bool locked);
void setMaxLength(QLineEdit* box, int maxLength);
void setPasswordChar(QLineEdit* box, QChar shown);

} // namespace ui
