// vendril-journal: the operation journal that Vendril and vendrilctl keep, in a window.
#include "journal/switch.h"
#include "journal/window/journal_window.h"
#include "journal/window/record_texts.h"
#include "platform/file_kind.h"
#include "ui/standard_texts.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("vendril-journal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VENDRIL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the operation journal that vendril and vendrilctl keep of every "
                       "exchange with a meter, ${XDG_DATA_HOME:-~/.local/share}/vendril/"
                       "journal.sqlite: filters, a chart of the readings and export to CSV."));
    parser.addHelpOption();
    parser.addVersionOption();
    {
        // --help and --version answer without a display, as where the manual page is made.
        QCoreApplication options(argc, argv);
        parser.process(options);
    }
    QApplication app(argc, argv);
    // The window speaks Russian; its file dialog and calendar should too, where Qt's
    // translation is installed.
    ui::installRussianStandardTexts();
    platform::installRussianTexts();
    journal::installRecordTexts();
    journal::JournalWindow window(journal::defaultPath());
    window.show();
    return QApplication::exec();
}
