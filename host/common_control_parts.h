#pragma once

#include "host/form_file.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// What the drawings of the common controls share: their properties as the classic designer
// writes them, and the numbered items of their collections.
namespace host {

class FormPictures;

namespace controls {

// A collection holds at most this many items here: a count in a file is outside input.
inline constexpr int kMaxItems = 1000;

using ControlMover = std::function<bool(const QString& name, int dxTwips)>;

struct Args {
    const FormControl& c;
    QWidget* parent;
    const FormPictures* pictures; // nullptr: no pictures, no image lists, no user controls
};

// The property under its folded key ("panels.panel1.text"); empty when missing.
QString text(const FormControl& c, const QString& key);
// A number property; fallback when it is missing or not a number.
int number(const FormControl& c, const QString& key, int fallback);
// A length in twips, from 0 to kMaxTwips whatever the file says.
int length(const FormControl& c, const QString& key, int fallback);
// -1 (True) and other non-zero numbers are true.
bool flag(const FormControl& c, const QString& key, bool fallback);

// The key prefixes ("panels.panel1.", ...) of a collection block's items, as the designer
// writes them: BeginProperty Panels with NumPanels = 2, then BeginProperty Panel1, Panel2, or
// ColumnHeader(1), ColumnHeader(2). An item that is missing ends the list.
QStringList items(const FormControl& c, const QString& collection, const QString& countKey,
                  const QString& item);

// Twips of the form file in pixels of the widget's screen.
int pixels(const QWidget* w, qint64 twips);

// A date the file keeps as the classic runtime does: days since 30 December 1899.
std::optional<QDate> oleDate(const FormControl& c, const QString& key);

QWidget* makeSSTab(const Args& a);
// Gives a tab dialog the mover of its controls; false for any other widget.
bool setTabControlMover(QWidget* w, ControlMover mover);
QWidget* makeTabStrip(const Args& a);
QWidget* makeToolbar(const Args& a);
QWidget* makeStatusBar(const Args& a);
QWidget* makeProgressBar(const Args& a);
QWidget* makeSlider(const Args& a);
QWidget* makeUpDown(const Args& a);
QWidget* makeDatePicker(const Args& a);
QWidget* makeMonthView(const Args& a);
QWidget* makeListView(const Args& a);
QWidget* makeTreeView(const Args& a);
QWidget* makeFlexGrid(const Args& a);
QWidget* makeRichTextBox(const Args& a);
// The project's own user control from its .ctl; nullptr when its file is not to be had.
QWidget* makeUserControl(const Args& a);

} // namespace controls
} // namespace host
