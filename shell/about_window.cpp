#include "about_window.h"

#include "shell/spaced_title.h"
#include "ui/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace shell {

namespace {

constexpr int kWidth = 6120;
constexpr int kHeight = 3465;

QLabel* redLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = ui::makeControl<QLabel>(parent, name, text);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return label;
}

QFrame* rule(QWidget* parent, const char* name)
{
    auto* line = ui::makeControl<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

AboutWindow::AboutWindow() : Form(QStringLiteral("frmAbout")) {}

QString AboutWindow::titleText()
{
    return QString(31, QLatin1Char(' ')) + QStringLiteral("Программа обмена данными") +
           QString(60, QLatin1Char(' ')) + QStringLiteral("с многотарифными счетчиками") +
           QString(29, QLatin1Char(' ')) + QStringLiteral("(Торвен, Ладис, Мерот, Сувал)");
}

QString AboutWindow::descriptionText()
{
    return QStringLiteral(
        "     В данной программе разрешение или запрет  перехода на летнее/зимнее "
        "время осуществляется программно, с помощью кнопки \"Применить\". Более "
        "подробно можете ознакомиться в инструкции к данному ПО.");
}

QWidget* AboutWindow::createWidgets()
{
    using ui::makeControl;
    using ui::place;
    auto& c = newControls();
    QWidget* top = ui::newFixedDialog(QStringLiteral("About"));

    c.lblCompany = redLabel(top, "lblCompany", QStringLiteral("ТОО \"Корпорация Орвеста\""));
    c.lblCompany->setAlignment(Qt::AlignCenter);
    place(c.lblCompany, 120, 90, 5790, 255);

    c.lblTitle = makeControl<QLabel>(top, "lblTitle", titleText());
    c.lblTitle->setAlignment(Qt::AlignCenter);
    c.lblTitle->setWordWrap(true);
    place(c.lblTitle, 120, 360, 5790, 720);
    fitToSpacedLines(c.lblTitle);

    c.Line1 = rule(top, "Line1");
    place(c.Line1, 120, 1110, 5790, 30);

    c.lblDescription = makeControl<QLabel>(top, "lblDescription", descriptionText());
    c.lblDescription->setWordWrap(true);
    c.lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(c.lblDescription, 120, 1170, 5790, 900);

    c.Line2 = rule(top, "Line2");
    place(c.Line2, 120, 2100, 5790, 30);

    c.lblVersion = makeControl<QLabel>(top, "lblVersion", QStringLiteral("Версия 2.3 от 21.10.09"));
    place(c.lblVersion, 120, 2220, 3600, 255);
    c.lblWarning =
        redLabel(top, "lblWarning", QStringLiteral("Внимание: Скорость обмена 600 бод."));
    place(c.lblWarning, 120, 2520, 3900, 255);

    c.cmdOK = makeControl<QPushButton>(top, "cmdOK", QStringLiteral("OK"));
    place(c.cmdOK, 4560, 2340, 1260, 405);
    setDefaultButton(c.cmdOK);
    setCancelButton(c.cmdOK);
    QObject::connect(c.cmdOK, &QPushButton::clicked, [this] { unload(); });

    ui::setDesignSize(top, kWidth, kHeight);
    return top;
}

void AboutWindow::onLoad()
{
    move(3500, 4000);
}

} // namespace shell
