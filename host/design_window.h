#pragma once

#include "host/class_loader.h"
#include "host/commands.h"
#include "host/design_notices.h"
#include "host/form_session.h"

#include <optional>
#include <vector>

// The windows of a design session: the form, and beside it the property frame with the page,
// the notices about the form and their offers. The form takes clicks while the frame is open.
namespace host {

struct DesignAnswer {
    bool ok = false; // OK, not Cancel or closing the form
    // The offers left ticked.
    bool sizable = false;
    bool crlf = false;
    bool inCodePage = false;
};

// Shows the form and the page for `selection` (the first of which is the Anchorel named
// `anchorel`) until the user answers; nothing, with a message, when the page cannot be shown.
std::optional<DesignAnswer>
editBesideTheForm(FormSession& session, ClassLoader& loader, const tenbrace::CLSID& page,
                  const std::vector<tenbrace::ComPtr<tenbrace::IUnknown>>& selection,
                  const QString& anchorel, const QList<DesignNotice>& notices,
                  const DesignOptions& options, QString* error);

} // namespace host
