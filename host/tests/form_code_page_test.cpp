// The code page a classic form file that is not UTF-8 is read in when the user names none:
// the one its fonts' Charset names, else the default, and the reader says which it took.
#include "case_name.h"

#include "host/form_code_page.h"
#include "host/form_file.h"
#include "host/form_file_update.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace host;
using namespace host::testing;

namespace {

QByteArray fontForm(const QByteArray& charset, const QByteArray& caption)
{
    return "VERSION 5.00\r\nBegin VB.Form F\r\n   Caption = \"" + caption +
           "\"\r\n   BeginProperty Font\r\n      Name = \"Arial\"\r\n      Charset = " + charset +
           "\r\n   EndProperty\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n";
}

struct ChoiceCase {
    const char* what;
    QByteArray bytes;
    QByteArray asked;
    QByteArray codePage;
    int charset;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.what;
}

class CodePageChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CodePageChoices, FollowTheFontsCharset)
{
    const ChoiceCase& c = GetParam();
    const CodePageChoice choice = chooseCodePage(c.bytes, c.asked);
    EXPECT_EQ(choice.name.toStdString(), c.codePage.toStdString());
    EXPECT_EQ(choice.charset, c.charset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageChoices,
    ::testing::Values(
        ChoiceCase{"Chinese", fontForm("134", "x"), "", "GBK", 134},
        ChoiceCase{"Traditional Chinese", fontForm("136", "x"), "", "Big5", 136},
        ChoiceCase{"Japanese", fontForm("128", "x"), "", "Shift_JIS", 128},
        ChoiceCase{"Korean", fontForm("129", "x"), "", "windows-949", 129},
        ChoiceCase{"Russian", fontForm("204", "x"), "", "windows-1251", 204},
        ChoiceCase{"Greek", fontForm("161", "x"), "", "windows-1253", 161},
        ChoiceCase{"Central European", fontForm("238", "x"), "", "windows-1250", 238},
        ChoiceCase{"Western names no code page", fontForm("0", "x"), "", "windows-1251", -1},
        ChoiceCase{"the default Charset names none", fontForm("1", "x"), "", "windows-1251", -1},
        ChoiceCase{"an unknown Charset", fontForm("77", "x"), "", "windows-1251", -1},
        ChoiceCase{"a Charset too long to be one", fontForm("1340", "x"), "", "windows-1251", -1},
        ChoiceCase{"the first that names one",
                   "VERSION 5.00\nBegin VB.Form F\n   BeginProperty Font\n      Charset = 0\n"
                   "   EndProperty\n   Begin VB.Label L\n      BeginProperty Font\n"
                   "         Charset = 238\n      EndProperty\n   End\nEnd\n",
                   "", "windows-1250", 238},
        ChoiceCase{"asked for wins", fontForm("134", "x"), "windows-1252", "windows-1252", -1},
        ChoiceCase{"a Charset in the code section is the program's",
                   "VERSION 5.00\nBegin VB.Form F\nEnd\nAttribute VB_Name = \"F\"\n"
                   "   Charset = 134\n",
                   "", "windows-1251", -1},
        ChoiceCase{"no fonts", "VERSION 5.00\nBegin VB.Form F\nEnd\n", "", "windows-1251", -1},
        ChoiceCase{"empty", "", "", "windows-1251", -1}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(CodePageFromTheFile, AChineseFormReadsWithoutACodePageAndSaysWhichItTook)
{
    QFile f(QStringLiteral(FORMS_DIR "/charset_gbk_crlf.frm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const FormReadResult r = readFormFile(f.readAll());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.form.caption, QString::fromUtf8("电表读数"));
    EXPECT_EQ(r.form.properties.value(QStringLiteral("font.name")), QString::fromUtf8("宋体"));
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains(u"GBK")) << r.warnings[0].toStdString();
    EXPECT_TRUE(r.warnings[0].contains(u"134")) << r.warnings[0].toStdString();
}

TEST(CodePageFromTheFile, WithoutACharsetTheDefaultIsTakenAndSaid)
{
    const FormReadResult r = readFormFile("VERSION 5.00\r\nBegin VB.Form F\r\n"
                                          "   Caption = \"\xCF\xF0\xE8\xE2\xE5\xF2\"\r\nEnd\r\n");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.form.caption, QString::fromUtf8("Привет"));
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains(u"windows-1251")) << r.warnings[0].toStdString();
}

TEST(CodePageFromTheFile, AGreekFormIsReadInItsCodePage)
{
    const FormReadResult r = readFormFile(fontForm("161", "\xC1\xE8\xE7\xE1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.form.caption, QString::fromUtf8("Αθηα"));
}

TEST(CodePageFromTheFile, NothingIsSaidOfUtf8OrOfACodePageAskedFor)
{
    EXPECT_TRUE(readFormFile(fontForm("134", "\xE8\xAF\xBB")).warnings.isEmpty());
    FormReadOptions options;
    options.codePage = "GBK";
    EXPECT_TRUE(readFormFile(fontForm("134", "\xB6\xC1"), options).warnings.isEmpty());
}

TEST(CodePageFromTheFile, TheFrxTextsAreInTheCodePageTheDesignerWrote)
{
    // A UTF-8 file converted since: its .frx still holds the bytes of its fonts' code page.
    const QByteArray referring =
        "VERSION 5.00\nBegin VB.Form F\n   Caption = $\"F.frx\":0000\n"
        "   BeginProperty Font\n      Charset = 134\n   EndProperty\nEnd\n";
    EXPECT_EQ(readFormFile(referring).textCodePage.toStdString(), "GBK");
    EXPECT_EQ(readFormFile(fontForm("134", "x")).textCodePage.toStdString(), "");
    EXPECT_EQ(readFormFile(fontForm("161", "\xC1")).textCodePage.toStdString(), "windows-1253");
}

TEST(CodePageFromTheFile, ASaveKeepsTheCodePageItWasReadIn)
{
    QFile f(QStringLiteral(FORMS_DIR "/charset_gbk_crlf.frm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const FormWriteResult added = addAnchorelToFormFile(original, QStringLiteral("Anchorel1"));
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    // Every line of the original is still there byte for byte, the GBK captions among them.
    for (const QByteArray& line : original.split('\n'))
        EXPECT_TRUE(added.bytes.contains(line)) << line.toStdString();
    const FormReadResult r = readFormFile(added.bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.form.caption, QString::fromUtf8("电表读数"));
}

} // namespace
