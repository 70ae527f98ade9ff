#pragma once

#include "shell/settings/scrambler.h"
#include "shell/settings/settings_hold.h"
#include "ui/window.h"

#include <memory>

class QFrame;
class QLabel;

namespace shell {

struct AppWindows;
class RandomSource;

struct SplashControls {
    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblPlace = nullptr;
    QLabel* lblCopyright = nullptr;
};

// Form1, the splash window. Its load prepares the settings file for the run; a key that
// produces a character, or a click on the logo or the window's background, closes it and shows
// the main window. It owns the run's scrambling state, which outlives its window.
class SplashWindow : public ui::Form<SplashControls> {
public:
    SplashWindow(AppWindows& windows, RandomSource& random);

    // Which system directory holds the settings file: 1 "c:\windows\system", 2
    // "c:\winnt\system32". Set at load.
    int Syst = 1;
    // The keys of this start and the scrambler (rgb1..rgb4, LastNumb1..4, word1, Ostatky).
    Scrambler scrambler;

    // The title text, spaced so that the centred label breaks it into its three lines.
    static QString titleText();

protected:
    QWidget* createWidgets() override;
    void onLoad() override;
    bool onKeyPreview(QChar key) override;
    // Only a key or a click closes the splash, which then opens the main window; a close
    // request from outside would end the run before it began.
    bool takesCloseRequest() const override { return false; }

private:
    void closeSplash();

    AppWindows& windows_;
    RandomSource& random_;
    // Held from the load to the end of the run: the main window rewrites the whole file from
    // memory, so nothing else may change it meanwhile.
    std::unique_ptr<SettingsHold> hold_;
};

} // namespace shell
