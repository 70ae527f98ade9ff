#pragma once

#include "host/form_file.h"

// Saving into an existing form file, in either syntax: a design session changes only the
// Anchorels' property bags, or adds an Anchorel, and the user's file keeps everything else as
// written (comments, blank lines, spelling, order, encoding, line breaks, a classic file's
// unknown blocks, references and code section). Pure: bytes in, bytes out.
namespace host {

// The text `original` with the Anchorels' bag entries made those of `form`: a line whose value
// or name spelling changed is rewritten in its place and indentation (in a classic file its
// alignment and trailing comment kept), a line whose entry the bag no longer holds is dropped,
// and an entry the file lacks gets a line before its block's End. Every other line stays byte
// for byte, so a form whose bags equal the file's gives the original bytes back. Refused, with
// a message, when `original` does not read as a form, `form` differs from it in more than the
// bags, a character has no code in the file's encoding, or the result would not read back as
// `form`.
FormWriteResult updateFormFile(QByteArrayView original, const FormControl& form,
                               const FormReadOptions& options = {});

// The text `original` with an Anchorel of that name added to the form, without bag entries (the
// control's defaults), at the form's top left corner; in a classic file with the line that
// names Tenbrace's type library among the others, once. Refused, with a message, when the name
// is taken or not a valid name, or the file does not read as a form.
FormWriteResult addAnchorelToFormFile(QByteArrayView original, const QString& name,
                                      const FormReadOptions& options = {});

// Conversions of a classic file towards what the classic designer reads well. Each changes
// only what it names, keeps every other byte, and is refused, with a message, when the file
// does not read as a classic form or the result would not read back as the same form.

// The form's BorderStyle line made 2 (sizable), its alignment kept and its comment, if any,
// naming the style. Refused when the form has no BorderStyle line: it is sizable already.
FormWriteResult makeFormSizable(QByteArrayView original, const FormReadOptions& options = {});

// Every line break CRLF.
FormWriteResult withCrlfLineBreaks(QByteArrayView original, const FormReadOptions& options = {});

// A UTF-8 file's text in the code page `codePage`, without a byte order mark. Refused, with
// the line, when a character has no code in it.
FormWriteResult inCodePage(QByteArrayView original, QByteArrayView codePage);

// The library as a classic file's Object line names it.
inline constexpr char kTenbraceObjectLine[] =
    "Object = \"{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0\"; \"libtenbrace.so\"";

} // namespace host
