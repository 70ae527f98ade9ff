// formhost run on a classic project and on a form of common controls, as a user starts it.
#include "formhost_process.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using host::testing::Outcome;

Outcome formhost(const QStringList& args)
{
    const QTemporaryDir data;
    return host::testing::runFormhost(FORMHOST, args, data.path());
}

const QString kProject = QStringLiteral(FORMS_DIR "/metering_cp1251_crlf.vbp");

TEST(ProjectRun, ListsTheFormsAndOpensTheStartupForm)
{
    const Outcome r = formhost({"run", kProject, "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(
        "project metering_cp1251_crlf.vbp form frmOrders orders_cp1251_crlf.frm\n"
        "project metering_cp1251_crlf.vbp form frmControls common_controls_utf8_crlf.frm opens\n"
        "project metering_cp1251_crlf.vbp form ? Archive\\frmOld.frm (missing)\n"
        "form frmControls px 600 440 "))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\ncontrol gauge1 px 432 316 161 95 ")) << r.out.toStdString();
    // Only the class nothing here knows is a placeholder; the faceless ones are listed.
    EXPECT_EQ(r.err.count("no control class"), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("no control class Acme.Dial")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("without a face at run time: dlgOpen (MSComDlg.CommonDialog)"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("warning")) << r.err.toStdString();
}

TEST(ProjectRun, OpensTheFormNamedAndRefusesOneItDoesNotHold)
{
    const Outcome named = formhost({"run", kProject, "--form", "frmOrders", "--dump"});
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(named.out.contains(" form frmOrders orders_cp1251_crlf.frm opens\n"))
        << named.out.toStdString();
    EXPECT_TRUE(named.out.contains("\nform frmOrders px ")) << named.out.toStdString();

    const Outcome none = formhost({"run", kProject, "--form", "frmNone"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("holds no form frmNone")) << none.err.toStdString();
    const Outcome missing = formhost({"run", kProject, "--form", "frmOld"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Archive\\frmOld.frm is missing or outside"))
        << missing.err.toStdString();

    const Outcome notProject = formhost(
        {"run", QStringLiteral(FORMS_DIR "/orders_cp1251_crlf.frm"), "--form", "frmOrders"});
    EXPECT_EQ(notProject.exitCode, 1);
    EXPECT_TRUE(notProject.err.contains("--form chooses a form of a project"))
        << notProject.err.toStdString();
}

// The form has a fixed dialog border: the user cannot resize it, --resize does as code would.
TEST(ProjectRun, ResizesAFixedBorderFormAsCodeWould)
{
    const Outcome r = formhost({"run", QStringLiteral(FORMS_DIR "/common_controls_utf8_crlf.frm"),
                                "--resize", "700x500", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("form frmControls px 700 500 ")) << r.out.toStdString();
    // The status bar keeps to the bottom, the tool bar spans the new width.
    EXPECT_TRUE(r.out.contains("\ncontrol tbrMain px 0 0 700 26 ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\ncontrol sbrMain px 0 475 700 25 ")) << r.out.toStdString();
}

} // namespace
