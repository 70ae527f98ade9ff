// A project's user control is drawn from its .ctl, which is outside input as the form is: a file
// that is damaged, holds no user control, holds itself, or is not a regular file at all leaves
// the control a placeholder and the form opening.
#include "case_name.h"

#include "host/common_controls.h"
#include "host/form_pictures.h"
#include "host/form_view.h"

#include "platform/testing/file_kinds.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

using namespace host;
using platform::testing::Standing;

namespace {

QByteArray userControl(const QByteArray& name, const QByteArray& inside = {})
{
    return "VERSION 5.00\r\nBegin VB.UserControl " + name +
           "\r\n   ClientHeight = 600\r\n   ClientWidth = 1500\r\n"
           "   Begin VB.Label lblFace\r\n      Caption = \"face\"\r\n      Height = 300\r\n"
           "      Width = 1200\r\n   End\r\n" +
           inside + "End\r\nAttribute VB_Name = \"" + name + "\"\r\n";
}

// An instance of the user control `name` of project P, as a form or a user control holds it.
QByteArray instance(const QByteArray& name, const QByteArray& as)
{
    return "   Begin P." + name + " " + as +
           "\r\n      Height = 600\r\n      Left = 120\r\n      Width = 1500\r\n   End\r\n";
}

FormControl formWith(const QByteArray& name)
{
    const FormReadResult r = readFormFile("VERSION 5.00\r\nBegin VB.Form F\r\n   ClientWidth = "
                                          "4000\r\n   ClientHeight = 3000\r\n" +
                                          instance(name, "uc1") + "End\r\n");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.form;
}

// Bytes with NULs in them.
template <std::size_t N> QByteArray raw(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// How deep faces of user controls sit inside the control uc1.
int faceDepth(const QWidget* w)
{
    int deepest = 0;
    for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isCommonControl(child))
            deepest = std::max(deepest, 1 + faceDepth(child));
    }
    return deepest;
}

struct StandingCase {
    Standing standing;
    bool found;
};

class UserControlFile : public ::testing::TestWithParam<StandingCase> {};

TEST_P(UserControlFile, OnlyARegularFileBesideTheFormIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ctlDial.ctl"));
    ASSERT_TRUE(platform::testing::make(GetParam().standing, path, userControl("ctlDial")));
    const FormPictures files(dir.path());
    bool blocked = false;
    const QString found = platform::testing::runReleasingPipes(
        path, [&] { return files.userControlFile(u"ctlDial"); }, &blocked);
    EXPECT_FALSE(blocked) << "a pipe was opened";
    EXPECT_EQ(!found.isEmpty(), GetParam().found) << found.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Standings, UserControlFile,
    ::testing::Values(StandingCase{Standing::Regular, true},
                      StandingCase{Standing::LinkToRegular, true},
                      StandingCase{Standing::Damaged, false}, StandingCase{Standing::Folder, false},
                      StandingCase{Standing::Fifo, false}, StandingCase{Standing::Socket, false},
                      StandingCase{Standing::Device, false},
                      StandingCase{Standing::LinkToFifo, false},
                      StandingCase{Standing::LinkToDevice, false}),
    [](const auto& info) { return platform::testing::standingName(info.param.standing); });

struct HostileCase {
    const char* what;
    // The files beside the form, each name then its bytes.
    std::vector<std::pair<const char*, QByteArray>> files;
    bool drawn;    // uc1 is drawn from its file
    int faceDepth; // how many user controls deep its faces go
};

class HostileUserControl : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileUserControl, LeavesAPlaceholderOrAFaceOfBoundedDepth)
{
    QTemporaryDir dir;
    for (const auto& [name, bytes] : GetParam().files)
        ASSERT_TRUE(write(dir.filePath(QLatin1String(name)), bytes));
    const FormControl form = formWith("ctlA");
    const FormPictures pictures(dir.path(), &form);
    const FormView view(form, 96, &pictures);
    HostControl* uc = view.find(u"uc1");
    ASSERT_TRUE(uc);
    EXPECT_EQ(isCommonControl(uc->widget()), GetParam().drawn);
    EXPECT_EQ(view.placeholderClasses().contains(u"P.ctlA"), !GetParam().drawn);
    if (GetParam().drawn) {
        EXPECT_TRUE(uc->widget()->findChild<QLabel*>(u"lblFace"_qs));
        EXPECT_EQ(faceDepth(uc->widget()), GetParam().faceDepth);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileUserControl,
    ::testing::Values(
        HostileCase{"Whole", {{"a.ctl", userControl("ctlA")}}, true, 0},
        HostileCase{
            "HoldsItself", {{"a.ctl", userControl("ctlA", instance("ctlA", "self"))}}, true, 0},
        HostileCase{"TwoHoldEachOther",
                    {{"a.ctl", userControl("ctlA", instance("ctlB", "b1"))},
                     {"b.ctl", userControl("ctlB", instance("ctlA", "a1"))}},
                    true,
                    1},
        HostileCase{"WithoutItsEnd",
                    {{"a.ctl", "VERSION 5.00\r\nBegin VB.UserControl ctlA\r\n"}},
                    false,
                    0},
        HostileCase{"AFormNotAUserControl",
                    {{"a.ctl", "VERSION 5.00\r\nBegin VB.Form ctlA\r\nEnd\r\n"}},
                    false,
                    0},
        HostileCase{
            "Binary",
            {{"a.ctl", raw("VERSION 5.00\r\nBegin VB.UserControl ctlA\r\n\0\0\1\2End\r\n")}},
            false,
            0},
        HostileCase{"Missing", {{"other.ctl", userControl("ctlOther")}}, false, 0}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

} // namespace
