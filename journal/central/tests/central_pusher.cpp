#include "journal/central/push.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// central_pusher JOURNAL SETTINGS [BATCH]: pushes the journal to the store that the settings
// file names, as `vendrilctl journal push` does; prints each batch's total and, on a failure,
// its code. Exit 0 when all went, 1 otherwise.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const auto settings = journal::central::parseSettings(file.readAll());
    if (!std::holds_alternative<journal::central::ConnectionSettings>(settings))
        return 2;
    journal::Store local(args[1]);
    journal::central::CentralStore central(
        std::get<journal::central::ConnectionSettings>(settings));
    QTextStream out(stdout);
    const auto result = journal::central::push(
        local, central, args.size() > 3 ? args[3].toInt() : journal::central::kPushBatch,
        [&out](const journal::central::Pushed& pushed) {
            out << "pushed " << pushed.records << Qt::endl;
        });
    if (result.failure) {
        out << journal::central::faultCode(result.failure->fault) << ": " << result.failure->reason
            << Qt::endl;
        return 1;
    }
    return 0;
}
