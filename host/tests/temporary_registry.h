#pragma once

#include "host/registration.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Test support: a Qt application for widgets, and a registry in a temporary XDG_DATA_HOME
// that holds the library under test, so that no test touches the real home.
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

class TemporaryRegistry {
public:
    TemporaryRegistry()
    {
        previous_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    }
    ~TemporaryRegistry() { qputenv("XDG_DATA_HOME", previous_); }

    bool registerLibrary() const { return runRegistration(TENBRACE_LIBRARY, false).ok; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace host::testing
