// How the standard controls of a classic form look on real widgets: their colours, their
// stacking, and the lines and shapes the host draws itself, checked on the pixels.
#include "case_name.h"
#include "classic_fixture.h"
#include "test_application.h"

#include "host/form_file.h"
#include "host/form_pictures.h"
#include "host/form_view.h"
#include "host/system_colours.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace host;
using namespace host::testing;

namespace {

// The form as shown, one pixel to 15 twips.
class Shown {
public:
    explicit Shown(const char* name) : view_((application(), classicFixture(name)), 96)
    {
        view_.window()->show();
        image_ = view_.clientArea()->grab().toImage();
    }
    QColor at(int x, int y) const { return image_.pixelColor(x, y); }
    const FormView& view() const { return view_; }

private:
    FormView view_;
    QImage image_;
};

bool dark(QColor c)
{
    return c.lightness() < 96;
}

QColor appColour(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QApplication::palette().color(group, role);
}

struct ColourCase {
    const char* what;
    int x, y; // pixels
    QColor expected;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.what;
}

class ControlColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ControlColours, AreTheControlsOwnNeverTheForms)
{
    const Shown form("colours_utf8_lf.frm");
    EXPECT_EQ(form.at(GetParam().x, GetParam().y).name().toStdString(),
              GetParam().expected.name().toStdString());
}

// The application's palette is only known once it runs: the cases are built lazily.
std::vector<ColourCase> colourCases()
{
    application();
    return {
        {"text box without colours is the window colour", 60, 22, appColour(QPalette::Base)},
        {"list box without colours is the window colour", 60, 80, appColour(QPalette::Base)},
        {"label without colours is the button face", 160, 62, appColour(QPalette::Button)},
        {"transparent label shows the form", 160, 102, QColor(255, 0, 0)},
        {"label of its own colour", 250, 22, QColor(0, 255, 0)},
        {"highlight system colour", 60, 132, appColour(QPalette::Highlight)},
        {"desktop system colour has the classic value", 250, 62, QColor(0, 0x80, 0x80)},
        {"tooltip system colour", 250, 102, appColour(QPalette::ToolTipBase)},
        {"the form itself", 290, 190, QColor(255, 0, 0)},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlColours, ::testing::ValuesIn(colourCases()),
                         [](const auto& info) { return caseName(info.param.what); });

TEST(ControlColours, AButtonOnARedFormIsNotRed)
{
    const Shown form("colours_utf8_lf.frm");
    const QColor face = form.at(160, 22);
    EXPECT_FALSE(face.red() > 200 && face.green() < 80 && face.blue() < 80)
        << face.name().toStdString();
    EXPECT_EQ(form.view().find(u"cmdPlain")->widget()->palette().color(QPalette::Button),
              appColour(QPalette::Button));
}

TEST(ControlColours, TheMenuBarIsNotTheForms)
{
    const Shown form("colours_utf8_lf.frm");
    const auto* bar = form.view().window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->palette().color(QPalette::Window), appColour(QPalette::Window));
    EXPECT_EQ(bar->palette().color(QPalette::Button), appColour(QPalette::Button));
}

TEST(ControlColours, AForeColorIsTheControlsText)
{
    const Shown form("colours_utf8_lf.frm");
    EXPECT_EQ(form.view().find(u"lblGreen")->widget()->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    EXPECT_EQ(form.view().find(u"txtHighlight")->widget()->palette().color(QPalette::Text),
              appColour(QPalette::HighlightedText));
}

struct SystemColourCase {
    const char* what;
    const char16_t* value;
    std::optional<QColor> expected;
};

void PrintTo(const SystemColourCase& c, std::ostream* os)
{
    *os << c.what;
}

class ClassicColourValues : public ::testing::TestWithParam<SystemColourCase> {};

// A palette of its own, so that each role the system colours take is told apart.
QPalette distinctPalette()
{
    QPalette p;
    int n = 1;
    for (const auto role :
         {QPalette::Window, QPalette::Base, QPalette::WindowText, QPalette::Text, QPalette::Button,
          QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText, QPalette::Dark,
          QPalette::Light, QPalette::Shadow, QPalette::Midlight, QPalette::ToolTipBase,
          QPalette::ToolTipText}) {
        p.setColor(QPalette::Active, role, QColor(n, n, n));
        ++n;
    }
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(99, 99, 99));
    return p;
}

TEST_P(ClassicColourValues, AreRead)
{
    const auto got = classicColour(GetParam().value, distinctPalette());
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
    if (got) {
        EXPECT_EQ(got->name().toStdString(), GetParam().expected->name().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicColourValues,
    ::testing::Values(
        SystemColourCase{"own colour is BGR", u"&H00336699&", QColor(0x99, 0x66, 0x33)},
        SystemColourCase{"without the closing ampersand", u"&HFF", QColor(0xFF, 0, 0)},
        SystemColourCase{"button face", u"&H8000000F&", QColor(5, 5, 5)},
        SystemColourCase{"window background", u"&H80000005&", QColor(2, 2, 2)},
        SystemColourCase{"window text", u"&H80000008&", QColor(4, 4, 4)},
        SystemColourCase{"button text", u"&H80000012&", QColor(6, 6, 6)},
        SystemColourCase{"highlight", u"&H8000000D&", QColor(7, 7, 7)},
        SystemColourCase{"highlighted text", u"&H8000000E&", QColor(8, 8, 8)},
        SystemColourCase{"grey text is the disabled text", u"&H80000011&", QColor(99, 99, 99)},
        SystemColourCase{"tooltip background", u"&H80000018&", QColor(13, 13, 13)},
        SystemColourCase{"active title bar has no role", u"&H80000002&", QColor(0, 0, 0x80)},
        SystemColourCase{"window frame has no role", u"&H80000006&", QColor(0, 0, 0)},
        SystemColourCase{"past the last system colour", u"&H80000019&", std::nullopt},
        SystemColourCase{"not hexadecimal", u"&H00GG0000&", std::nullopt},
        SystemColourCase{"a plain number", u"255", std::nullopt},
        SystemColourCase{"empty", u"", std::nullopt}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(Stacking, TheFirstWindowedControlIsOnTop)
{
    const Shown form("stacking_utf8_lf.frm");
    // cmdFirst is at 10,10 and cmdSecond at 50,30, both 100 x 40 pixels.
    const QWidget* top = form.view().clientArea()->childAt(80, 45);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->objectName(), u"cmdFirst");
}

TEST(Stacking, TheFirstLightweightControlIsOnTopOfTheNext)
{
    const Shown form("stacking_utf8_lf.frm");
    // The red label over the blue shape where they overlap.
    EXPECT_EQ(form.at(240, 45), QColor(255, 0, 0));
}

TEST(Stacking, ALabelFirstInTheFileIsStillBeneathATextBox)
{
    const Shown form("stacking_utf8_lf.frm");
    EXPECT_EQ(form.at(170, 130), appColour(QPalette::Base));
    EXPECT_EQ(form.at(110, 110), QColor(0, 255, 0));
}

TEST(Lines, AHorizontalOneIsDrawnAlongItsLengthAndWidth)
{
    const Shown form("shapes_utf8_lf.frm");
    // From 10,10 to 310,10, three pixels wide.
    for (const int x : {12, 160, 308}) {
        for (const int y : {9, 10, 11})
            EXPECT_TRUE(dark(form.at(x, y))) << x << "," << y;
    }
    EXPECT_FALSE(dark(form.at(160, 13)));
}

TEST(Lines, AVerticalOneIsDrawnAlongItsLength)
{
    const Shown form("shapes_utf8_lf.frm");
    for (const int y : {32, 130, 228})
        EXPECT_EQ(form.at(310, y), QColor(255, 0, 0)) << y;
}

TEST(Lines, ADottedOneHasGapsAndATransparentOneIsNotDrawn)
{
    const Shown form("shapes_utf8_lf.frm");
    int dotted = 0;
    int hidden = 0;
    for (int x = 12; x < 198; ++x) {
        dotted += dark(form.at(x, 30));
        hidden += dark(form.at(x, 40));
    }
    EXPECT_GT(dotted, 186 / 5);
    EXPECT_LT(dotted, 186 * 4 / 5);
    EXPECT_EQ(hidden, 0);
}

TEST(Shapes, WithoutBorderTheFillReachesTheEdge)
{
    const Shown form("shapes_utf8_lf.frm");
    // 10,50, 100 x 60 pixels.
    EXPECT_EQ(form.at(60, 80), QColor(0, 0, 255));
    EXPECT_EQ(form.at(11, 51), QColor(0, 0, 255));
    EXPECT_EQ(form.at(108, 108), QColor(0, 0, 255));
}

TEST(Shapes, AHatchIsDrawnOverTheBackColor)
{
    const Shown form("shapes_utf8_lf.frm");
    int back = 0;
    int hatch = 0;
    for (int y = 55; y < 105; ++y) {
        back += form.at(170, y) == QColor(255, 255, 0);
        hatch += dark(form.at(170, y));
    }
    EXPECT_GT(back, 10);
    EXPECT_GT(hatch, 3);
}

TEST(Frames, WithoutBorderNeitherLineNorCaptionShows)
{
    const Shown form("shapes_utf8_lf.frm");
    // 10,130, 140 x 80 pixels, all of it the frame's green.
    for (int y = 130; y < 210; y += 3) {
        for (int x = 10; x < 150; x += 3)
            ASSERT_EQ(form.at(x, y), QColor(0, 255, 0)) << x << "," << y;
    }
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.view().find(u"fraPlain")->widget()), nullptr);
    EXPECT_NE(qobject_cast<QGroupBox*>(form.view().find(u"fraBoxed")->widget()), nullptr);
}

TEST(Frames, ALabelOfTheSameColoursShowsTheFramesInside)
{
    const Shown form("shapes_utf8_lf.frm");
    // The frame at 160,130 and the label at 20,30 in it, 80 x 25 pixels.
    EXPECT_EQ(form.at(220, 172), form.at(190, 195));
}

// A red picture 200 x 100 pixels as the designer keeps it in the .frx: its length, "lt\0\0",
// the image's length, the image.
QByteArray redPictureEntry()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    QByteArray entry(12, '\0');
    qToLittleEndian(quint32(bmp.size() + 8), entry.data());
    entry.replace(4, 4, QByteArray("lt\0\0", 4));
    qToLittleEndian(quint32(bmp.size()), entry.data() + 8);
    return entry + bmp;
}

TEST(Frames, ALabelOverTheFormsPictureHidesIt)
{
    application();
    QTemporaryDir dir;
    QFile frx(dir.filePath(QStringLiteral("pictured.frx")));
    ASSERT_TRUE(frx.open(QIODevice::WriteOnly));
    frx.write(redPictureEntry());
    frx.close();
    const FormReadResult read = readFormFile(
        "VERSION 5.00\nBegin VB.Form frmPictured\n   ClientHeight = 1500\n"
        "   ClientWidth = 3000\n   Picture = \"pictured.frx\":0000\n"
        "   Begin VB.Label lblOver\n      Height = 375\n      Left = 150\n      Top = 150\n"
        "      Width = 1200\n   End\nEnd\n");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const FormPictures pictures(dir.path());
    FormView view(read.form, 96, &pictures);
    view.window()->show();
    const QImage image = view.clientArea()->grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 80), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(40, 20), appColour(QPalette::Button));
}

} // namespace
