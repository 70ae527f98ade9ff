#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace ui::testing {

// Hands the next message box that opens to `look` once it is open and waiting for an answer;
// `look` must answer it. For tests of Qt's own box, with no recording service installed.
inline void onNextMessageBox(std::function<void(QMessageBox&)> look)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll, look = std::move(look)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        look(*box);
    });
    poll->start(0);
}

} // namespace ui::testing
