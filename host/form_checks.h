#pragma once

#include "host/form_file.h"

// Mistakes in a form that do not stop it from opening but would make it behave other than its
// author meant: said, each with its line, instead of swallowed. The form itself is not changed:
// the controls keep their own semantics (a name without its ";" is no entry, a flag other than
// "T" anchors nothing).
namespace host {

// Warnings, each "line N: ...", where `lines` gives each control's Begin line by its name key.
QStringList checkForm(const FormControl& form, const QHash<QString, int>& lines);

} // namespace host
