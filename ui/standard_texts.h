#pragma once

#include <QString>

class QTranslator;

// The texts Qt words itself in the windows: the standard buttons of a message box, the file
// dialog, the calendar of a date picker. The windows speak Russian, so these should too.
namespace ui {

// Where Qt's own translations are installed (Debian: package qt6-translations-l10n).
QString qtTranslationsFolder();

// Installs Qt's Russian translation from folder on the application, which must exist. Only
// Qt's own texts change: the windows set theirs as plain text, untranslated. Returns the
// translator, a child of the application; null when the translation is not there, and the
// run goes on with Qt's English.
QTranslator* installRussianStandardTexts(const QString& folder = qtTranslationsFolder());

} // namespace ui
