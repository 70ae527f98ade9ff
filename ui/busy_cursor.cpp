/*
 * Pushes a wait cursor onto Qt's override stack and pops it exactly once, in restore() or the
 * destructor, with shown_ recording whether a pop is due.
 */
#include "busy_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace ui {

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown_ = true;
    }
}

BusyCursor::~BusyCursor()
{
    restore();
}

void BusyCursor::restore()
{
    if (shown_)
        QGuiApplication::restoreOverrideCursor();
    shown_ = false;
}

} // namespace ui
