#include "journal/central/tests/postgres_server.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt SQL loads its drivers as plugins, which want an application object. The program's one
// PostgreSQL server stops before the application does.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    journal::central::testing::releaseSharedServer();
    return status;
}
