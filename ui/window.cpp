#include "window.h"

#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

QList<Window*>& loadedList()
{
    static QList<Window*> windows;
    return windows;
}

std::function<void()>& runEndHandler()
{
    static std::function<void()> handler;
    return handler;
}

void endRun()
{
    if (runEndHandler())
        runEndHandler()();
    else
        QCoreApplication::quit();
}

// The check waits for the event loop, so that a handler which unloads its own window and then
// shows another one keeps the run going. One check pending at a time is enough.
void scheduleRunEndCheck()
{
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            pending = false;
            if (loadedList().isEmpty())
                endRun();
        },
        Qt::QueuedConnection);
}

bool producesCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c.isPrint() || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x1b) ||
           c == QLatin1Char('\b');
}

bool usable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

// Watches the top-level widget: a close from the title bar becomes an unload when the window
// takes one, and Enter or Escape that no control took click the default or cancel button.
class WindowEvents : public QObject {
public:
    WindowEvents(Window& window, QWidget* top) : QObject(top), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (window_.takesCloseRequest())
                window_.unload();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return clickButtonFor(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    bool clickButtonFor(QKeyEvent& event)
    {
        QAbstractButton* button = nullptr;
        if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
            button = focusedPushButton();
            if (!button)
                button = window_.defaultButton_;
        } else if (event.key() == Qt::Key_Escape)
            button = window_.cancelButton_;
        if (!usable(button))
            return false;
        event.accept();
        button->click();
        return true;
    }

    // As on Windows, a push button that has the focus stands in for the default button, so
    // Enter on a focused Cancel cancels.
    QPushButton* focusedPushButton() const
    {
        auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(parent())->focusWidget());
        return usable(button) ? button : nullptr;
    }

    Window& window_;
};

// Sees every key press meant for a widget of its window before that widget does. A key the
// window does not swallow is handed on as a copy, so that its passage through the parents
// (which would bring it here again) happens with the preview out of the way.
class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(Window& window, QWidget* top) : QObject(top), window_(window), top_(top) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (resending_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != top_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!producesCharacter(*key))
            return false;

        key->accept();
        QPointer<QWidget> alive(target);
        if (window_.onKeyPreview(key->text().front()))
            return true;
        if (alive) {
            std::unique_ptr<QEvent> copy(key->clone());
            resending_ = true;
            QCoreApplication::sendEvent(alive, copy.get());
            resending_ = false;
        }
        return true;
    }

private:
    static inline bool resending_ = false;
    Window& window_;
    QWidget* top_;
};

Window::Window(QString name) : name_(std::move(name)) {}

Window::~Window()
{
    loadedList().removeAll(this);
    if (widget_ && qApp && keyFilter_)
        qApp->removeEventFilter(keyFilter_);
    delete widget_;
    for (const QPointer<QWidget>& w : std::as_const(dying_))
        delete w;
}

void Window::load()
{
    if (loaded_)
        return;
    QWidget* top = createWidgets();
    top->setObjectName(name_);
    top->installEventFilter(new WindowEvents(*this, top));
    widget_ = top;
    loaded_ = true;
    loadedList().append(this);
    if (keyPreview_)
        installKeyPreview();
    onLoad();
}

void Window::unload()
{
    if (!loaded_ || unloading_)
        return;
    unloading_ = true;
    onUnload();
    removeKeyPreview();
    dying_.removeAll(nullptr);
    if (widget_) {
        widget_->hide();
        // Deferred: the widget may be in the middle of delivering the very click that unloads it.
        widget_->deleteLater();
        dying_.append(widget_);
    }
    widget_ = nullptr;
    defaultButton_ = nullptr;
    cancelButton_ = nullptr;
    forgetControls();
    loaded_ = false;
    unloading_ = false;
    loadedList().removeAll(this);
    if (loadedList().isEmpty())
        scheduleRunEndCheck();
}

QWidget* Window::widget()
{
    load();
    return widget_;
}

bool Window::isVisible() const
{
    return loaded_ && widget_ && widget_->isVisible();
}

void Window::setVisible(bool visible)
{
    QWidget* top = widget();
    if (visible) {
        top->show();
        top->raise();
        top->activateWindow();
    } else {
        top->hide();
    }
}

bool Window::isEnabled() const
{
    return loaded_ && widget_ && widget_->isEnabled();
}

void Window::setEnabled(bool enabled)
{
    QWidget* top = widget();
    // Disabling takes the focus from the window's control for good; setFocus() gives it back.
    if (!enabled && top->isEnabled() && top->focusWidget())
        focusBeforeDisabling_ = top->focusWidget();
    top->setEnabled(enabled);
}

int Window::left() const
{
    return widget_ ? pixelsToTwipsX(widget_->frameGeometry().x()) : 0;
}

int Window::top() const
{
    return widget_ ? pixelsToTwipsY(widget_->frameGeometry().y()) : 0;
}

void Window::setLeft(int twips)
{
    move(twips, top());
}

void Window::setTop(int twips)
{
    move(left(), twips);
}

void Window::move(int leftTwips, int topTwips)
{
    widget()->move(twipsToPixelsX(leftTwips), twipsToPixelsY(topTwips));
}

void Window::setFocus()
{
    QWidget* top = widget();
    top->activateWindow();
    const auto canTakeFocus = [top](QWidget* w) {
        return w && w != top && w->window() == top && w->isEnabled() && w->isVisibleTo(top) &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* target = top->focusWidget();
    if (!canTakeFocus(target))
        target = focusBeforeDisabling_;
    // Otherwise the first control in the tab order, so that Enter and Space reach a control.
    for (QWidget* w = top->nextInFocusChain(); !canTakeFocus(target) && w != top;
         w = w->nextInFocusChain())
        target = w;
    (canTakeFocus(target) ? target : top)->setFocus();
}

void Window::setKeyPreview(bool on)
{
    keyPreview_ = on;
    if (!loaded_)
        return;
    if (on)
        installKeyPreview();
    else
        removeKeyPreview();
}

bool Window::onKeyPreview(QChar)
{
    return false;
}

void Window::setDefaultButton(QAbstractButton* button)
{
    defaultButton_ = button;
}

void Window::setCancelButton(QAbstractButton* button)
{
    cancelButton_ = button;
}

void Window::installKeyPreview()
{
    if (keyFilter_ || !widget_ || !qApp)
        return;
    keyFilter_ = new KeyPreviewFilter(*this, widget_);
    qApp->installEventFilter(keyFilter_);
}

void Window::removeKeyPreview()
{
    if (keyFilter_ && qApp)
        qApp->removeEventFilter(keyFilter_);
    keyFilter_ = nullptr;
}

QList<Window*> loadedWindows()
{
    return loadedList();
}

void setRunEndHandler(std::function<void()> handler)
{
    runEndHandler() = std::move(handler);
}

} // namespace ui
