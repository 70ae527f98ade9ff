#pragma once

#include <QApplication>

// Test support: the one Qt application of a test program that shows widgets.
namespace host::testing {

// Never destroyed: Qt's own globals go first at exit, and a QApplication destroyed after them
// crashes.
inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "host_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace host::testing
