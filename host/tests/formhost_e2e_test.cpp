// formhost as a user runs it: register the built library, run the demo form offscreen,
// resize the window, and compare every widget with a table worked out by hand.
#include "case_name.h"
#include "formhost_process.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <initializer_list>
#include <optional>

namespace {

using host::testing::Outcome;

class Formhost : public ::testing::Test {
protected:
    Outcome run(const QStringList& args)
    {
        return host::testing::runFormhost(FORMHOST, args, data_.path());
    }
    QTemporaryDir data_;
};

// "left top width height", so that a mismatch reads as numbers.
std::string text(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct DumpedControl {
    QRect px;
    QRect twips;
};

// The dump's rectangles by control name: "control NAME px X Y W H twips L T W H".
QHash<QString, DumpedControl> dumpedControls(const QString& dump)
{
    QHash<QString, DumpedControl> controls;
    for (const QString& line : dump.split(u'\n')) {
        const QStringList f = line.split(u' ');
        if (f.size() == 12 && f[0] == u"control" && f[2] == u"px" && f[7] == u"twips") {
            controls.insert(f[1],
                            {QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()),
                             QRect(f[8].toInt(), f[9].toInt(), f[10].toInt(), f[11].toInt())});
        }
    }
    return controls;
}

TEST_F(Formhost, DemoFormFollowsTheWindowEdgesAfterAResize)
{
    const Outcome reg = run({"register", TENBRACE_LIBRARY});
    ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
    EXPECT_TRUE(reg.out.contains("DllRegisterServer in") && reg.out.contains("succeeded."));

    // The demo is 480 x 360 pixels; grow it by 120 x 90 pixels (1800 x 1350 twips).
    const Outcome r = run({"run", DEMO_FORM, "--resize", "600x450", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QHash<QString, DumpedControl> got = dumpedControls(r.out);

    // Worked out by hand from host/examples/anchors.frm: the form grows by 1800 x 1350, and
    // Picture1, stretched both ways, grows by as much, so the controls inside it do too.
    // Left, top, width, height in twips; all are whole pixels at 15 twips a pixel.
    struct Row {
        const char* name;
        QRect twips;
    };
    const Row expected[] = {
        {"LeftOnly", {120, 120, 1335, 375}},    // left only: stays
        {"TopOnly", {120, 600, 1335, 375}},     // top only: stays
        {"RightOnly", {7680, 120, 1200, 375}},  // follows the right edge: 5880 + 1800
        {"BottomOnly", {120, 5790, 1335, 375}}, // follows the bottom edge: 4440 + 1350
        {"StretchH", {1560, 120, 6000, 375}},   // left and right: 4200 + 1800 wide
        {"StretchV", {120, 1080, 1335, 4590}},  // top and bottom: 3240 + 1350 high
        {"Picture1", {1560, 600, 7320, 5190}},  // all four: 5520 + 1800, 3840 + 1350
        {"Corner", {7080, 5910, 1800, 375}},    // right and bottom: 5280 + 1800, 4560 + 1350
        {"Text2", {120, 120, 5760, 375}},       // in Picture1, left and right: 3960 + 1800
        {"Go", {6000, 120, 1080, 375}},         // in Picture1, right: 4200 + 1800
        {"List2", {120, 600, 6960, 3870}},      // in Picture1, all four: 5160 + 1800, 2520 + 1350
        {"Label2", {120, 4590, 3000, 375}},     // in Picture1, bottom: 3240 + 1350
    };
    QStringList listed;
    for (const Row& row : expected) {
        listed << row.name;
        ASSERT_TRUE(got.contains(row.name)) << row.name;
        const DumpedControl c = got.value(row.name);
        EXPECT_EQ(text(c.twips), text(row.twips)) << row.name;
        const QRect t = row.twips;
        EXPECT_EQ(text(c.px),
                  text(QRect(t.left() / 15, t.top() / 15, t.width() / 15, t.height() / 15)))
            << row.name;
    }
    for (auto it = got.cbegin(); it != got.cend(); ++it) {
        EXPECT_TRUE(listed.contains(it.key()) || it.key().startsWith("Anchorel"))
            << it.key().toStdString() << " is not in the table";
    }
}

TEST_F(Formhost, UnregisteredOrMissingLibraryGivesAClearMessage)
{
    Outcome r = run({"run", DEMO_FORM, "--dump"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("\"Tenbrace.Anchorel\" is not registered")) << r.err.toStdString();

    r = run({"register", data_.filePath("missing.so")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("failed to load")) << r.err.toStdString();

    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    r = run({"unregister", TENBRACE_LIBRARY});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("DllUnregisterServer in"));
    r = run({"run", DEMO_FORM, "--dump"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("not registered")) << r.err.toStdString();
}

TEST_F(Formhost, ADamagedFormFileIsReportedWithItsLine)
{
    const QString path = data_.filePath("bad.frm");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Begin Form F\nBegin Frame X\nEnd\nEnd\n");
    f.close();
    const Outcome r = run({"run", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line 2: unknown control kind")) << r.err.toStdString();
}

struct NamedTwips {
    const char* name;
    QRect twips;
};

// Each named control is in the dump, at its rectangle in twips.
void expectTwips(const QHash<QString, DumpedControl>& got,
                 std::initializer_list<NamedTwips> expected)
{
    for (const NamedTwips& row : expected) {
        EXPECT_TRUE(got.contains(row.name)) << row.name;
        EXPECT_EQ(text(got.value(row.name).twips), text(row.twips)) << row.name;
    }
}

// The classic example, windows-1251 with CRLF, grown by 120 x 80 pixels (1800 x 1200 twips).
TEST_F(Formhost, ClassicExampleFollowsTheWindowEdgesAfterAResize)
{
    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    const Outcome r = run({"run", CLASSIC_FORM, "--resize", "600x400", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("form frmReadings px 600 400 ")) << r.out.toStdString();
    const QHash<QString, DumpedControl> got = dumpedControls(r.out);
    expectTwips(got,
                {
                    {"grdReadings", {120, 2160, 8760, 3135}}, // all four: 6960 + 1800, 1935 + 1200
                    {"cmdRead", {6120, 5460, 1335, 375}},     // right and bottom
                    {"cmdClose", {7560, 5460, 1335, 375}},    // right and bottom
                    {"lblStatus", {120, 5490, 5895, 315}},    // left, right and bottom
                    {"fraMeter", {2400, 120, 6480, 1935}},    // left and right
                    {"fraPort", {120, 120, 2175, 1935}},      // not bound
                    {"optPort(0)", {240, 300, 1695, 255}},    // inside fraPort
                    {"optPort(3)", {240, 1380, 1695, 255}},
                    {"tmrPoll", {6120, 4200, 0, 0}}, // listed, not shown
                });
    EXPECT_FALSE(got.contains("mnuFile"));
    // The grid is drawn, the timer listed: neither is warned about.
    EXPECT_FALSE(r.err.contains("no control class")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("without a face at run time: tmrPoll (VB.Timer)"))
        << r.err.toStdString();
}

// The common controls example, in pixels, windows-1251 with CRLF, grown by 120 x 80 pixels
// (1800 x 1200 twips): it opens with nothing to warn about but the code page it is read in.
TEST_F(Formhost, CommonControlsExampleFollowsTheWindowEdgesAfterAResize)
{
    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    const Outcome r = run({"run", CONTROLS_FORM, "--resize", "720x480", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("form frmServiceDesk px 720 480 ")) << r.out.toStdString();
    for (const QString& line : r.err.split(u'\n')) {
        EXPECT_FALSE(line.contains("warning:") && !line.contains("read as windows-1251"))
            << line.toStdString();
    }
    EXPECT_FALSE(r.err.contains("no control class")) << r.err.toStdString();
    const QHash<QString, DumpedControl> got = dumpedControls(r.out);
    expectTwips(got,
                {
                    {"txtSearch", {1080, 120, 5400, 315}},    // left and right: 3600 + 1800 wide
                    {"dtpDay", {6600, 120, 1800, 315}},       // right: 4800 + 1800
                    {"cmdPoll", {8520, 90, 2160, 375}},       // right: 6720 + 1800
                    {"tbsView", {120, 600, 10560, 375}},      // left and right: 8760 + 1800 wide
                    {"lvwMeters", {120, 1020, 7440, 4080}},   // all four: 5640 + 1800, 2880 + 1200
                    {"fraPoll", {7680, 1020, 3000, 4080}},    // right, top and bottom: 5880 + 1800
                    {"grdTariffs", {120, 5160, 10560, 1560}}, // left, right and bottom: 3960 + 1200
                    {"sbrMain", {0, 6825, 10800, 375}},  // aligned to the bottom, across the form
                    {"lblSearch", {120, 150, 855, 255}}, // not bound
                    {"prgPoll", {120, 720, 2760, 255}},  // inside fraPoll
                });
}

struct ScaleCase {
    const char* what;
    const char* form;
    const char* resize; // empty: as the file gives it
    const char* dump;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.what;
}

class FormOfAnyScale : public Formhost, public ::testing::WithParamInterface<ScaleCase> {};

// A form's file gives every position in twips whatever its ScaleMode, and its Anchorels keep
// their controls at the edges in the form's own units: grown by whole units, each bound control
// moves or grows by exactly the window's growth in twips.
TEST_P(FormOfAnyScale, ShowsItsControlsInPlaceAndKeepsThemThereAfterAResize)
{
    const ScaleCase& c = GetParam();
    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    QStringList args{"run", QStringLiteral(FORMS_DIR "/") + c.form, "--dump"};
    if (*c.resize)
        args << "--resize" << c.resize;
    const Outcome r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.dump);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FormOfAnyScale,
    ::testing::Values(
        // 352 x 240 pixels.
        ScaleCase{"pixel form", "pixels_utf8_crlf.frm", "",
                  "form frmPixels px 352 240 twips 5400 4065\n"
                  "control txtLog px 8 8 304 193 twips 120 120 4560 2895\n"
                  "control picLamp px 320 8 32 32 twips 4800 120 480 480\n"
                  "control cmdClear px 232 208 80 25 twips 3480 3120 1200 375\n"
                  "control Anchorel1 px 0 208 32 32 twips 0 3120 480 480\n"},
        // Grown by 120 x 90 pixels, 1800 x 1350 twips: txtLog stretched both ways, picLamp at
        // the right edge, cmdClear at the right and bottom.
        ScaleCase{"pixel form grown", "pixels_utf8_crlf.frm", "472x330",
                  "form frmPixels px 472 330 twips 7200 5415\n"
                  "control txtLog px 8 8 424 283 twips 120 120 6360 4245\n"
                  "control picLamp px 440 8 32 32 twips 6600 120 480 480\n"
                  "control cmdClear px 352 298 80 25 twips 5280 4470 1200 375\n"
                  "control Anchorel1 px 0 208 32 32 twips 0 3120 480 480\n"},
        // 100 x 75 units of 60 twips from (-50, 10), holding a picture box in pixels.
        ScaleCase{"user scale form", "user_scale_utf8_lf.frm", "",
                  "form frmUserScale px 400 300 twips 6120 4965\n"
                  "control lstItems px 16 16 240 160 twips 240 240 3600 2400\n"
                  "control cmdGo px 320 16 64 32 twips 4800 240 960 480\n"
                  "control picPanel px 16 192 368 92 twips 240 2880 5520 1380\n"
                  "control cmdStop px 288 16 64 32 twips 4320 240 960 480\n"
                  "control Anchorel2 px 0 0 32 32 twips 0 0 480 480\n"
                  "control Anchorel1 px 352 264 32 32 twips 5280 3960 480 480\n"},
        // Grown by 30 x 22 units, 1800 x 1320 twips: picPanel stretched across and at the
        // bottom, and cmdStop at the right edge of picPanel, which its own pixels measure.
        ScaleCase{"user scale form grown", "user_scale_utf8_lf.frm", "520x388",
                  "form frmUserScale px 520 388 twips 7920 6285\n"
                  "control lstItems px 16 16 360 248 twips 240 240 5400 3720\n"
                  "control cmdGo px 440 16 64 32 twips 6600 240 960 480\n"
                  "control picPanel px 16 280 488 92 twips 240 4200 7320 1380\n"
                  "control cmdStop px 408 16 64 32 twips 6120 240 960 480\n"
                  "control Anchorel2 px 0 0 32 32 twips 0 0 480 480\n"
                  "control Anchorel1 px 352 264 32 32 twips 5280 3960 480 480\n"},
        // 360 x 240 points.
        ScaleCase{"point form", "points_cp1251_crlf.frm", "",
                  "form frmPoints px 480 320 twips 7320 5265\n"
                  "control txtName px 80 16 320 20 twips 1200 240 4800 300\n"
                  "control cmdFind px 408 16 64 20 twips 6120 240 960 300\n"
                  "control fraResult px 8 48 464 224 twips 120 720 6960 3360\n"
                  "control chkAll px 8 16 89 17 twips 120 240 1335 255\n"
                  "control cmdClose px 408 288 64 24 twips 6120 4320 960 360\n"
                  "control lblName px 8 18 64 16 twips 120 270 960 240\n"
                  "control Anchorel1 px 8 280 32 32 twips 120 4200 480 480\n"},
        // Grown by 90 x 60 points, 1800 x 1200 twips.
        ScaleCase{"point form grown", "points_cp1251_crlf.frm", "600x400",
                  "form frmPoints px 600 400 twips 9120 6465\n"
                  "control txtName px 80 16 440 20 twips 1200 240 6600 300\n"
                  "control cmdFind px 528 16 64 20 twips 7920 240 960 300\n"
                  "control fraResult px 8 48 584 304 twips 120 720 8760 4560\n"
                  "control chkAll px 8 16 89 17 twips 120 240 1335 255\n"
                  "control cmdClose px 528 368 64 24 twips 7920 5520 960 360\n"
                  "control lblName px 8 18 64 16 twips 120 270 960 240\n"
                  "control Anchorel1 px 8 280 32 32 twips 120 4200 480 480\n"}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

TEST_F(Formhost, AnAnsiFormReadsInTheCodePageGiven)
{
    ASSERT_EQ(run({"register", TENBRACE_LIBRARY}).exitCode, 0);
    const Outcome r =
        run({"run", FORMS_DIR "/readings_gbk_crlf.frm", "--codepage", "GBK", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("control lstLog px 8 40 225 95 twips 120 600 3375 1425"))
        << r.out.toStdString();
}

TEST_F(Formhost, AHostileClassicFileIsRefusedWithItsLineAndLeftAlone)
{
    const QString path = data_.filePath("bad.frm");
    const QByteArray bytes = "VERSION 5.00\r\nBegin VB.Form F\r\n   BeginProperty Font\r\n"
                             "      Size = 8,25\r\nEnd\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    for (const QStringList& args :
         {QStringList{"run", path, "--dump"}, QStringList{"design", path, "--add", "Anchorel1"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(path + ": line 5: BeginProperty Font has no EndProperty"))
            << r.err.toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(Formhost, AUsageErrorSaysWhatWasWrongBeforeTheUsage)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"run", CLASSIC_FORM, "--resize", "wide"}, "--resize wants WxH"},
        {{"run", CLASSIC_FORM, "--codepage", "klingon"}, "unknown code page klingon"},
        {{"design", CLASSIC_FORM, "--add"}, "--add needs a value"},
        {{"design", CLASSIC_FORM, "--colour", "red"}, "unknown option --colour of design"},
        {{"run", CLASSIC_FORM, "--crlf"}, "unknown option --crlf of run"},
        {{"run", CLASSIC_FORM, "--sizable"}, "unknown option --sizable of run"},
        {{"draw", CLASSIC_FORM}, "unknown command draw"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        const qsizetype said = r.err.indexOf(QStringLiteral("formhost: ") + c.message);
        EXPECT_NE(said, -1) << r.err.toStdString();
        EXPECT_LT(said, r.err.indexOf("usage: formhost")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("usage: formhost")) << c.message;
    }
}

} // namespace

namespace {

QByteArray littleEndian32(quint32 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// A picture entry of the binary file beside a classic form, around a red bitmap of 40 x 30.
QByteArray redPictureEntry()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return littleEndian32(quint32(bmp.size()) + 8) + QByteArray("lt\0\0", 4) +
           littleEndian32(quint32(bmp.size())) + bmp;
}

// A picture box with the picture at its top left, and an image stretching it over 60 x 60
// pixels (at 15 twips a pixel).
const char kPictureForm[] = "VERSION 5.00\r\n"
                            "Begin VB.Form frmPictures\r\n"
                            "   ClientHeight    =   2400\r\n"
                            "   ClientWidth     =   3600\r\n"
                            "   Begin VB.PictureBox picLogo\r\n"
                            "      BorderStyle     =   0  'None\r\n"
                            "      Height          =   1200\r\n"
                            "      Left            =   300\r\n"
                            "      Picture         =   \"Pictures.FRX\":0000\r\n"
                            "      Top             =   300\r\n"
                            "      Width           =   1500\r\n"
                            "   End\r\n"
                            "   Begin VB.Image imgLogo\r\n"
                            "      Height          =   900\r\n"
                            "      Left            =   2100\r\n"
                            "      Picture         =   \"Pictures.FRX\":0000\r\n"
                            "      Stretch         =   -1  'True\r\n"
                            "      Top             =   300\r\n"
                            "      Width           =   900\r\n"
                            "   End\r\n"
                            "End\r\n";

} // namespace

TEST_F(Formhost, PicturesComeFromTheBinaryFileBesideTheFormWhenItHoldsThem)
{
    const QByteArray entry = redPictureEntry();
    struct Case {
        const char* name;
        std::optional<QByteArray> frx; // the file beside the form, named in other letter case
        bool shown;
    };
    const Case cases[] = {
        {"picture beside the form", entry, true},
        {"no file beside the form", std::nullopt, false},
        {"entry cut short", entry.left(entry.size() / 2), false},
        {"not an image", QByteArray("\x10\0\0\0lt\0\0\x08\0\0\0notimage", 20), false},
    };
    QString plainDump;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString form = dir.filePath("pictures.frm");
        QFile f(form);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPictureForm);
        f.close();
        if (c.frx) {
            QFile frx(dir.filePath("pictures.frx"));
            ASSERT_TRUE(frx.open(QIODevice::WriteOnly));
            frx.write(*c.frx);
        }
        const QByteArray frxBefore = c.frx.value_or(QByteArray());
        const QString png = dir.filePath("grab.png");
        const Outcome r = run({"run", form, "--grab-before", png, "--dump"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Nothing said about the pictures; Qt's own notes on the test machine's environment aside.
        QStringList said = r.err.split(u'\n', Qt::SkipEmptyParts);
        said.removeIf([](const QString& line) { return line.startsWith("QStandardPaths:"); });
        EXPECT_TRUE(said.isEmpty()) << r.err.toStdString();
        if (plainDump.isEmpty())
            plainDump = r.out;
        EXPECT_EQ(r.out, plainDump) << "the dump does not depend on the pictures";

        const QHash<QString, DumpedControl> got = dumpedControls(r.out);
        const QImage grab(png);
        ASSERT_FALSE(grab.isNull());
        const QRect box = got.value("picLogo").px;
        const QRect image = got.value("imgLogo").px;
        const bool boxRed = grab.pixelColor(box.topLeft() + QPoint(5, 5)) == QColor(Qt::red);
        // Past the picture's own 40 x 30: red only when stretched.
        const bool imageRed =
            grab.pixelColor(image.bottomRight() - QPoint(3, 3)) == QColor(Qt::red);
        EXPECT_EQ(boxRed, c.shown);
        EXPECT_EQ(imageRed, c.shown);
        EXPECT_FALSE(grab.pixelColor(box.topLeft() + QPoint(45, 35)) == QColor(Qt::red))
            << "a picture box shows its picture at its own size";
        if (c.frx) {
            QFile frx(dir.filePath("pictures.frx"));
            ASSERT_TRUE(frx.open(QIODevice::ReadOnly));
            EXPECT_EQ(frx.readAll(), frxBefore);
        }
    }
}
