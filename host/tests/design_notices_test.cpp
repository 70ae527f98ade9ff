// What a design session tells about a form before it is edited, and the conversions that it
// offers, byte for byte.
#include "case_name.h"
#include "host/design_notices.h"
#include "host/form_file_update.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace host;

namespace {

struct FormText {
    const char* className = "VB.Form";
    const char* borderStyle = nullptr; // the form's BorderStyle line's value, or none
    bool anchorel = true;
    const char* newline = "\r\n";
    const char* caption = "Form";
};

QByteArray classicForm(const FormText& f)
{
    QString text = QStringLiteral("VERSION 5.00\n");
    text += QStringLiteral("Begin %1 frmOne \n").arg(QLatin1String(f.className));
    if (f.borderStyle)
        text += QStringLiteral("   BorderStyle     =   %1\n").arg(QLatin1String(f.borderStyle));
    text += QStringLiteral("   Caption         =   \"%1\"\n").arg(QString::fromUtf8(f.caption));
    text += QStringLiteral("   ClientHeight    =   2000\n   ClientWidth     =   3000\n");
    text +=
        QStringLiteral("   Begin VB.PictureBox picOne \n      BorderStyle     =   0  'None\n"
                       "      Height          =   600\n      Width           =   900\n   End\n");
    if (f.anchorel)
        text += QStringLiteral("   Begin Tenbrace.Anchorel Anchorel1 \n"
                               "      BoundControls   =   \"picOne;\"\n   End\n");
    text += QStringLiteral("End\nAttribute VB_Name = \"frmOne\"\n' BorderStyle = 3 in a comment\n");
    text.replace(QStringLiteral("\n"), QString::fromLatin1(f.newline));
    return text.toUtf8();
}

struct NoticeCase {
    const char* name;
    FormText form;
    bool adding;
    std::vector<DesignOffer> offers; // of the notices, in order; None for one without an offer
};

class Notices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, NameWhatTheDesignerWouldMeet)
{
    const QByteArray bytes = classicForm(GetParam().form);
    const FormReadResult read = readFormFile(bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    std::vector<DesignOffer> offers;
    for (const DesignNotice& n : designNotices(bytes, read, GetParam().adding, "windows-1251"))
        offers.push_back(n.offer);
    EXPECT_EQ(offers, GetParam().offers);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Notices,
    ::testing::Values(
        NoticeCase{"BorderNone", {.borderStyle = "0  'None"}, false, {DesignOffer::Sizable}},
        NoticeCase{
            "FixedSingle", {.borderStyle = "1  'Fixed Single"}, false, {DesignOffer::Sizable}},
        NoticeCase{"FixedDialog", {.borderStyle = "3"}, false, {DesignOffer::Sizable}},
        NoticeCase{"FixedToolWindow", {.borderStyle = "4"}, false, {DesignOffer::Sizable}},
        NoticeCase{"Sizable", {.borderStyle = "2"}, false, {}},
        NoticeCase{"SizableToolWindow", {.borderStyle = "5"}, false, {}},
        NoticeCase{"FixedWithoutAnchorel", {.borderStyle = "3", .anchorel = false}, false, {}},
        NoticeCase{"FixedWhenAdding",
                   {.borderStyle = "3", .anchorel = false},
                   true,
                   {DesignOffer::Sizable}},
        NoticeCase{
            "UserControlBorder", {.className = "VB.UserControl", .borderStyle = "1"}, false, {}},
        NoticeCase{"MdiWhenAdding",
                   {.className = "VB.MDIForm", .anchorel = false},
                   true,
                   {DesignOffer::None}},
        NoticeCase{"MdiNotAdding", {.className = "VB.MDIForm", .anchorel = false}, false, {}},
        NoticeCase{"LfBreaks", {.newline = "\n"}, false, {DesignOffer::CrlfLineBreaks}},
        NoticeCase{"CrlfBreaks", {}, false, {}},
        NoticeCase{"Utf8Text", {.caption = "Счётчик"}, false, {DesignOffer::CodePage}},
        NoticeCase{"Utf8AndLf",
                   {.newline = "\n", .caption = "Счётчик"},
                   false,
                   {DesignOffer::CrlfLineBreaks, DesignOffer::CodePage}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Notices, AsciiOrCodePageTextIsNoUtf8ToWarnOf)
{
    const QByteArray ascii = classicForm({});
    const QByteArray cp1251 =
        QStringEncoder("windows-1251")(QString::fromUtf8(classicForm({.caption = "Счётчик"})));
    QByteArray bom = "\xEF\xBB\xBF" + ascii;
    for (const QByteArray& bytes : {ascii, cp1251}) {
        const FormReadResult read = readFormFile(bytes);
        ASSERT_TRUE(read.ok);
        EXPECT_TRUE(designNotices(bytes, read, false, "windows-1251").isEmpty());
    }
    const FormReadResult read = readFormFile(bom);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(designNotices(bom, read, false, "windows-1251").size(), 1);
}

TEST(Notices, AFormOfTheHostsOwnSyntaxHasNone)
{
    const QByteArray bytes = "Version 1\nBegin Form F\n   Caption = \"Счётчик\"\n"
                             "   Begin Tenbrace.Anchorel A1\n   End\nEnd\n";
    const FormReadResult read = readFormFile(bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_TRUE(designNotices(bytes, read, true, "windows-1251").isEmpty());
}

struct SizableCase {
    const char* name;
    const char* before; // the form's BorderStyle line's value
    const char* after;
};

class MakeSizable : public ::testing::TestWithParam<SizableCase> {};

// Only the form's own line changes: the picture box's BorderStyle, the code and the comment
// keep theirs.
TEST_P(MakeSizable, ChangesTheFormsBorderStyleLineOnly)
{
    const QByteArray before = classicForm({.borderStyle = GetParam().before});
    const FormWriteResult result = makeFormSizable(before);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QByteArray expected = before;
    expected.replace(QByteArray("   BorderStyle     =   ") + GetParam().before + "\r\n",
                     QByteArray("   BorderStyle     =   ") + GetParam().after + "\r\n");
    ASSERT_NE(expected, before);
    EXPECT_EQ(result.bytes.toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MakeSizable,
    ::testing::Values(SizableCase{"WithItsComment", "3  'Fixed Dialog", "2  'Sizable"},
                      SizableCase{"Bare", "1", "2"},
                      SizableCase{"NoneWithComment", "0   'None", "2   'Sizable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeSizableRefuses, AFormWithoutABorderStyleLine)
{
    const FormWriteResult result = makeFormSizable(classicForm({}));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.toStdString(),
              "the form has no BorderStyle line: it is sizable already");
}

struct BreaksCase {
    const char* name;
    QByteArray before;
    QByteArray after;
};

class CrlfBreaks : public ::testing::TestWithParam<BreaksCase> {};

TEST_P(CrlfBreaks, EveryBreakBecomesCrlfAndNothingElseChanges)
{
    const FormWriteResult result = withCrlfLineBreaks(GetParam().before);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.bytes.toStdString(), GetParam().after.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CrlfBreaks,
    ::testing::Values(
        BreaksCase{"Lf", classicForm({.newline = "\n"}), classicForm({})},
        BreaksCase{"AlreadyCrlf", classicForm({}), classicForm({})},
        BreaksCase{"Mixed", "VERSION 5.00\r\nBegin VB.Form F\n   Caption = \"x\"\r\nEnd\nrest",
                   "VERSION 5.00\r\nBegin VB.Form F\r\n   Caption = \"x\"\r\nEnd\r\nrest"},
        BreaksCase{
            "Cp1251",
            QStringEncoder("windows-1251")(QString::fromUtf8(classicForm({.newline = "\n",
                                                                          .caption = "Итого"}))),
            QStringEncoder("windows-1251")(QString::fromUtf8(classicForm({.caption = "Итого"})))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InCodePage, AUtf8FileBecomesTheCodePagesBytesWithoutItsMark)
{
    const QByteArray utf8 = classicForm({.caption = "Счётчик — №1"});
    const QByteArray expected = QStringEncoder("windows-1251")(QString::fromUtf8(utf8));
    for (const QByteArray& before : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const FormWriteResult result = inCodePage(before, "windows-1251");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.bytes, expected);
    }
}

struct RefusalCase {
    const char* name;
    QByteArray bytes;
    const char* error;
};

class InCodePageRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(InCodePageRefuses, WithTheReason)
{
    const FormWriteResult result = inCodePage(GetParam().bytes, "windows-1251");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.toStdString(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InCodePageRefuses,
    ::testing::Values(RefusalCase{"ACharacterWithoutACode", classicForm({.caption = "读数"}),
                                  "line 3: a character has no code in windows-1251"},
                      RefusalCase{"NotUtf8",
                                  QStringEncoder("windows-1251")(
                                      QString::fromUtf8(classicForm({.caption = "Итого"}))),
                                  "the file is not UTF-8"},
                      RefusalCase{"NoForm", "VERSION 5.00\r\n", "line 1: the file holds no form"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
