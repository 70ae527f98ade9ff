#pragma once

#include "ui/message_box.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

namespace ui::testing {

// A message box that records what it was asked to show and answers at once. Installed for
// the lifetime of the object.
class RecordingMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString prompt;
        MessageKind kind;
        QString title;
    };

    RecordingMessageBox() { setMessageBoxService(this); }
    ~RecordingMessageBox() override { setMessageBoxService(nullptr); }

    int show(const QString& prompt, MessageKind kind, const QString& title) override
    {
        shown.append({prompt, kind, title});
        if (onShow)
            onShow();
        return answer;
    }

    QStringList prompts() const
    {
        QStringList list;
        for (const Shown& s : shown)
            list.append(s.prompt);
        return list;
    }

    QList<Shown> shown;
    int answer = AnswerOk;
    // Runs while the box "is open", e.g. to look at the windows behind it.
    std::function<void()> onShow;
};

// Carries out pending events and deferred deletions, as returning to the event loop would.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui::testing
