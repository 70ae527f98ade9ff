#include "journal/central/tests/postgres_server.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// As the other tests of the command-line tool, with the program's one PostgreSQL server stopped
// before the application ends.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    journal::central::testing::releaseSharedServer();
    return status;
}
