/*
 * Shows the start window and prepares the run behind it. onLoad() sets Syst and the scrambler,
 * then tries to claim the settings file. A click or a character key ends in closeSplash(), which
 * unloads this window and shows Form2. The object itself stays in use after that, because the
 * claim and the scrambler live in it.
 */
#include "splash_window.h"

#include "shell/app_windows.h"
#include "shell/settings/settings_file.h"
#include "shell/settings/settings_hold.h"
#include "shell/spaced_title.h"
#include "ui/controls.h"
#include "ui/message_box.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace shell {

namespace {

// Width and height are in the design units that place() and setDesignSize() take, not in pixels.
constexpr int kWidth = 8175;
constexpr int kHeight = 4995;

} // namespace

SplashWindow::SplashWindow(AppWindows& windows, RandomSource& random)
    : Form(QStringLiteral("Form1")), windows_(windows), random_(random)
{}

QString SplashWindow::titleText()
{
    // The runs of 10 and 4 spaces are the line breaks, since fitToSpacedLines() splits at two or
    // more. The single spaces after the commas keep the bracketed names on one line.
    return QString(8, QLatin1Char(' ')) + QStringLiteral("Программа обмена данными") +
           QString(10, QLatin1Char(' ')) + QStringLiteral("с многотарифными счетчиками") +
           QString(4, QLatin1Char(' ')) + QStringLiteral("(Торвен, Ладис, Мерот, Сувал)");
}

QWidget* SplashWindow::createWidgets()
{
    using ui::makeControl;
    using ui::place;
    auto& c = newControls();
    auto* top = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    top->setAutoFillBackground(true);
    QPalette palette = top->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 255));
    top->setPalette(palette);
    ui::useDesignFont(top);

    c.Frame1 = makeControl<QFrame>(top, "Frame1");
    c.Frame1->setFrameShape(QFrame::NoFrame);
    place(c.Frame1, 0, 0, kWidth, kHeight);

    c.imgLogo = makeControl<QLabel>(c.Frame1, "imgLogo");
    c.imgLogo->setPixmap(QPixmap(QStringLiteral(":/shell/logo.jpg")));
    c.imgLogo->setScaledContents(true);
    c.imgLogo->setAccessibleName(QStringLiteral("Логотип"));
    place(c.imgLogo, 360, 600, 1575, 2385);

    c.lblTitle = makeControl<QLabel>(c.Frame1, "lblTitle", titleText());
    c.lblTitle->setAlignment(Qt::AlignCenter);
    c.lblTitle->setWordWrap(true);
    QFont titleFont = c.lblTitle->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    c.lblTitle->setFont(titleFont);
    c.lblTitle->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    place(c.lblTitle, 2280, 480, 5520, 1500);
    // Needs the final font and geometry: it measures the text with the first and recentres the
    // second, so setFont() and place() must come before it.
    fitToSpacedLines(c.lblTitle);

    c.lblCompany =
        makeControl<QLabel>(c.Frame1, "lblCompany", QStringLiteral("ТОО \"Корпорация Орвеста\""));
    QFont companyFont = c.lblCompany->font();
    companyFont.setPointSize(12);
    c.lblCompany->setFont(companyFont);
    c.lblCompany->setAlignment(Qt::AlignCenter);
    place(c.lblCompany, 2280, 2280, 5520, 360);

    c.lblVersion = makeControl<QLabel>(c.Frame1, "lblVersion", QStringLiteral("Версия 2.3"));
    c.lblVersion->setAlignment(Qt::AlignCenter);
    place(c.lblVersion, 2280, 2760, 5520, 300);

    c.lblPlace = makeControl<QLabel>(c.Frame1, "lblPlace", QStringLiteral("г. Орвеста, 2009"));
    c.lblPlace->setAlignment(Qt::AlignCenter);
    place(c.lblPlace, 2280, 3120, 5520, 300);

    c.lblCopyright =
        makeControl<QLabel>(c.Frame1, "lblCopyright",
                            QStringLiteral("© ТОО \"Корпорация Орвеста\". Все права защищены."));
    QFont smallFont = c.lblCopyright->font();
    smallFont.setPointSize(7);
    c.lblCopyright->setFont(smallFont);
    c.lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    place(c.lblCopyright, 2280, 4440, 5640, 300);

    // Frame1 is as large as the window, so its handler covers the background; the logo gets a
    // handler of its own.
    ui::onMouseClick(c.Frame1, [this] { closeSplash(); });
    ui::onMouseClick(c.imgLogo, [this] { closeSplash(); });
    setKeyPreview(true);

    ui::setDesignSize(top, kWidth, kHeight);
    ui::centreOnScreen(top);
    return top;
}

void SplashWindow::onLoad()
{
    // Must run first: both the refusal check and the claim below depend on the Syst it returns.
    Syst = prepareStartup(scrambler, random_);
    // Something the program must leave alone where the file or its claim should be: the run
    // neither claims nor saves the settings, and the operator hears it once, at the start.
    if (const QString refusal = settingsFileRefusal(Syst); !refusal.isEmpty()) {
        // This path leaves hold_ null.
        ui::msgBox(settingsRefusedText(refusal), ui::MessageKind::Critical);
        return;
    }
    // vendrilctl holds the file only for the moment of a write. A second copy of the program
    // finds it held and runs as the program always did, without the claim.
    hold_ = std::make_unique<SettingsHold>(Syst);
    // The result is not checked: after a wait of up to two seconds the run goes on either way. A
    // hold_ that is set therefore does not prove that the file is claimed.
    hold_->take(std::chrono::seconds(2));
}

bool SplashWindow::onKeyPreview(QChar)
{
    // Which character was typed makes no difference.
    closeSplash();
    return true;
}

void SplashWindow::closeSplash()
{
    // Only the window goes here, not this object, so windows_ can still be used on the next line.
    unload();
    windows_.Form2.show();
}

} // namespace shell
