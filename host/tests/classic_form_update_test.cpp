// Saving into classic form files: every byte outside the lines that change or are added stays as
// the file had it, in each fixture's encoding and line breaks.
#include "host/form_file_update.h"

#include "case_name.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace host;

namespace {

struct Fixture {
    const char* file;
    const char* codePage;
};

// The code page serves for writing as well as reading, so each row has to name one that suits its
// file, or text outside ASCII would not survive the round trip.
const Fixture kFixtures[] = {
    {"orders_cp1251_crlf.frm", "windows-1251"}, {"scales_utf8bom_lf.frm", "windows-1251"},
    {"mdi_utf8_lf.frm", "windows-1251"},        {"gauge_cp1252_crlf.ctl", "windows-1252"},
    {"readings_gbk_crlf.frm", "GBK"},           {"general_utf8_crlf.pag", "windows-1251"},
    {"anchored_utf8_lf.frm", "windows-1251"},   {"pixels_utf8_crlf.frm", "windows-1251"},
    {"user_scale_utf8_lf.frm", "windows-1251"}, {"points_cp1251_crlf.frm", "windows-1251"},
};

QByteArray fixture(const char* name)
{
    QFile file(QDir(QStringLiteral(FORMS_DIR)).filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A test passes the same options to the read and to the save that follows, since both have to
// agree on the encoding of the bytes.
FormReadOptions optionsFor(const Fixture& f)
{
    FormReadOptions options;
    options.codePage = f.codePage;
    return options;
}

// Searches below c, parents before their children, and does not test c itself. The pointer leads
// into the tree passed in, so a change made through it is a change to that form; adding or
// removing siblings may invalidate it.
FormControl* findIn(FormControl& c, const QString& name)
{
    for (FormControl& child : c.children) {
        if (child.name == name)
            return &child;
        if (FormControl* found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// The lines of `after` that `before` lacks, when `after` is `before` with lines inserted or
// replaced in place; both split keeping their line breaks.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without a break is kept as it is: "a\nb" gives "a\n" and "b". A carriage
        // return stays with its line, so a changed line break makes the line a different one.
        end = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

// Walks the new lines and moves on in the old ones only at a match. With A, B before and A, X, B
// after, X is added and i ends at 2. With A, C after, i stays at 1 because B is never met, and the
// check at the end fails; a replaced or deleted line is thus an error here.
QList<QByteArray> addedLines(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> a = linesOf(before);
    const QList<QByteArray> b = linesOf(after);
    QList<QByteArray> added;
    qsizetype i = 0;
    for (const QByteArray& line : b) {
        if (i < a.size() && a[i] == line)
            ++i;
        else
            added.append(line);
    }
    EXPECT_EQ(i, a.size()) << "a line of the original went missing";
    return added;
}

class EachFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(EachFixture, SavingTheFormAsReadGivesTheFileBack)
{
    const QByteArray bytes = fixture(GetParam().file);
    const FormReadResult read = readFormFile(bytes, optionsFor(GetParam()));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const FormWriteResult saved = updateFormFile(bytes, read.form, optionsFor(GetParam()));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // The whole file is compared as bytes, so a lost byte order mark or a changed line break fails
    // as surely as changed text.
    EXPECT_EQ(saved.bytes, bytes);
}

TEST_P(EachFixture, AddingAnAnchorelAddsItsBlockAndTheLibraryLineOnly)
{
    const QByteArray bytes = fixture(GetParam().file);
    const FormReadOptions options = optionsFor(GetParam());
    const FormWriteResult added =
        addAnchorelToFormFile(bytes, QStringLiteral("Anchorel9"), options);
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    const bool crlf = bytes.contains("\r\n");
    const QList<QByteArray> lines = addedLines(bytes, added.bytes);
    const bool hadObjectLine = bytes.contains("{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}");
    // The block has nine lines from Begin to End; the tenth is the library's Object line, added
    // just when the file lacks it. That line stands ahead of the block, which is why the index of
    // the Begin line below shifts by one.
    ASSERT_EQ(lines.size(), hadObjectLine ? 9 : 10);
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.endsWith("\r\n"), crlf) << line.toStdString();
    if (!hadObjectLine) {
        EXPECT_TRUE(lines.front().startsWith(kTenbraceObjectLine));
    }
    EXPECT_EQ(lines[hadObjectLine ? 0 : 1].trimmed(), "Begin Tenbrace.Anchorel Anchorel9");

    // It reads back as a control bound to the form, and the control's first save writes its
    // entries into the new block, the rest of the file untouched.
    const FormReadResult read = readFormFile(added.bytes, options);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // The result is const, so the edit is made on a copy of the form.
    FormControl form = read.form;
    FormControl* anchorel = findIn(form, QStringLiteral("Anchorel9"));
    ASSERT_TRUE(anchorel);
    EXPECT_EQ(anchorel->kind, ControlKind::Anchorel);
    EXPECT_TRUE(anchorel->bindTo.isEmpty());
    // The quotes in the value test the escaping: the saved line must hold each of them doubled.
    anchorel->bag = {{"BoundControls", QStringLiteral("A \"quoted\";")}};
    const FormWriteResult saved = updateFormFile(added.bytes, form, options);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(addedLines(added.bytes, saved.bytes),
              QList<QByteArray>{"      BoundControls   =   \"A \"\"quoted\"\";\"" +
                                QByteArray(crlf ? "\r\n" : "\n")});
}

// Its Left, Top, Width and Height in twips, as every position of the file, whatever the form's
// ScaleMode.
TEST_P(EachFixture, AnAddedAnchorelIsWrittenInTwips)
{
    const QByteArray bytes = fixture(GetParam().file);
    const FormWriteResult added =
        addAnchorelToFormFile(bytes, QStringLiteral("Anchorel9"), optionsFor(GetParam()));
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    QByteArray block;
    // The Object line is left out, so one expected text serves files with and without it.
    for (const QByteArray& line : addedLines(bytes, added.bytes)) {
        if (!line.startsWith(kTenbraceObjectLine))
            block += line;
    }
    // The extents repeat the size of 480 twips in hundredths of a millimetre: 480 / 1440 inch *
    // 2540 = 846.7, rounded to 847.
    const QByteArray want = "   Begin Tenbrace.Anchorel Anchorel9\n"
                            "      Height          =   480\n"
                            "      Left            =   0\n"
                            "      Top             =   0\n"
                            "      Width           =   480\n"
                            "      _ExtentX        =   847\n"
                            "      _ExtentY        =   847\n"
                            "      _Version        =   65536\n"
                            "   End\n";
    // Line breaks are evened out so that one text fits each fixture; the test before this one
    // checks them.
    EXPECT_EQ(block.replace("\r\n", "\n").toStdString(), want.toStdString());
}

void PrintTo(const Fixture& f, std::ostream* os)
{
    *os << f.file << " (" << f.codePage << ')';
}

// Named after the fixture's file, so a failure says which form it was.
INSTANTIATE_TEST_SUITE_P(Fixtures, EachFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return host::testing::caseName(info.param.file); });

TEST(ClassicSave, ChangesAValueInPlaceKeepingItsAlignmentAndComment)
{
    const QByteArray bytes = "VERSION 5.00\r\n"
                             "Begin VB.Form F\r\n"
                             "   Begin Tenbrace.Anchorel A\r\n"
                             "      _Version        =   65536\r\n"
                             "      BoundTop        =   \"TF\"   'the first only\r\n"
                             "      BoundLeft       =   \"FF\"\r\n"
                             "   End\r\n"
                             "End\r\n"
                             "Attribute VB_Name = \"F\"\r\n"
                             "Private Sub Form_Load()\r\n"
                             "End Sub\r\n";
    const FormReadResult read = readFormFile(bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    FormControl form = read.form;
    // The bag replaces the old entries as a whole: BoundTop changes, and BoundLeft, which is no
    // longer listed, must lose its line. _Version is not part of this edit and must stay.
    findIn(form, "A")->bag = {{"BoundTop", QStringLiteral("TT")}};
    const FormWriteResult saved = updateFormFile(bytes, form);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    QByteArray want = bytes;
    // The pattern takes in the start of the comment, so the expected text also proves that the
    // spacing before it survives.
    want.replace("\"TF\"   'the", "\"TT\"   'the");
    want.replace("      BoundLeft       =   \"FF\"\r\n", "");
    EXPECT_EQ(saved.bytes.toStdString(), want.toStdString());
}

TEST(ClassicSave, RefusesTextTheFilesCodePageCannotHold)
{
    const Fixture f{"orders_cp1251_crlf.frm", "windows-1251"};
    const FormWriteResult added =
        addAnchorelToFormFile(fixture(f.file), "Anchorel1", optionsFor(f));
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    FormControl form = readFormFile(added.bytes, optionsFor(f)).form;
    // windows-1251 has no Chinese characters. The save must fail and name the code page, not write
    // substitutes for them.
    findIn(form, "Anchorel1")->bag = {{"BoundControls", QStringLiteral("电表;")}};
    const FormWriteResult saved = updateFormFile(added.bytes, form, optionsFor(f));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.indexOf("windows-1251"), -1) << saved.error.toStdString();
}

TEST(ClassicSave, RefusesToAddATakenOrInvalidName)
{
    const Fixture f{"orders_cp1251_crlf.frm", "windows-1251"};
    // "TXTNAME" shows that names are compared without regard to case; menus and the form itself
    // occupy names as well. The last two are invalid in themselves: one starts with a digit, the
    // other holds a space.
    for (const char* name : {"txtName", "TXTNAME", "mnuFile", "frmOrders", "9lives", "a b"})
        EXPECT_FALSE(
            addAnchorelToFormFile(fixture(f.file), QString::fromUtf8(name), optionsFor(f)).ok)
            << name;
}

} // namespace
