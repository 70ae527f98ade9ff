#include "host/form_window.h"

#include "host/classic_form_lexer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

namespace host {

namespace {

int numberOf(const FormControl& form, const QString& key, int fallback)
{
    const auto n = classicNumber(form.properties.value(key));
    return n ? int(*n) : fallback;
}

} // namespace

void applyWindowStyle(const FormControl& form, QWidget* window)
{
    // A user control's or property page's file says nothing of a window.
    if (form.className.compare(u"VB.Form", Qt::CaseInsensitive) != 0)
        return;
    const int border = numberOf(form, QStringLiteral("borderstyle"), 2);
    switch (border) {
    case 0:
        window->setWindowFlag(Qt::FramelessWindowHint);
        break;
    case 3:
        window->setWindowFlag(Qt::Dialog);
        break;
    case 4:
    case 5:
        window->setWindowFlag(Qt::Tool);
        break;
    default:
        break;
    }
    if (border == 0 || border == 1 || border == 3 || border == 4)
        window->setFixedSize(window->size());
    const int position = numberOf(form, QStringLiteral("startupposition"), 0);
    if (position == 1 || position == 2) {
        if (const QScreen* screen = window->screen()) {
            QRect r(QPoint(0, 0), window->size());
            r.moveCenter(screen->availableGeometry().center());
            window->move(r.topLeft());
        }
    }
}

void letTheDesignerResize(QWidget* window)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool hasFixedBorder(const QWidget* window)
{
    return window->minimumSize() == window->maximumSize();
}

void resizeFormWindow(QWidget* window, QSize size)
{
    if (hasFixedBorder(window))
        window->setFixedSize(size);
    else
        window->resize(size);
}

bool resizeShownWindow(QWidget* window, QSize size, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const auto waitFor = [&](const auto& done) {
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    };
    // Until the window is mapped, the window manager's first placement may still come.
    waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    QDeadlineTimer again(0);
    return waitFor([&] {
        if (window->size() == size)
            return true;
        // Asked again while the size differs: a later configure of the window manager may
        // have undone the first request.
        if (again.hasExpired()) {
            resizeFormWindow(window, size);
            again.setRemainingTime(200);
        }
        return false;
    });
}

} // namespace host
