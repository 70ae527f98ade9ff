#pragma once

#include <QString>

// One language per run of a command-line program: its own English texts, or all of them in
// Russian when the user's locale is Russian. The locale is the one the C library would take
// (LC_ALL, else LC_MESSAGES, else LANG, with LANGUAGE refining it), read by Qt from the
// environment, so that it holds even where the system has no such locale generated.
namespace translation {

// Installs `program`'s Russian catalogue (embedded as ":/i18n/PROGRAM_ru.qm"), and the platform
// layer's beside it, when the system locale speaks Russian; otherwise the run keeps the English
// texts of the code. Call once, after the QCoreApplication exists. Returns false only when a
// Russian run found no catalogue.
bool installRunLanguage(const QString& program);

// Whether a text the system or Qt words itself (strerror, QFile::errorString(), a serial port's
// error string) may stand in a message of this run: only in an English run where the C library
// speaks English too. Qt words its own texts in English whatever the locale, so a Russian run
// leaves them all out and says what it knows in its own words.
bool systemTextFitsRun();

} // namespace translation
