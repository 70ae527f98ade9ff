#pragma once

#include "host/form_file.h"

#include <QSize>
#include <QWidget>

// The window of a form as the classic runtime makes it: its border and where it first shows.
namespace host {

// A BorderStyle of 0 (none), 1 (fixed single), 3 (fixed dialog) or 4 (fixed tool window) keeps
// the user from resizing the window; StartUpPosition 1 or 2 centres it on the screen (a form
// shown by this host has no owner). Call once the window has its first size.
void applyWindowStyle(const FormControl& form, QWidget* window);

// Lets the user resize a fixed-border form's window: a designer sizes every form, and the layout
// its edge previews is what the form's code would get when it resizes the form.
void letTheDesignerResize(QWidget* window);

// Whether the user cannot resize the window.
bool hasFixedBorder(const QWidget* window);

// Resizes the window as the form's code does, a fixed-border one too: it keeps that size.
void resizeFormWindow(QWidget* window, QSize size);

// Resizes a window just shown and waits until it has that size: a window manager that has not
// yet placed it would otherwise give it back its first size. False when it still has another
// size after timeoutMs.
bool resizeShownWindow(QWidget* window, QSize size, int timeoutMs = 5000);

} // namespace host
