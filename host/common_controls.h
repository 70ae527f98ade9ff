#pragma once

#include "host/form_file.h"

#include <QWidget>

// The controls of the classic runtime's common control libraries (tabs, tool and status bars,
// list and tree views, the flex grid, date pickers ...) and a project's own user controls,
// drawn as Qt widgets from what the form file holds. A class not drawn here stays a placeholder.
namespace host {

class FormPictures;

// The widget of a control of such a class, a child of parent; nullptr for any other class.
QWidget* makeCommonControl(const FormControl& c, QWidget* parent, const FormPictures* pictures);

// Whether the widget is one makeCommonControl made.
bool isCommonControl(const QWidget* widget);

// Where the controls a common control holds go (the pages of a tab dialog, the face of a user
// control); nullptr for a widget that makeCommonControl did not make.
QWidget* commonControlClient(QWidget* widget);

} // namespace host
