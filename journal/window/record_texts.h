#pragma once

#include <QString>

// The commands and outcomes of records as the journal window names them, in Russian: the titles
// their own tables hold, through the window's catalogue. The records and the filters keep the
// stable codes.
namespace journal {

// Loads the window's catalogue into the application, once.
void installRecordTexts();

// The title of a command or outcome code; the code itself where its table has none.
QString commandText(const QString& code);
QString outcomeText(const QString& code);

} // namespace journal
