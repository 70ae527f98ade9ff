#pragma once

#include "host/form_file.h"

#include <QWidget>

#include <optional>

class QMenuBar;

// The Qt widget that shows each kind of control, set up from the control's properties as the
// form file gives them (caption, alignment, border, font, colours, list entries ...).
namespace host {

class FormPictures;

// The widget of a control, a child of `parent`, with its picture when pictures has one for it.
// A container's children go into clientOf(widget).
QWidget* makeControlWidget(const FormControl& c, QWidget* parent,
                           const FormPictures* pictures = nullptr);

// How far, in pixels, a Line's widget reaches beyond the line's ends and sides: half its
// BorderWidth, so that a wide line is drawn whole.
int lineMargin(const FormControl& line);

// A text property's value as shown: the string it refers to in the .frx (Caption =
// $"Form1.frx":0000) when it is such a reference and pictures has the file, else as written.
QString shownText(const QString& value, const FormPictures* pictures);

// A picture drawn at the top left of a client area, behind the controls it holds, as the
// classic runtime draws a form's or picture box's Picture.
void setBackgroundPicture(QWidget* client, const QPixmap& picture);

// Where a container's children go: its client area inside any border.
QWidget* clientOf(QWidget* containerWidget, ControlKind kind);

// The size in pixels of an AutoSize label's widget w: its caption on one line, or its lines
// within its width with WordWrap; nothing for any other control.
std::optional<QSize> autoSize(const FormControl& c, const QWidget* w);

// The form's font, from its Font block; the classic runtime's default for a classic form
// without one, the application's own for a form of the host's own.
void applyFormFont(const FormControl& form, QWidget* window);

// The menu bar of a form whose file has menus (children of kind Menu); nullptr without any.
QMenuBar* makeMenuBar(const FormControl& form, QWidget* parent);

// A caption with the classic designer's accelerator marks as plain text: "&&" is "&", a lone "&"
// marks the next letter and goes.
QString withoutAccelerators(const QString& caption);

} // namespace host
