#pragma once

#include "host/form_file.h"

#include <QWidget>

#include <functional>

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

// A tab dialog moves the controls of the tab it leaves 75,000 twips to the left and those of the
// tab chosen back, as the classic runtime does, through move(name, dxTwips) when move knows the
// control, which then keeps its geometry in twips as code reads it.
void setControlMover(QWidget* widget, std::function<bool(const QString& name, int dxTwips)> move);

} // namespace host
