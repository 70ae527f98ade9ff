#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace ui {

class WindowEvents;
class KeyPreviewFilter;

// A window object lives for the whole run; its widgets exist only while it is loaded.
// Loading builds the widgets at their design state and then runs the load handler; unloading
// runs the unload handler and then destroys the widgets. Data members and routines of the
// object stay usable while it is unloaded, and its next use loads it anew.
//
// Closing a window from its title bar unloads it, unless the window is disabled: as on
// Windows, a disabled window ignores the request. The run ends when, after a handler has
// returned, no window is loaded (see setRunEndHandler()).
class Window {
public:
    explicit Window(QString name);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const QString& name() const { return name_; }

    bool isLoaded() const { return loaded_; }
    // Loads the window unless it is loaded; does not show it.
    void load();
    // Runs the unload handler and destroys the widgets. Does nothing when the window is not
    // loaded or is already unloading (so a window's own unload handler may call it).
    void unload();

    // The top-level widget; loads the window first.
    QWidget* widget();

    // Visible true shows the window without blocking (loading it first); false hides it and
    // keeps it loaded. An unloaded window reads as not visible.
    bool isVisible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Enabled false blocks all user input to the window and its controls.
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Position of the window's outer frame on the screen, in twips.
    int left() const;
    int top() const;
    void setLeft(int twips);
    void setTop(int twips);
    void move(int leftTwips, int topTwips);

    // Activates the window and gives the focus to its control that had it, also when
    // disabling the window took it away, as a window on Windows does; failing that, to the
    // first control in the tab order.
    void setFocus();

protected:
    // Builds the widgets at their design state and returns the top-level one (without a
    // parent). The window takes ownership of it.
    virtual QWidget* createWidgets() = 0;
    // Drops every pointer to the widgets; called after they have been handed over for
    // destruction at unload.
    virtual void forgetControls() {}
    virtual void onLoad() {}
    virtual void onUnload() {}

    // Whether a close request from the title bar unloads the window: only while it is enabled.
    virtual bool takesCloseRequest() const { return isEnabled(); }

    // With key preview on, every key press that produces a character (letters, digits,
    // Enter, Escape, Backspace) reaches onKeyPreview() before the control it is meant for;
    // returning true swallows the key. Keys that produce no character, such as arrows and
    // function keys, are not previewed.
    void setKeyPreview(bool on);
    virtual bool onKeyPreview(QChar key);

    // Enter clicks the default button (or the push button that has the focus) and Escape the
    // cancel button when no control of the window takes the key itself. Set from createWidgets();
    // the buttons belong to the window.
    void setDefaultButton(QAbstractButton* button);
    void setCancelButton(QAbstractButton* button);

private:
    friend class WindowEvents;
    friend class KeyPreviewFilter;

    void installKeyPreview();
    void removeKeyPreview();

    QString name_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    QPointer<QWidget> widget_;
    QList<QPointer<QWidget>> dying_;
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
    QPointer<QObject> keyFilter_;
    QPointer<QWidget> focusBeforeDisabling_;
};

// A window whose controls live in a struct of pointers, made afresh at every load.
template <class Controls> class Form : public Window {
public:
    using Window::Window;

    // The window's controls; like every use of a window, this loads it when it is not loaded.
    // Inside createWidgets() it gives the controls made so far.
    Controls& controls()
    {
        if (!controls_)
            load();
        return *controls_;
    }

protected:
    // A fresh set of controls for createWidgets() to fill.
    Controls& newControls()
    {
        controls_ = std::make_unique<Controls>();
        return *controls_;
    }

private:
    void forgetControls() final { controls_.reset(); }

    std::unique_ptr<Controls> controls_;
};

// The windows loaded at this moment, in the order they were loaded.
QList<Window*> loadedWindows();

// Runs when, after a handler has returned, no window is loaded any more. By default it quits
// the application's event loop; tests install their own. An empty function restores the default.
void setRunEndHandler(std::function<void()> handler);

} // namespace ui
