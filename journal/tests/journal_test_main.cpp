#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt SQL loads its SQLite driver as a plugin, which wants an application object; nothing here
// needs a display.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
