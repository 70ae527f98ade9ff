#pragma once

#include "translation/run_language.h"

#include <QCoreApplication>

namespace ctl {

// The human text vendrilctl prints, in the run's language: UserText::tr("...") in the code, and
// QT_TRANSLATE_NOOP("vendrilctl", "...") for a text kept in a table and passed to tr() where it
// is shown. Names scripts read (commands, options, JSON and CSV fields, error codes) stay out of
// it, and so does a name of Vendril's own window, quoted «…» as the window shows it.
struct UserText {
    Q_DECLARE_TR_FUNCTIONS(vendrilctl)
};

// A reason the system or Qt words itself (a file's errorString()) where it fits the run's
// language, else vendrilctl's own words for it.
inline QString systemReason(const QString& systemText, const QString& ownWords)
{
    return translation::systemTextFitsRun() ? systemText : ownWords;
}

} // namespace ctl
