#include <QCoreApplication>

#include <gtest/gtest.h>

// The command-line tool needs an event loop and no display: a QCoreApplication is all its tests
// have, so that a dependency on a window would show here first.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
