#pragma once

#include "host/class_loader.h"
#include "host/form_session.h"

#include <QStringList>

// The layout that the page's entries would give, shown on the form of a design session while
// the user drags its edges, before anything is applied: a second control of the edited
// Anchorel's class holds the page's entries and is bound to the same container as at run
// time, so that the preview is the control's own layout and not the host's idea of it.
namespace host {

class DesignPreview {
public:
    DesignPreview(FormSession& session, ClassLoader& loader, const QString& anchorel);
    // Unbinds the control and puts every control back where the form file has it.
    ~DesignPreview();
    DesignPreview(const DesignPreview&) = delete;
    DesignPreview& operator=(const DesignPreview&) = delete;

    // False with a message when the control cannot be created.
    bool start(QString* error);
    // The five property strings, BoundControls, BoundTop, BoundBottom, BoundLeft, BoundRight:
    // the control takes them and captures the form as designed, then lays it out for the
    // window's present size.
    void setEntries(const QStringList& properties);

private:
    void bind(tenbrace::IDispatch* container);
    void restoreDesignedGeometry();

    FormSession& session_;
    ClassLoader& loader_;
    QString anchorel_;
    tenbrace::ComPtr<tenbrace::IDispatch> control_;
};

} // namespace host
