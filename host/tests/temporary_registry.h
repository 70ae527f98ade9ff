#pragma once

#include "test_application.h"

#include "host/registration.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Test support: a registry in a temporary XDG_DATA_HOME that holds the library under test, so
// that no test touches the real home.
namespace host::testing {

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
