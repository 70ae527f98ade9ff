#pragma once

#include "tenbrace/dispatch.h"
#include "tenbrace/host_objects.h"

#include "host/form_view.h"

#include <QSize>

#include <memory>
#include <optional>
#include <vector>

// The form, its picture boxes and its other controls as late-bound objects for controls that
// lay them out: `Left`, `Top`, `Width`, `Height` (a form's in twips, a control's in its
// container's units), the form's and picture boxes' `ScaleMode`, `ScaleWidth` and
// `ScaleHeight`, `Parent`, the form's `Controls` collection with `Item(name)`, the type tests
// and the resize subscriptions.
namespace host {

class FormObject;
class ControlObject;
class ControlsObject;

// What the objects share with their owner; cleared when the form goes, so that an object a
// control still holds answers E_UNEXPECTED instead of touching freed widgets.
struct HostObjectContext {
    FormView* view = nullptr;
    FormObject* form = nullptr;
    ControlsObject* controls = nullptr;
    // One per control, in the order of view->controls(), so that a name the view finds leads
    // straight to its object.
    std::vector<ControlObject*> objects;
    // While set, the form's client size in twips as the form tells it to the controls.
    std::optional<QSize> reportedClient;
};

class HostObjects {
public:
    explicit HostObjects(FormView& view);
    // Ends every subscription and cuts the objects off from the widgets.
    ~HostObjects();
    HostObjects(const HostObjects&) = delete;
    HostObjects& operator=(const HostObjects&) = delete;

    tenbrace::IDispatch* form() const;
    // While set, the form tells the controls this client size in twips (and the outer size
    // that goes with it) instead of its window's: a control then captures the layout as the
    // form was designed although its window shows another size.
    void setReportedClientSize(std::optional<QSize> twips) { context_->reportedClient = twips; }
    // The object of a control of the form, or nullptr for an unknown name.
    tenbrace::IDispatch* control(QStringView name) const;

private:
    std::shared_ptr<HostObjectContext> context_;
};

} // namespace host
