#pragma once

#include "host/form_file.h"

#include <QWidget>

class QMenuBar;

// The Qt widget that shows each kind of control, set up from the control's properties as the
// form file gives them (caption, alignment, border, font, colours, list entries ...).
namespace host {

// The widget of a control, a child of `parent`. A container's children go into
// clientOf(widget).
QWidget* makeControlWidget(const FormControl& c, QWidget* parent);

// Where a container's children go: its client area inside any border.
QWidget* clientOf(QWidget* containerWidget, ControlKind kind);

// The form's font, from its Font block; the application's own when it has none.
void applyFormFont(const FormControl& form, QWidget* window);

// The menu bar of a form whose file has menus (children of kind Menu); nullptr without any.
QMenuBar* makeMenuBar(const FormControl& form, QWidget* parent);

// A caption with the classic designer's accelerator marks as plain text: "&&" is "&", a lone "&"
// marks the next letter and goes.
QString withoutAccelerators(const QString& caption);

} // namespace host
