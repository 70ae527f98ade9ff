#pragma once

#include <QString>

namespace ui {

// The kinds of message box the program shows.
enum class MessageKind {
    Ok,          // OK only, no icon
    OkCancel,    // OK and Cancel
    Critical,    // OK with the critical-error icon
    Information, // OK with the information icon
};

// Answers a message box can give: 1 means OK, as callers compare against it.
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2 };

// Shows a message box and blocks until it is answered. Tests install their own
// implementation to answer boxes and to record what was shown.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const QString& prompt, MessageKind kind, const QString& title) = 0;
};

// The application's title, shown by a message box given no title of its own.
QString applicationTitle();

// Shows a box through the installed service; an empty title shows the application's title.
int msgBox(const QString& prompt, MessageKind kind = MessageKind::Ok,
           const QString& title = QString());

// Installs a service; nullptr restores the Qt message box. The caller keeps ownership.
void setMessageBoxService(MessageBoxService* service);

} // namespace ui
