// Classic project files as the IDE writes them, and damaged or hostile ones: each read gives
// the project's forms, user controls and startup object, or a message that names the fault.
#include "case_name.h"

#include "host/form_file.h"
#include "host/project_file.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

struct ProjectCase {
    const char* what;
    QByteArray bytes;
    bool ok;
    const char* error; // a part of the message
    QStringList forms;
    QStringList userControls;
    const char* startup;
    const char* name;
};

class ProjectFile : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectFile, IsReadOrRefusedWithItsFault)
{
    const ProjectCase& c = GetParam();
    const ProjectReadResult r = readProjectFile(c.bytes, "windows-1251");
    ASSERT_EQ(r.ok, c.ok) << r.error.toStdString();
    if (!c.ok) {
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
        return;
    }
    EXPECT_EQ(r.project.forms, c.forms);
    EXPECT_EQ(r.project.userControls, c.userControls);
    EXPECT_EQ(r.project.startup, QString::fromUtf8(c.startup));
    EXPECT_EQ(r.project.name, QString::fromUtf8(c.name));
}

const QByteArray kProject = "Type=Exe\r\n"
                            "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#"
                            "..\\..\\WINDOWS\\system32\\stdole2.tlb#OLE Automation\r\n"
                            "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
                            "Form=frmMain.frm\r\n"
                            "Module=Globals; Globals.bas\r\n"
                            "Form=Forms\\frmAbout.frm\r\n"
                            "UserControl=Gauge.ctl\r\n"
                            "Startup=\"frmMain\"\r\n"
                            "Command32=\"\"\r\n"
                            "Name=\"Metering\"\r\n"
                            "HelpContextID=\"0\"\r\n"
                            "MajorVer=1\r\n"
                            "\r\n"
                            "[MS Transaction Server]\r\n"
                            "AutoRefresh=1\r\n"
                            "Form=NotOfTheProject.frm\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectFile,
    ::testing::Values(
        ProjectCase{"AsTheIdeWritesIt",
                    kProject,
                    true,
                    "",
                    {u"frmMain.frm"_qs, u"Forms\\frmAbout.frm"_qs},
                    {u"Gauge.ctl"_qs},
                    "frmMain",
                    "Metering"},
        ProjectCase{"LfAndSubMain",
                    "Type=Exe\nForm=a.frm\nStartup=\"Sub Main\"\n",
                    true,
                    "",
                    {u"a.frm"_qs},
                    {},
                    "Sub Main",
                    ""},
        // "Счётчики" in windows-1251.
        ProjectCase{"NameInTheCodePage",
                    "Type=Exe\r\nForm=a.frm\r\nName=\"\xD1\xF7\xB8\xF2\xF7\xE8\xEA\xE8\"\r\n",
                    true,
                    "",
                    {u"a.frm"_qs},
                    {},
                    "",
                    "Счётчики"},
        ProjectCase{"NoType",
                    "Form=a.frm\r\nType=Exe\r\n",
                    false,
                    "does not start with Type=",
                    {},
                    {},
                    "",
                    ""},
        ProjectCase{"Empty", "", false, "does not start with Type=", {}, {}, "", ""},
        ProjectCase{"AFormFile",
                    "VERSION 5.00\r\nBegin VB.Form F\r\nEnd\r\n",
                    false,
                    "line 1: expected Key=Value",
                    {},
                    {},
                    "",
                    ""},
        ProjectCase{
            "Binary", QByteArray("Type=Exe\r\n\0\0\0", 13), false, "binary", {}, {}, "", ""},
        ProjectCase{"FormWithoutAFile",
                    "Type=Exe\r\nForm=\r\n",
                    false,
                    "line 2: Form names no file",
                    {},
                    {},
                    "",
                    ""},
        ProjectCase{"TooLarge",
                    "Type=Exe\r\n" + QByteArray(kMaxProjectFileBytes, ' '),
                    false,
                    "larger than",
                    {},
                    {},
                    "",
                    ""},
        ProjectCase{"LongLine",
                    "Type=Exe\r\nName=\"" + QByteArray(kMaxLineChars + 1, 'x') + "\"",
                    false,
                    "line 2: the line is longer",
                    {},
                    {},
                    "",
                    ""},
        ProjectCase{"TooManyFiles",
                    "Type=Exe\r\n" + QByteArray("Form=a.frm\r\n").repeated(1001),
                    false,
                    "line 1002: the project names more than 1000 files",
                    {},
                    {},
                    "",
                    ""}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

} // namespace
