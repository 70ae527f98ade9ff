// vendril-journal: the operation journal that Vendril and vendrilctl keep, in a window.
#include "journal/switch.h"
#include "journal/window/journal_window.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vendril-journal"));
    QApplication::setApplicationVersion(QStringLiteral(VENDRIL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the operation journal that vendril and vendrilctl keep of every "
                       "exchange with a meter (%1): filters, a chart of the readings and export "
                       "to CSV.")
            .arg(journal::defaultPath()));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    journal::JournalWindow window(journal::defaultPath());
    window.show();
    return QApplication::exec();
}
