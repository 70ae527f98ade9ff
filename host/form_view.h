#pragma once

#include "host/form_file.h"
#include "host/twips.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// The real widgets of a form. Each control keeps its geometry in twips, as the form file gives
// it and the late-bound objects convert it to their container's units, and its widget shows
// that geometry in pixels; keeping the twips avoids the drift that converting pixels back would
// add on every layout pass.
namespace host {

class FormView;
class FormPictures;

class HostControl {
public:
    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    QWidget* widget() const { return widget_; }
    // The container holding this control (a picture box, frame or other library's control), or
    // nullptr when the form holds it.
    HostControl* container() const { return container_; }
    // The scale of that container, which the control's late-bound geometry is given in.
    const ContainerScale& containerScale() const { return units_; }
    // The scale of the control's own client area, for a picture box.
    const ContainerScale& ownScale() const { return ownUnits_; }

    // Position in the container's client area and outer size, in twips.
    qint32 left() const { return twips_.left; }
    qint32 top() const { return twips_.top; }
    qint32 width() const { return twips_.width; }
    qint32 height() const { return twips_.height; }
    void setLeft(qint32 twips);
    void setTop(qint32 twips);
    void setWidth(qint32 twips);
    void setHeight(qint32 twips);

    // Called after this control's size changed (picture boxes tell their subscribers).
    std::function<void()> onResized;

private:
    friend class FormView;
    struct Geometry {
        qint32 left = 0, top = 0, width = 0, height = 0;
    };
    QPoint pixelPosition() const;
    QSize pixelSize() const;
    // True when a living batch is to show the new geometry instead, which it then will.
    bool leaveToBatch();
    void applyPosition();
    void applySize();

    ControlKind kind_ = ControlKind::CommandButton;
    QString name_;
    QPointer<QWidget> widget_;
    HostControl* container_ = nullptr;
    ContainerScale units_;
    ContainerScale ownUnits_;
    Geometry twips_;
    FormView* view_ = nullptr;
    bool heldBack_ = false;
    int margin_ = 0; // pixels the widget reaches beyond the box on each side: a wide line's
};

class FormView {
public:
    // Builds the widgets, not shown. logicalDpi 0 takes the screen's. pictures, when given,
    // supplies the pictures the form's file keeps beside it.
    explicit FormView(const FormControl& form, double logicalDpi = 0,
                      const FormPictures* pictures = nullptr);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    QWidget* window() const { return window_.get(); }
    // The area the form's controls sit in: the window without its menu bar.
    QWidget* clientArea() const { return client_; }
    // The classes of the controls shown as placeholders, each once, in file order.
    const QStringList& placeholderClasses() const { return placeholderClasses_; }
    // The controls that have no face at run time (timers, common dialogs, image lists ...), in
    // file order, each "name (class)".
    const QStringList& facelessControls() const { return facelessControls_; }
    const QString& name() const { return name_; }
    const Twips& scale() const { return scale_; }
    // The scale of the form's client area, which the late-bound geometry of the controls it
    // holds is given in.
    const ContainerScale& formScale() const { return formUnits_; }

    // The control of that name, ASCII case ignored; nullptr when there is none.
    HostControl* find(QStringView name) const;
    // Its position in controls(), for callers that keep something per control in that order;
    // -1 when there is none.
    std::ptrdiff_t indexOf(QStringView name) const;
    const std::vector<std::unique_ptr<HostControl>>& controls() const { return controls_; }

    // The form's outer size in twips: the client area plus a fixed allowance for border and
    // title bar. A window's real frame is unknown until the window manager has mapped it and
    // differs between them; a constant allowance keeps every size difference, which is all
    // the layout uses, exact.
    qint32 outerWidth() const;
    qint32 outerHeight() const;
    // The client area's size in twips.
    qint32 clientWidth() const;
    qint32 clientHeight() const;
    void setOuterWidth(qint32 twips);
    void setOuterHeight(qint32 twips);
    qint32 left() const;
    qint32 top() const;
    void setLeft(qint32 twips);
    void setTop(qint32 twips);

    static constexpr int kBorderAllowancePixelsX = 8;
    static constexpr int kBorderAllowancePixelsY = 31;

    // Called after every resize of the form's window.
    std::function<void()> onResized;

    // While one lives, the controls keep their new geometry in twips and their widgets take it
    // when the last one goes: one geometry change per widget for a whole layout pass, instead
    // of one per Left, Top, Width and Height it writes. Nests.
    class Batch {
    public:
        explicit Batch(FormView& view) : view_(view) { ++view_.batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FormView& view_;
    };

private:
    friend class HostControl;
    class ResizeWatcher;
    // The control's widget and those of the controls it holds; nullptr for a menu.
    QWidget* build(const FormControl& c, HostControl* container, const ContainerScale& units,
                   QWidget* parent, const FormPictures* pictures);
    // The widgets of c's children in client, stacked as the classic runtime stacks them.
    void buildChildren(const FormControl& c, HostControl* container, QWidget* client,
                       const FormPictures* pictures);
    // Puts the picture boxes that have an Align along the client area's edges, in file order.
    void arrangeAligned();

    Twips scale_;
    ContainerScale formUnits_;
    QString name_;
    std::unique_ptr<QWidget> window_;
    QWidget* client_ = nullptr;
    std::unique_ptr<ResizeWatcher> watcher_;
    QStringList placeholderClasses_;
    QStringList facelessControls_;
    std::vector<std::pair<HostControl*, int>> aligned_; // the box and its Align
    std::vector<std::unique_ptr<HostControl>> controls_;
    int batches_ = 0;
    std::vector<HostControl*> held_; // by the batches, in the order first written
    // Found by every step of every layout pass: hashed on the name with ASCII case folded,
    // looked up without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const;
    };
    std::unordered_map<std::u16string, std::size_t, NameHash, NameEqual> byName_;
};

} // namespace host
