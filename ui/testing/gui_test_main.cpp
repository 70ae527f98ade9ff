#include <QApplication>

#include <gtest/gtest.h>

// Widgets need a QApplication for the whole test program; deferred deletions are carried out
// before it goes, so that the leak checker sees a clean end. Tests run offscreen also when
// started without the test runner's environment (listing the tests, say).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
