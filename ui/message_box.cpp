/*
 * Sends each message box through one current service, by default a modal QMessageBox, and reduces
 * the outcome to AnswerOk or AnswerCancel. msgBox() fills in the application's title before the
 * service sees the call, so a replacement service gets the final title too.
 */
#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

class QtMessageBoxService : public MessageBoxService {
public:
    int show(const QString& prompt, MessageKind kind, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(prompt);
        switch (kind) {
        case MessageKind::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageKind::Critical:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        // Escape on an OK/Cancel box counts as Cancel. A box with OK alone gives AnswerOk however
        // it is closed, as Qt makes a lone button its escape button.
        return box.exec() == QMessageBox::Ok ? AnswerOk : AnswerCancel;
    }
};

QtMessageBoxService qtService;
MessageBoxService* current = &qtService;

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Vendril");
}

int msgBox(const QString& prompt, MessageKind kind, const QString& title)
{
    return current->show(prompt, kind, title.isEmpty() ? applicationTitle() : title);
}

void setMessageBoxService(MessageBoxService* service)
{
    current = service ? service : &qtService;
}

} // namespace ui
