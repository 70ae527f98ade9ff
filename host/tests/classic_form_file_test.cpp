// Classic form files read into the host's model: every shape of file the classic designer
// writes, in the encodings and line breaks real files come in, and the files it must refuse.
#include "case_name.h"
#include "host/classic_form_lexer.h"
#include "host/form_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace host;

namespace {

// A file that cannot be opened gives an empty array and no failure here, so the caller sees just
// what the reader makes of no bytes. FORMS_DIR must expand to a string literal, because
// QStringLiteral works on it at compile time.
QByteArray fixture(const char* name)
{
    QFile file(QDir(QStringLiteral(FORMS_DIR)).filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default code page lets most tests name the file alone; the windows-1252 and GBK fixtures
// have to pass their own.
FormReadResult readFixture(const char* name, const char* codePage = "windows-1251")
{
    FormReadOptions options;
    options.codePage = codePage;
    return readFormFile(fixture(name), options);
}

// Returns the first control of that exact name, letter case included, or null, which the tests
// assert against before using the result. An element of a control array carries its index in the
// name, so it is looked up as "optTariff(2)". Callers keep the FormReadResult in a local while
// they use the pointer.
const FormControl* find(const FormControl& form, const QString& name)
{
    for (const FormControl* c : allControls(form)) {
        if (c->name == name)
            return c;
    }
    return nullptr;
}

// The field order is the one the tables below rely on when they write {left, top, width, height}.
struct Geometry {
    qint32 left, top, width, height;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};
Geometry geometryOf(const FormControl& c)
{
    return {c.left, c.top, c.width, c.height};
}
// gtest prints both sides of a failed EXPECT_EQ through this, so a mismatch reads as "120 120 4560
// 2895" instead of a dump of bytes.
std::ostream& operator<<(std::ostream& os, const Geometry& g)
{
    return os << g.left << ' ' << g.top << ' ' << g.width << ' ' << g.height;
}

struct FixtureCase {
    const char* file;
    const char* codePage;
    const char* formName;
    const char* className;
    int controls; // menus included
};

class EveryFixture : public ::testing::TestWithParam<FixtureCase> {};

// The read is asserted first so that a refusal prints the reader's own error and not a row of
// mismatches. The last check makes these files a guard against false alarms too: a new warning
// that fires on an ordinary form fails here.
TEST_P(EveryFixture, ReadsAsAClassicForm)
{
    const FixtureCase& p = GetParam();
    const FormReadResult r = readFixture(p.file, p.codePage);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.syntax, FormSyntax::Classic);
    EXPECT_EQ(r.form.kind, ControlKind::Form);
    EXPECT_EQ(r.form.name.toStdString(), p.formName);
    EXPECT_EQ(r.form.className.toStdString(), p.className);
    EXPECT_EQ(int(allControls(r.form).size()), p.controls);
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();
}

// The UTF-8 files are given a code page as well, which must not change how they read. caseName
// turns "orders_cp1251_crlf.frm" into "orders_cp1251_crlf_frm"; gtest needs these names to be
// unique, so two file names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, EveryFixture,
    ::testing::Values(
        FixtureCase{"orders_cp1251_crlf.frm", "windows-1251", "frmOrders", "VB.Form", 24},
        FixtureCase{"scales_utf8bom_lf.frm", "windows-1251", "frmScales", "VB.Form", 10},
        FixtureCase{"mdi_utf8_lf.frm", "windows-1251", "mdiMain", "VB.MDIForm", 7},
        FixtureCase{"gauge_cp1252_crlf.ctl", "windows-1252", "ctlGauge", "VB.UserControl", 2},
        FixtureCase{"readings_gbk_crlf.frm", "GBK", "frmGbk", "VB.Form", 2},
        FixtureCase{"general_utf8_crlf.pag", "windows-1251", "ppgGeneral", "VB.PropertyPage", 5},
        FixtureCase{"anchored_utf8_lf.frm", "windows-1251", "frmAnchored", "VB.Form", 5},
        FixtureCase{"pixels_utf8_crlf.frm", "windows-1251", "frmPixels", "VB.Form", 4},
        FixtureCase{"user_scale_utf8_lf.frm", "windows-1251", "frmUserScale", "VB.Form", 6},
        FixtureCase{"points_cp1251_crlf.frm", "windows-1251", "frmPoints", "VB.Form", 7}),
    [](const auto& info) { return host::testing::caseName(info.param.file); });

TEST(ClassicReader, TakesTextFromTheCodePageAndPropertiesAsWritten)
{
    const FormReadResult r = readFixture("orders_cp1251_crlf.frm");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The Cyrillic caption comes out right only if the bytes were decoded with the code page
    // passed in.
    EXPECT_EQ(r.form.caption, QStringLiteral("Заказы счётчиков"));
    EXPECT_EQ(geometryOf(r.form), (Geometry{45, 630, 7695, 5460}));
    // Font blocks, decimal commas, comments and references into the .frx file.
    EXPECT_EQ(r.form.properties.value("font.size"), QStringLiteral("8,25"));
    // Keys of the properties map are in lower case, and a property inside a block gets the block's
    // name in front, as in "font.size". Values stay as text: the comma in "8,25" is kept, and the
    // icon keeps both its quotes and the offset after the colon.
    EXPECT_EQ(r.form.properties.value("font.charset"), QStringLiteral("204"));
    EXPECT_EQ(r.form.properties.value("borderstyle"), QStringLiteral("3"));
    EXPECT_EQ(r.form.properties.value("icon"), QStringLiteral("\"orders.frx\":0000"));

    const FormControl* name = find(r.form, QStringLiteral("txtName"));
    ASSERT_TRUE(name);
    // Here the outer quotes are gone and the inner ones are single, while the raw icon property
    // above keeps its quotes.
    EXPECT_EQ(name->text, QStringLiteral("ООО \"Свет\""));
    EXPECT_EQ(geometryOf(*name), (Geometry{1320, 360, 2955, 315}));

    // Names that are keywords or not ASCII.
    ASSERT_TRUE(find(r.form, QStringLiteral("End")));
    // A control may be called End, so the reader must tell the name in a Begin line from the line
    // that closes a block.
    EXPECT_EQ(find(r.form, QStringLiteral("End"))->kind, ControlKind::CommandButton);
    ASSERT_TRUE(find(r.form, QStringLiteral("Открыть")));

    const FormControl* status = find(r.form, QStringLiteral("lblStatus"));
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->visible);

    const FormControl* list = find(r.form, QStringLiteral("lvOrders"));
    ASSERT_TRUE(list);
    // A control of this outside library does not make the read fail: it becomes a placeholder that
    // remembers its class name.
    EXPECT_EQ(list->kind, ControlKind::Placeholder);
    EXPECT_EQ(list->className, QStringLiteral("MSComctlLib.ListView"));

    const FormControl* line = find(r.form, QStringLiteral("linSeparator"));
    ASSERT_TRUE(line);
    // The line runs from 120 to 7560 (120 + 7440) and is flat, so a height of zero is right here.
    // EveryFixture expects no warning for this file, which means that such a height must not be
    // reported as a missing size.
    EXPECT_EQ(geometryOf(*line), (Geometry{120, 4800, 7440, 0}));
}

// The expected names are neither sorted nor renumbered: 2, 0, 5 stays in that order, gaps
// included. Index 0 is an index like the others, so that element is "optTariff(0)" and not plain
// "optTariff".
TEST(ClassicReader, NamesControlArrayElementsByIndexInAnyOrder)
{
    const FormReadResult r = readFixture("orders_cp1251_crlf.frm");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const FormControl* frame = find(r.form, QStringLiteral("fraTariff"));
    ASSERT_TRUE(frame);
    QStringList names;
    for (const FormControl& c : frame->children)
        names.append(c.name);
    EXPECT_EQ(names, (QStringList{"optTariff(2)", "optTariff(0)", "optTariff(5)"}));
    EXPECT_EQ(frame->children[1].index, 0);
}

TEST(ClassicReader, KeepsMenusAsATreeOfTheirOwn)
{
    const FormReadResult r = readFixture("orders_cp1251_crlf.frm");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const FormControl* file = find(r.form, QStringLiteral("mnuFile"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->kind, ControlKind::Menu);
    // The size is asserted, not just expected, because the lines below index into the children.
    ASSERT_EQ(file->children.size(), 3u);
    // The shortcut stays in the file's own notation, and a separator is an ordinary menu entry
    // whose caption is "-".
    EXPECT_EQ(file->children[0].properties.value("shortcut"), QStringLiteral("^O"));
    EXPECT_EQ(file->children[1].caption, QStringLiteral("-"));
}

struct TwipsCase {
    const char* what;
    const char* file;
    const char* control;
    Geometry twips;
};

// gtest finds PrintTo by the type of its argument, so it has to stay in the namespace of the
// struct. Failures then show the row's label.
void PrintTo(const TwipsCase& c, std::ostream* os)
{
    *os << c.what;
}

// Each row names one control and the geometry expected for it, measured from its direct container
// and in twips even where that container counts in pixels, points, inches or units of its own.
class PositionsInTwips : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(PositionsInTwips, WhateverTheContainersScale)
{
    const TwipsCase& c = GetParam();
    const FormReadResult r = readFixture(c.file);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const FormControl* control = find(r.form, QString::fromLatin1(c.control));
    ASSERT_TRUE(control);
    EXPECT_EQ(geometryOf(*control), c.twips);
}

// The numbers show why a container's scale must not be applied to positions. The pixel form is 352
// pixels wide, which at 15 twips each is 5280 twips, and picLamp ends exactly there: 4800 + 480.
// Taken as pixels, its Left would be 72000 twips, far outside. In the inch box, cmdInch has a
// Width of 1440 twips, one inch, and not 1440 inches.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PositionsInTwips,
    ::testing::Values(
        TwipsCase{"pixel form", "pixels_utf8_crlf.frm", "txtLog", {120, 120, 4560, 2895}},
        // 352 pixels wide, and at Left 4800 of them: only twips fit.
        TwipsCase{"pixel form box at its right edge",
                  "pixels_utf8_crlf.frm",
                  "picLamp",
                  {4800, 120, 480, 480}},
        TwipsCase{"user scale form", "user_scale_utf8_lf.frm", "cmdGo", {4800, 240, 960, 480}},
        TwipsCase{"pixel box on a user scale",
                  "user_scale_utf8_lf.frm",
                  "picPanel",
                  {240, 2880, 5520, 1380}},
        TwipsCase{"in a pixel box", "user_scale_utf8_lf.frm", "cmdStop", {4320, 240, 960, 480}},
        TwipsCase{"point form", "points_cp1251_crlf.frm", "cmdClose", {6120, 4320, 960, 360}},
        TwipsCase{
            "frame on a point form", "points_cp1251_crlf.frm", "fraResult", {120, 720, 6960, 3360}},
        TwipsCase{"in a frame", "points_cp1251_crlf.frm", "chkAll", {120, 240, 1335, 255}},
        TwipsCase{"in a user scale box", "scales_utf8bom_lf.frm", "lblOrigin", {0, 0, 300, 200}},
        TwipsCase{
            "decimal comma and point", "scales_utf8bom_lf.frm", "lblMiddle", {1500, 998, 604, 209}},
        TwipsCase{"in an inch box", "scales_utf8bom_lf.frm", "cmdInch", {720, 360, 1440, 360}}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

// The scale is compared inside EXPECT_TRUE, which alone would say no more than "false"; this text
// adds the values that were read.
std::string describe(const ContainerScale& s)
{
    return QStringLiteral("mode %1, %2 x %3 twips a unit from (%4, %5)")
        .arg(s.mode)
        .arg(s.factorX)
        .arg(s.factorY)
        .arg(s.originX)
        .arg(s.originY)
        .toStdString();
}

// The scale in a row is written as mode, twips per unit across and down, then the coordinates of
// the top left corner.
struct ScaleCase {
    const char* what;
    const char* file;
    const char* container; // empty: the form
    ContainerScale scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.what;
}

class ScaleOfAContainer : public ::testing::TestWithParam<ScaleCase> {};

// What the run time gives the controls' geometry in.
TEST_P(ScaleOfAContainer, ComesFromItsScaleModeOrItsScaleWidthOverItsTwips)
{
    const ScaleCase& c = GetParam();
    const FormReadResult r = readFixture(c.file);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The pointer may lead into r.form, so r has to outlive it.
    const FormControl* container =
        *c.container ? find(r.form, QString::fromLatin1(c.container)) : &r.form;
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->scale == c.scale) << describe(container->scale);
}

// The factors are twips per unit: 1 for twips, 20 for points, 15 for pixels and 1440 for inches.
// Mode 0 is a scale of the form's own, where the factor is the size in twips divided by the size
// in units: for picChart 3000 / 200 = 15 across and 1995 / 100 = 19.95 down, so the two may
// differ. The frame has factor 1 although its form counts in points: it does not inherit the
// form's scale.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ScaleOfAContainer,
    ::testing::Values(
        ScaleCase{"pixel form", "pixels_utf8_crlf.frm", "", {3, 15, 15, 0, 0}},
        ScaleCase{"twips box", "pixels_utf8_crlf.frm", "picLamp", {1, 1, 1, 0, 0}},
        ScaleCase{"user scale form", "user_scale_utf8_lf.frm", "", {0, 60, 60, -50, 10}},
        ScaleCase{"pixel box", "user_scale_utf8_lf.frm", "picPanel", {3, 15, 15, 0, 0}},
        ScaleCase{"point form", "points_cp1251_crlf.frm", "", {2, 20, 20, 0, 0}},
        ScaleCase{"frame", "points_cp1251_crlf.frm", "fraResult", {1, 1, 1, 0, 0}},
        // 200 by 100 units from (-50, 10) over 3000 by 1995 twips.
        ScaleCase{"user scale box", "scales_utf8bom_lf.frm", "picChart", {0, 15, 19.95, -50, 10}},
        ScaleCase{"inch box", "scales_utf8bom_lf.frm", "picInches", {5, 1440, 1440, 0, 0}}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

TEST(ClassicReader, BindsAnAnchorelToThePictureBoxItSitsIn)
{
    const FormReadResult r = readFixture("anchored_utf8_lf.frm");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const FormControl* inner = find(r.form, QStringLiteral("Anchorel2"));
    const FormControl* outer = find(r.form, QStringLiteral("Anchorel1"));
    ASSERT_TRUE(inner && outer);
    // The inner control is bound to the picture box around it, while an empty bindTo on the outer
    // one stands for the form itself.
    EXPECT_EQ(inner->bindTo, QStringLiteral("picBody"));
    EXPECT_EQ(outer->bindTo, QString());
    // The extender lines are the host's; the rest is the control's bag, in file order.
    EXPECT_EQ(outer->bag,
              (QList<BagEntry>{{"BoundControls", QStringLiteral("picBody;cmdClose(0);")},
                               {"BoundTop", QStringLiteral("TF")},
                               {"BoundLeft", QStringLiteral("TF")}}));
    EXPECT_EQ(geometryOf(*outer), (Geometry{120, 3000, 480, 480}));
}

// The two reads pull in opposite directions. The first passes GBK for a UTF-8 file and must still
// succeed; the second shows that GBK is really applied where the file needs it, since its caption
// would not come out right otherwise.
TEST(ClassicReader, TakesUtf8WhateverTheCodePage)
{
    const FormReadResult r = readFixture("mdi_utf8_lf.frm", "GBK");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const FormReadResult gbk = readFixture("readings_gbk_crlf.frm", "GBK");
    ASSERT_TRUE(gbk.ok) << gbk.error.toStdString();
    EXPECT_EQ(gbk.form.caption, QStringLiteral("电表读数"));
}

struct HostileCase {
    const char* what;
    QByteArray bytes;
    const char* message; // part of the message, with the line
};

// Each row must be refused outright, in contrast to FormMistake below, whose files are read and
// merely warned about.
class HostileClassicFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileClassicFile, IsRefusedWithTheLine)
{
    const FormReadResult r = readFormFile(GetParam().bytes);
    EXPECT_FALSE(r.ok);
    // The row gives a part of the message, so the wording around it may change; the line number,
    // where a row includes it, may not.
    EXPECT_NE(r.error.indexOf(QLatin1String(GetParam().message)), -1) << r.error.toStdString();
}

QByteArray form(const QByteArray& body)
{
    return "VERSION 5.00\r\nBegin VB.Form Form1\r\n   ClientWidth = 100\r\n" + body + "End\r\n";
}

// Each box has a name of its own and each Begin has its End, so the depth is the one thing wrong
// with the file. A reader that recursed without a limit could run out of stack at the depth used
// below.
QByteArray deeplyNested(int depth)
{
    QByteArray bytes = "VERSION 5.00\nBegin VB.Form Form1\n";
    for (int i = 0; i < depth; ++i)
        bytes += "Begin VB.PictureBox P" + QByteArray::number(i) + "\n";
    for (int i = 0; i < depth; ++i)
        bytes += "End\n";
    return bytes + "End\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileClassicFile,
    ::testing::Values(
        HostileCase{"not a form", "VERSION 5.00\nBegin VB.CommandButton C\nEnd\n",
                    "line 2: not a form"},
        HostileCase{"unknown version", "VERSION 9.99\n", "line 1: unsupported"},
        HostileCase{"no End", "VERSION 5.00\nBegin VB.Form F\n  Caption = \"x\"\n",
                    "line 2: the block \"F\" has no End"},
        HostileCase{"no EndProperty", form("   BeginProperty Font\r\n      Name = \"Arial\"\r\n"),
                    "line 6: BeginProperty Font has no EndProperty"},
        HostileCase{"stray EndProperty", form("   EndProperty\r\n"), "line 4: EndProperty without"},
        HostileCase{"stray End", "VERSION 5.00\nEnd\n", "line 2: expected"},
        HostileCase{"deep nesting", deeplyNested(10000), "nested deeper"},
        HostileCase{"number past 32 bits",
                    form("   Begin VB.Label L\r\n      Left = 99999999999\r\n   End\r\n"),
                    "line 5: Left must be a number"},
        HostileCase{"size out of range",
                    form("   Begin VB.Label L\r\n      Width = -5\r\n   End\r\n"),
                    "line 5: Width = -5 is out of range"},
        HostileCase{"text as a number",
                    form("   Begin VB.Label L\r\n      Top = \"high\"\r\n   End\r\n"),
                    "line 5: Top must be a number"},
        HostileCase{"unterminated string", form("   Caption = \"open\r\n"), "line 4: unterminated"},
        HostileCase{"name used twice",
                    form("   Begin VB.Label L\r\n   End\r\n   Begin VB.Label L\r\n   End\r\n"),
                    "line 6: the name \"L\" is used twice"},
        HostileCase{"bad index", form("   Begin VB.Label L\r\n      Index = 40000\r\n   End\r\n"),
                    "line 5: Index"},
        HostileCase{"button holding controls",
                    form("   Begin VB.CommandButton B\r\n   Begin VB.Label L\r\n   End\r\n   "
                         "End\r\n"),
                    "line 5: a VB.CommandButton cannot hold"},
        HostileCase{"NUL bytes", QByteArray("VERSION 5.00\nBegin VB.Form F\n\0\0End\n", 32),
                    "binary data"},
        HostileCase{"too large", "VERSION 5.00\n" + QByteArray(kMaxFormFileBytes, ' '),
                    "larger than"},
        HostileCase{"garbage line", form("   ### \r\n"), "line 4: expected"},
        HostileCase{"unknown ScaleMode", form("   ScaleMode = 12\r\n"),
                    "line 4: unknown ScaleMode 12"},
        HostileCase{"ScaleMode below one", form("   ScaleMode = 0,5\r\n"),
                    "line 4: unknown ScaleMode 0.5"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // gtest accepts letters, digits and underscores in a name, so "no End" becomes "no_End".
        // The cast matters because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

} // namespace

namespace {

struct MistakeCase {
    const char* what;
    QByteArray bytes;
    const char* warning; // "" for none
};

QByteArray classicWith(const QByteArray& anchorel)
{
    return "VERSION 5.00\n"
           "Begin VB.Form F\n"
           "   Begin VB.CommandButton OK\n"
           "      Width = 1200\n"
           "      Height = 375\n"
           "   End\n"
           "   Begin VB.PictureBox P\n"
           "      Width = 1200\n"
           "      Height = 375\n"
           "   End\n"
           "   Begin Tenbrace.Anchorel A\n" +
           anchorel +
           "   End\n"
           "End\n";
}

QByteArray nativeWith(const QByteArray& anchorel)
{
    return "Version 1\n"
           "Begin Form F\n"
           "   Begin CommandButton OK\n"
           "      Width = 1200\n"
           "      Height = 375\n"
           "   End\n"
           "   Begin Tenbrace.Anchorel A\n" +
           anchorel +
           "   End\n"
           "End\n";
}

class FormMistake : public ::testing::TestWithParam<MistakeCase> {};

// A mistake of this kind leaves the file readable, so ok must hold and the message is looked for
// among the warnings.
TEST_P(FormMistake, IsSaidWithItsLine)
{
    const FormReadResult r = readFormFile(GetParam().bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString warnings = r.warnings.join(u'\n');
    // A row without a warning needs a branch of its own: a search for an empty text succeeds in
    // any string, so the row would pass whatever had been said.
    if (*GetParam().warning == 0)
        EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
    else
        EXPECT_NE(warnings.indexOf(QLatin1String(GetParam().warning)), -1)
            << warnings.toStdString();
}

// Flags are matched against the entries of the list by count. "OK;P;" has two entries, so "TF"
// fits and the shorter "T" is accepted too, while "TT" against the single entry of "OK;" is one
// letter too many. The labels serve as test names unchanged, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FormMistake,
    ::testing::Values(
        MistakeCase{"classic_all_right",
                    classicWith("BoundControls = \"OK;P;\"\nBoundRight = \"TF\"\n"), ""},
        MistakeCase{"classic_short_flags_are_fine",
                    classicWith("BoundControls = \"OK;P;\"\nBoundRight = \"T\"\n"), ""},
        MistakeCase{"classic_list_without_its_last_semicolon",
                    classicWith("BoundControls = \"OK\"\n"),
                    "line 11: A: BoundControls ends without \";\""},
        MistakeCase{"classic_unknown_name", classicWith("BoundControls = \"Cancel;\"\n"),
                    "line 11: A: BoundControls names Cancel, which is no control of F"},
        MistakeCase{"classic_misspelt_property", classicWith("BoundRigth = \"T\"\n"),
                    "line 11: A: BoundRigth is no property of an Anchorel"},
        MistakeCase{"classic_other_letters", classicWith("BoundRight = \"X\"\n"),
                    "BoundRight \"X\" holds other letters than T and F"},
        MistakeCase{"classic_flags_longer_than_the_list",
                    classicWith("BoundControls = \"OK;\"\nBoundRight = \"TT\"\n"),
                    "BoundRight \"TT\" is longer than the 1 entries"},
        MistakeCase{"classic_bind_to_a_button", classicWith("BindTo = OK\n"),
                    "line 11: A: BindTo OK is no picture box or form"},
        MistakeCase{"classic_control_without_a_size",
                    "VERSION 5.00\nBegin VB.Form F\n   Begin VB.Label L\n   End\nEnd\n",
                    "line 3: L: a visible control without a size"},
        MistakeCase{"native_misspelt_property", nativeWith("BoundRigth = \"T\"\n"),
                    "line 7: A: BoundRigth is no property of an Anchorel"},
        MistakeCase{"native_list_without_its_last_semicolon",
                    nativeWith("BoundControls = \"OK\"\n"), "BoundControls ends without"},
        MistakeCase{"native_bind_to_a_button", nativeWith("BindTo = OK\n"),
                    "BindTo OK is no picture box or form"}),
    [](const ::testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.what); });

// The numbers of property lines as the designer writes them, the decimal comma of a Russian
// machine among them; the values are the nearest doubles, as the C library reads them.
struct NumberCase {
    const char* what;
    const char* text;
    // nullopt means that the text must be refused, not read as zero.
    std::optional<double> value;
};

class ClassicNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ClassicNumber, ReadsAsTheNearestDouble)
{
    const NumberCase& row = GetParam();
    const std::optional<double> n = classicNumber(QString::fromLatin1(row.text));
    // Asserted because the comparison below dereferences row.value, which is known to hold a value
    // only once both sides agree.
    ASSERT_EQ(n.has_value(), row.value.has_value());
    if (n) {
        // The comparison is exact on purpose: a result one step away from the nearest double is a
        // failure, so no tolerance belongs here.
        EXPECT_EQ(*n, *row.value);
        // -0.0 == 0.0 is true, so the row "minus_zero" would pass without its sign if this were
        // not checked separately.
        EXPECT_EQ(std::signbit(*n), std::signbit(*row.value));
    }
}

// The accepted range ends at 2147483647, the largest 32-bit signed integer; one more is refused. A
// comma is a decimal sign and never groups thousands, so "1,234.5" has two separators and is no
// number. The digit counts in the labels include the leading zero: "0.123456789012345" has fifteen
// decimals and sixteen digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassicNumber,
    ::testing::Values(
        NumberCase{"whole", "1440", 1440.0}, NumberCase{"negative", "-120", -120.0},
        NumberCase{"minus_zero", "-0", -0.0}, NumberCase{"leading_zeros", "007.50", 7.5},
        NumberCase{"decimal_comma", "8,25", 8.25}, NumberCase{"decimal_point", "8.25", 8.25},
        NumberCase{"a_tenth_rounded", "0.1", 0.1},
        NumberCase{"fifteen_digits", "0.00000000000001", 1e-14},
        NumberCase{"sixteen_digits", "0.123456789012345", 0.123456789012345},
        NumberCase{"exponent", "1E3", 1000.0}, NumberCase{"largest", "2147483647", 2147483647.0},
        NumberCase{"past_32_bits", "2147483648", std::nullopt},
        NumberCase{"two_separators", "1,234.5", std::nullopt},
        NumberCase{"colour", "&H8000000F&", std::nullopt},
        NumberCase{"sign_alone", "-", std::nullopt}, NumberCase{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.what); });

} // namespace
