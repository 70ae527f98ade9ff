#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace meter {

// Shows the busy cursor over every window of the program while a reading waits, and
// restores it on every way out. Does nothing in a program without a GUI.
class BusyCursor {
public:
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            shown_ = true;
        }
    }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Restores early, e.g. before a message box that must not show the busy cursor.
    void restore()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = false;
};

} // namespace meter
