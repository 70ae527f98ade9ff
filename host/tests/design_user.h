// Test support: the user of a design session, who answers the property frame beside the form
// and clicks the form's controls, as the session shows them (not modal to the form).
#pragma once

#include "host/property_frame.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace host::testing {

// What a file holds on disk; empty when it cannot be read.
inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline PropertyFrame* shownFrame()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<PropertyFrame*>(w); frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

// The form's window: the one shown beside the frame.
inline QWidget* shownForm()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !dynamic_cast<PropertyFrame*>(w) && !w->objectName().isEmpty())
            return w;
    }
    return nullptr;
}

// A click on the control of that name, where the user sees it on the form.
inline void clickControl(const QString& name)
{
    QWidget* form = shownForm();
    QWidget* control = form ? form->findChild<QWidget*>(name) : nullptr;
    ASSERT_TRUE(control) << name.toStdString();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

enum class Answer { Ok, Cancel };

// Runs `user` on the frame once it shows, then presses OK or Cancel. An OK the frame refuses
// fails the test and cancels, so that the session ends.
inline void answerTheFrame(std::function<void(PropertyFrame&)> user, Answer answer = Answer::Ok)
{
    QTimer::singleShot(10, [user, answer] {
        PropertyFrame* frame = shownFrame();
        if (!frame) {
            answerTheFrame(user, answer);
            return;
        }
        user(*frame);
        if (answer == Answer::Cancel) {
            frame->cancelButton()->click();
            return;
        }
        frame->okButton()->click();
        if (frame->isVisible()) {
            ADD_FAILURE() << "the frame refused OK";
            frame->cancelButton()->click();
        }
    });
}

} // namespace host::testing
