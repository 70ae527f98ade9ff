#include "journal/central/tests/postgres_server.h"

#include <QApplication>

#include <gtest/gtest.h>

// As the other window tests' main, with the program's one PostgreSQL server stopped before the
// application ends.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    journal::central::testing::releaseSharedServer();
    return result;
}
