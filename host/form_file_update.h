#pragma once

#include "host/form_file.h"

// Saving into an existing form file: a design session changes only the Anchorels' property
// bags, and the user's file keeps everything else as written, comment lines, blank lines,
// spelling and order included. Pure: bytes in, bytes out.
namespace host {

// The text `original` with the Anchorels' bag entries made those of `form`: a line whose value
// or name spelling changed is rewritten in its place and indentation, a line whose entry the
// bag no longer holds is dropped, and an entry the file lacks gets a line before its block's
// End. Every other line stays byte for byte, so a form whose bags equal the file's gives the
// original bytes back. Refused, with a message, when `original` does not read as a form or
// `form` differs from it in more than the bags.
FormWriteResult updateFormFile(QByteArrayView original, const FormControl& form);

} // namespace host
