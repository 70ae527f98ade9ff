#pragma once

#include "platform/platform_paths.h"
#include "shell/app_windows.h"
#include "shell/settings/settings_file.h"
#include "ui/testing/recording_services.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace shell::testing {

class FixedRandom : public RandomSource {
public:
    double next() override { return 0.25; }
};

// Stands in for the tariff grid window, which lives elsewhere.
class GridStandIn : public ui::Window {
public:
    GridStandIn() : Window(QStringLiteral("Form3")) {}

protected:
    QWidget* createWidgets() override { return new QWidget; }
};

// The run's windows over a settings folder of their own, with message boxes answered at once.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        platform::setDataRootOverride(dataDir.path());
        const QString winIni = platform::localPath(QStringLiteral("c:\\windows\\win.ini"));
        ASSERT_TRUE(platform::makeParentFolders(winIni));
        QFile ini(winIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ui::setRunEndHandler([this] { ++runEnds; });
        windows.Form3 = &grid;
    }

    void TearDown() override
    {
        ui::testing::settle();
        ui::setRunEndHandler({});
        platform::setDataRootOverride(QString());
    }

    QString settingsPath() const { return settingsFilePath(1); }

    // Stores a settings file with the given first seven header fields and credentials.
    void storeSettings(const std::array<int, 7>& fields, const QByteArray& user = kDefaultUserName,
                       const QByteArray& password = kDefaultPassword)
    {
        Scrambler keys;
        keys.rgb1 = 40;
        keys.rgb2 = 50;
        keys.rgb3 = 60;
        keys.rgb4 = 70;
        Settings settings;
        settings.SettingsHeader = defaultHeader(keys);
        for (int i = 0; i < 7; ++i)
            settings.SettingsHeader[i] = static_cast<char>(fields[i]);
        settings.UserName = user;
        settings.Password = password;
        ASSERT_TRUE(platform::makeParentFolders(settingsPath()));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rewrittenFileBytes(settings, keys));
    }

    QByteArray fileBytes() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The header field as stored in the file now.
    int storedField(int field) const
    {
        Scrambler reader;
        return parseSettings(fileBytes(), reader).code(field);
    }

    // Starts the run and closes the splash window with a key, as the operator does.
    void startToMainWindow()
    {
        startRun(windows);
        QTest::keyClick(windows.Form1.widget(), Qt::Key_Space);
        ASSERT_TRUE(windows.Form2.isVisible());
        ui::testing::settle();
    }

    // A check box or option button takes clicks on its box and text only, not on the
    // empty rest of its area, so those are clicked on the box.
    static void click(QWidget* w)
    {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    // Types text into a box, one key event per character (Cyrillic included).
    static void type(QWidget* box, const QString& text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    MainControls& main() { return windows.Form2.controls(); }

    QTemporaryDir dataDir;
    ui::testing::RecordingMessageBox messages;
    FixedRandom random;
    GridStandIn grid;
    AppWindows windows{random};
    int runEnds = 0;
};

} // namespace shell::testing
