#pragma once

#include "host/form_file.h"

#include <QFile>

#include <gtest/gtest.h>

// Test support: a classic form of the fixtures folder (FORMS_DIR), read as formhost reads it,
// without a code page asked for.
namespace host::testing {

inline FormReadResult classicFixtureRead(const char* name)
{
    QFile f(QStringLiteral(FORMS_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    FormReadResult r = readFormFile(f.readAll());
    EXPECT_TRUE(r.ok) << name << ": " << r.error.toStdString();
    return r;
}

inline FormControl classicFixture(const char* name)
{
    return classicFixtureRead(name).form;
}

} // namespace host::testing
