#include "shell/operation_journal.h"

#include "ui/message_box.h"

#include <QTimer>

namespace shell {

OperationJournal::OperationJournal(meter::Comm& comm, const QString& path)
    : capture_(comm), keeper_(QStringLiteral("vendril"), path)
{
    // The zero timer puts the message off until control is back in the event loop, so it does not
    // interrupt the running handler; reason is copied because the lambda runs after this call has
    // returned.
    keeper_.onFailure = [](const QString& reason) {
        QTimer::singleShot(0, [reason] { ui::msgBox(journalFailureText(reason)); });
    };
    keeper_.onMovedAside = [](const QString& keptAs) {
        QTimer::singleShot(0, [keptAs] { ui::msgBox(journalMovedAsideText(keptAs)); });
    };
}

void OperationJournal::keep(int com, const QString& command, meter::Outcome outcome,
                            const QJsonObject& values)
{
    // The program knows its port, not which meter is on it: the record names no meter.
    keeper_.keep(capture_,
                 {QStringLiteral("COM%1").arg(com), {}, command, outcome, values, {}, {}});
}

QString journalFailureText(const QString& reason)
{
    return QStringLiteral("Не удалось записать журнал операций.\n") + reason;
}

QString journalMovedAsideText(const QString& keptAs)
{
    return QStringLiteral("Журнал операций был повреждён и сохранён как %1.\n"
                          "Начат новый журнал.")
        .arg(keptAs);
}

} // namespace shell
