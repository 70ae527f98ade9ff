// vendril-journal: the operation journal that Vendril and vendrilctl keep, in a window.
#include "journal/central/connection_settings.h"
#include "journal/switch.h"
#include "journal/window/central_source.h"
#include "journal/window/journal_window.h"
#include "journal/window/record_texts.h"
#include "platform/file_kind.h"
#include "ui/message_box.h"
#include "ui/standard_texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <memory>
#include <variant>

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
    const QCommandLineOption central{
        QStringLiteral("central"),
        QStringLiteral("Shows the central store of the team's journals that "
                       "${XDG_CONFIG_HOME:-~/.config}/vendril/journal.conf names instead, with a "
                       "filter by machine.")};
    parser.addOption(central);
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
    std::unique_ptr<journal::RecordSource> source;
    if (parser.isSet(central)) {
        const QString path = journal::central::settingsPath();
        QFile file(path);
        // One byte past the largest file it takes, so that a larger one is refused, not cut.
        const auto settings =
            file.open(QIODevice::ReadOnly)
                ? journal::central::parseSettings(file.read(64 * 1024 + 1))
                : std::variant<journal::central::ConnectionSettings,
                               journal::central::SettingsError>(journal::central::SettingsError{
                      journal::central::SettingsFault::NotText, 0, {}});
        if (const auto* error = std::get_if<journal::central::SettingsError>(&settings)) {
            ui::msgBox(QStringLiteral("Центральный журнал не назван: %1 отсутствует или "
                                      "отклонён (строка %2).")
                           .arg(path)
                           .arg(error->line),
                       ui::MessageKind::Critical, QStringLiteral("Журнал операций"));
            return 1;
        }
        source = std::make_unique<journal::CentralSource>(
            std::get<journal::central::ConnectionSettings>(settings));
    } else {
        source = std::make_unique<journal::LocalSource>(journal::defaultPath());
    }
    journal::JournalWindow window(std::move(source));
    if (parser.isSet(central))
        window.setWindowTitle(QStringLiteral("Журнал операций: центральное хранилище"));
    window.show();
    return QApplication::exec();
}
