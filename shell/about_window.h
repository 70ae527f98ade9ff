#pragma once

#include "ui/window.h"

class QFrame;
class QLabel;
class QPushButton;

namespace shell {

struct AboutControls {
    QLabel* lblCompany = nullptr;
    QLabel* lblTitle = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblDescription = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* cmdOK = nullptr;
};

// frmAbout: shown without blocking from the main window's "About" menu; OK, Enter or Escape
// unloads it.
class AboutWindow : public ui::Form<AboutControls> {
public:
    AboutWindow();

    static QString titleText();
    static QString descriptionText();

protected:
    QWidget* createWidgets() override;
    void onLoad() override;
};

} // namespace shell
