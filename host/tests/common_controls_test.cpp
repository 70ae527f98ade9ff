// The common controls of the classic libraries drawn from the form file beside this test: each
// control shows what its file holds (captions, panels, columns, items, cells, dates, pictures
// of its image list), a user control beside the form shows its own controls, and only a class
// that nothing here knows stays a placeholder.
#include "case_name.h"

#include "host/form_file_io.h"
#include "host/form_pictures.h"
#include "host/form_view.h"
#include "host/form_window.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace host;

namespace {

constexpr double kDpi = 96; // 15 twips to the pixel

FormControl readFixture(const char* name)
{
    QString error;
    const auto form = loadFormFile(QStringLiteral(FORMS_DIR "/") + QLatin1String(name), &error);
    EXPECT_TRUE(form) << error.toStdString();
    return form.value_or(FormControl{});
}

class CommonControls : public ::testing::Test {
protected:
    CommonControls()
        : form_(readFixture("common_controls_utf8_crlf.frm")),
          pictures_(QStringLiteral(FORMS_DIR), &form_), view_(form_, kDpi, &pictures_)
    {}

    template <typename W> W* widget(const char* control, const char* child = nullptr)
    {
        HostControl* c = view_.find(QString::fromLatin1(control));
        EXPECT_TRUE(c) << control;
        if (!c)
            return nullptr;
        W* w =
            child ? c->widget()->findChild<W*>(QLatin1String(child)) : c->widget()->findChild<W*>();
        if (!w)
            w = qobject_cast<W*>(c->widget());
        EXPECT_TRUE(w) << control;
        return w;
    }

    FormControl form_;
    FormPictures pictures_;
    FormView view_;
};

QStringList tabTexts(const QTabBar* bar)
{
    QStringList texts;
    for (int i = 0; bar && i < bar->count(); ++i)
        texts.append(bar->tabText(i));
    return texts;
}

TEST_F(CommonControls, TabsShowTheirCaptionsAndTheControlsOfTheTabChosen)
{
    auto* tabs = widget<QTabBar>("tabPages", "tabs");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabTexts(tabs), (QStringList{u"Общие"_qs, u"Тарифы"_qs}));
    QWidget* port = view_.find(u"lblPort")->widget();
    QWidget* tariff = view_.find(u"txtTariff")->widget();
    EXPECT_EQ(port->pos(), QPoint(16, 48));
    EXPECT_LT(tariff->x() + tariff->width(), 0) << "the second tab's control is out of sight";

    tabs->setCurrentIndex(1);
    EXPECT_EQ(tariff->pos(), QPoint(16, 48));
    EXPECT_LT(port->x() + port->width(), 0);
    // As the form's code reads them: the classic runtime's Left of each.
    EXPECT_EQ(view_.find(u"txtTariff")->left(), 240);
    EXPECT_EQ(view_.find(u"lblPort")->left(), 240 - 75000);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(port->pos(), QPoint(16, 48));

    EXPECT_EQ(tabTexts(widget<QTabBar>("tbsView", "tabs")), (QStringList{u"День"_qs, u"Ночь"_qs}));
}

TEST_F(CommonControls, ToolbarButtonsShowTheirImageListPictures)
{
    HostControl* bar = view_.find(u"tbrMain");
    ASSERT_TRUE(bar);
    const auto buttons = bar->widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    QStringList keys;
    QList<QRgb> colours;
    for (const QToolButton* b : buttons) {
        if (b->objectName().startsWith(u"qt_"))
            continue; // the bar's own extension button
        keys.append(b->objectName());
        colours.append(b->icon().pixmap(16, 16).toImage().pixel(8, 8));
    }
    EXPECT_EQ(keys, (QStringList{u"open"_qs, u"read"_qs}));
    EXPECT_EQ(colours, (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));
    // Align Top: across the form at its top, the status bar at its bottom.
    EXPECT_EQ(bar->widget()->geometry(), QRect(0, 0, 600, 26));
    EXPECT_EQ(view_.find(u"sbrMain")->widget()->geometry(), QRect(0, 415, 600, 25));
}

TEST_F(CommonControls, StatusBarShowsItsPanels)
{
    HostControl* bar = view_.find(u"sbrMain");
    ASSERT_TRUE(bar);
    QStringList texts;
    for (const QLabel* l : bar->widget()->findChildren<QLabel*>())
        texts.append(l->text());
    EXPECT_EQ(texts, (QStringList{u"Готово"_qs, u"COM1"_qs}));
}

TEST_F(CommonControls, RangesAndDatesAreTheFilesOwn)
{
    auto* progress = widget<QProgressBar>("prgRead");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->maximum(), 200);
    EXPECT_EQ(progress->value(), 50);
    auto* slider = widget<QSlider>("sldRate");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->maximum(), 20);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(view_.find(u"updCount")->widget()->findChildren<QToolButton*>().size(), 2);
    auto* picker = widget<QDateTimeEdit>("dtpFrom");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->date(), QDate(2025, 1, 1));
    auto* month = widget<QCalendarWidget>("mvwDay");
    ASSERT_TRUE(month);
    EXPECT_EQ(month->selectedDate(), QDate(2025, 2, 1));
    EXPECT_EQ(month->firstDayOfWeek(), Qt::Monday);
}

QStringList rows(const QTreeWidgetItem* parent, int columns)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(parent->child(i)->text(c));
        out.append(cells.join(u'|'));
        for (const QString& below : rows(parent->child(i), columns))
            out.append(u"  "_qs + below);
    }
    return out;
}

TEST_F(CommonControls, ListsTreesAndGridsHoldTheFilesColumnsItemsAndCells)
{
    auto* list = widget<QTreeWidget>("lvwMeters");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(list->headerItem()->text(0), u"Счётчик"_qs);
    EXPECT_EQ(list->headerItem()->text(1), u"Порт"_qs);
    EXPECT_EQ(list->columnWidth(0), 169); // 2540 twips
    EXPECT_EQ(rows(list->invisibleRootItem(), 2),
              (QStringList{u"Меркурий 230|COM1"_qs, u"СЭТ-4ТМ|COM2"_qs}));

    auto* tree = widget<QTreeWidget>("tvwPlaces");
    ASSERT_TRUE(tree);
    EXPECT_EQ(rows(tree->invisibleRootItem(), 1),
              (QStringList{u"Подстанция"_qs, u"  Ввод 1"_qs, u"  Ввод 2"_qs}));

    auto* grid = widget<QTableWidget>("grdTariffs");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 3);
    QStringList fixed;
    for (int c = 0; c < 3; ++c)
        fixed.append(grid->item(0, c)->text());
    for (int r = 1; r < 4; ++r)
        fixed.append(grid->item(r, 0)->text());
    EXPECT_EQ(fixed,
              (QStringList{u"Зона"_qs, u"Начало"_qs, u"Цена"_qs, u"T1"_qs, u"T2"_qs, u"T3"_qs}));
    EXPECT_EQ(grid->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(grid->item(1, 1)) << "a cell that is not fixed holds nothing from the file";
    // FormatString sizes each column to its caption in the grid's own font, rather than the
    // default width that would cut a long caption and leave a short one loose.
    for (int c = 0; c < 3; ++c) {
        const int caption = grid->fontMetrics().horizontalAdvance(grid->item(0, c)->text());
        EXPECT_GE(grid->columnWidth(c), caption) << c;
        EXPECT_LE(grid->columnWidth(c), caption + 16) << c;
    }

    auto* rich = widget<QTextEdit>("rtbNotes");
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->toPlainText(), u"Поверка в мае"_qs);
}

TEST_F(CommonControls, AUserControlBesideTheFormShowsItsOwnControls)
{
    HostControl* gauge = view_.find(u"gauge1");
    ASSERT_TRUE(gauge);
    const auto* value = gauge->widget()->findChild<QLabel*>(u"lblValue"_qs);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->geometry(), QRect(8, 64, 177, 25));
    EXPECT_EQ(view_.placeholderClasses(), QStringList{u"Acme.Dial"_qs});
}

TEST_F(CommonControls, FacelessControlsAreListedHiddenAndNotWarnedAbout)
{
    EXPECT_EQ(
        view_.facelessControls(),
        (QStringList{u"dlgOpen (MSComDlg.CommonDialog)"_qs, u"sckMeter (MSWinsockLib.Winsock)"_qs,
                     u"tmrPoll (VB.Timer)"_qs, u"imlIcons (MSComctlLib.ImageList)"_qs}));
    for (const char* name : {"dlgOpen", "sckMeter", "tmrPoll", "imlIcons"})
        EXPECT_TRUE(view_.find(QString::fromLatin1(name))->widget()->isHidden()) << name;
    QFile f(QStringLiteral(FORMS_DIR "/common_controls_utf8_crlf.frm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const FormReadResult read = readFormFile(f.readAll());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.warnings, QStringList());
}

// Counts and lengths in a file are outside input: each one past any a designer writes leaves
// the control bounded.
TEST(HostileCommonControls, CountsAndLengthsPastAnyDesignersAreBounded)
{
    const FormReadResult read = readFormFile(
        "VERSION 5.00\r\nBegin VB.Form F\r\n   ClientWidth = 6000\r\n   ClientHeight = 4000\r\n"
        "   Begin TabDlg.SSTab t\r\n      Height = 900\r\n      Width = 900\r\n"
        "      Tabs = 2147483647\r\n      TabHeight = -99999\r\n      Tab = -5\r\n"
        "      Tab(0).ControlCount = 2147483647\r\n      Tab(1).Control(0) = \"s\"\r\n"
        "      Tab(1).ControlCount = 1\r\n   End\r\n"
        "   Begin MSComctlLib.StatusBar s\r\n      Height = 300\r\n      Width = 900\r\n"
        "      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628}\r\n"
        "         NumPanels = 2147483647\r\n"
        "         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628}\r\n"
        "            Object.Width = -50000\r\n         EndProperty\r\n"
        "      EndProperty\r\n   End\r\n"
        "   Begin MSFlexGridLib.MSFlexGrid g\r\n      Height = 900\r\n      Width = 900\r\n"
        "      Rows = 2147483647\r\n      Cols = 99999\r\n      FixedRows = 99999\r\n"
        "      FixedCols = 99999\r\n      RowHeightMin = 1E+300\r\n   End\r\n"
        "   Begin MSComctlLib.Slider l\r\n      Height = 300\r\n      Width = 900\r\n"
        "      Min = 50\r\n      Max = -50\r\n   End\r\n"
        "   Begin MSComCtl2.DTPicker d\r\n      Height = 300\r\n      Width = 900\r\n"
        "      CurrentDate = 1E+300\r\n   End\r\n"
        "End\r\n");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const FormView view(read.form, kDpi);
    auto* tabs = view.find(u"t")->widget()->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    EXPECT_LE(tabs->count(), 1000);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // A control the dialog does not hold stays where it is.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.find(u"s")->left(), 0);
    EXPECT_EQ(view.find(u"s")->widget()->x(), 0);
    for (const QLabel* panel : view.find(u"s")->widget()->findChildren<QLabel*>())
        EXPECT_GE(panel->width(), 0);
    auto* grid = qobject_cast<QTableWidget*>(view.find(u"g")->widget());
    ASSERT_TRUE(grid);
    EXPECT_LE(qint64(grid->rowCount()) * grid->columnCount(), 2000 * 400);
    auto* slider = qobject_cast<QSlider*>(view.find(u"l")->widget());
    ASSERT_TRUE(slider);
    EXPECT_LE(slider->minimum(), slider->maximum());
    auto* picker = qobject_cast<QDateTimeEdit*>(view.find(u"d")->widget());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->date(), QDate::currentDate());
}

// A form of the given BorderStyle and StartUpPosition, 3000 x 1500 twips (200 x 100 pixels).
FormControl windowForm(int border, int position)
{
    const QByteArray text =
        "VERSION 5.00\r\nBegin VB.Form F\r\n   BorderStyle = " + QByteArray::number(border) +
        "\r\n   StartUpPosition = " + QByteArray::number(position) +
        "\r\n   ClientLeft = 1500\r\n   ClientTop = 1500\r\n"
        "   ClientWidth = 3000\r\n   ClientHeight = 1500\r\nEnd\r\n";
    const FormReadResult r = readFormFile(text);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.form;
}

struct BorderCase {
    const char* what;
    int borderStyle;
    bool fixed;
};

class WindowBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(WindowBorder, OnlyASizableBorderLetsTheUserResize)
{
    const FormView view(windowForm(GetParam().borderStyle, 0), kDpi);
    EXPECT_EQ(hasFixedBorder(view.window()), GetParam().fixed);
    EXPECT_EQ(view.window()->size(), QSize(200, 100));
    // The form's code resizes it all the same.
    resizeFormWindow(view.window(), QSize(260, 140));
    EXPECT_EQ(view.window()->size(), QSize(260, 140));
    EXPECT_EQ(hasFixedBorder(view.window()), GetParam().fixed);
}

INSTANTIATE_TEST_SUITE_P(Styles, WindowBorder,
                         ::testing::Values(BorderCase{"None", 0, true},
                                           BorderCase{"FixedSingle", 1, true},
                                           BorderCase{"Sizable", 2, false},
                                           BorderCase{"FixedDialog", 3, true},
                                           BorderCase{"FixedToolWindow", 4, true},
                                           BorderCase{"SizableToolWindow", 5, false}),
                         [](const auto& info) { return host::testing::caseName(info.param.what); });

TEST(WindowPosition, CentredOnTheScreenOrWhereTheFileSays)
{
    const FormView manual(windowForm(2, 0), kDpi);
    EXPECT_EQ(manual.window()->pos(), QPoint(100, 100));
    for (const int centred : {1, 2}) {
        const FormView view(windowForm(2, centred), kDpi);
        const QRect screen = view.window()->screen()->availableGeometry();
        EXPECT_EQ(view.window()->geometry().center(), screen.center()) << centred;
    }
}

// --resize never does nothing silently: a window that cannot take the size asked for is told.
TEST(ShownWindowResize, TellsWhenTheWindowNeverGetsTheSize)
{
    QWidget window;
    window.resize(200, 100);
    window.setMaximumSize(250, 150);
    window.show();
    EXPECT_TRUE(resizeShownWindow(&window, QSize(240, 140), 2000));
    EXPECT_EQ(window.size(), QSize(240, 140));
    EXPECT_FALSE(resizeShownWindow(&window, QSize(300, 200), 300));
}

} // namespace
