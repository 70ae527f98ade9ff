// A classic project on disk: the form it opens (the one named, its startup form, or its first),
// its forms' names, and the user controls it names in folders of their own. A name in the
// project that leads out of its folder is never followed.
#include "case_name.h"

#include "host/common_controls.h"
#include "host/form_file_io.h"
#include "host/form_pictures.h"
#include "host/form_view.h"
#include "host/project_open.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace host;

namespace {

const QString kForms = QStringLiteral(FORMS_DIR);

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fixture(const char* name)
{
    QFile f(kForms + u'/' + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray form(const QByteArray& name)
{
    return "VERSION 5.00\r\nBegin VB.Form " + name +
           "\r\n   ClientWidth = 3000\r\n   ClientHeight = 2000\r\nEnd\r\n";
}

TEST(ProjectOpen, TheFixtureListsItsFormsAndOpensItsStartupForm)
{
    QString error;
    const auto p =
        openProject(kForms + u"/metering_cp1251_crlf.vbp"_qs, {}, "windows-1251", &error);
    ASSERT_TRUE(p) << error.toStdString();
    QStringList listed;
    for (const ProjectForm& f : p->forms)
        listed.append(f.name + u' ' + f.written + (f.path.isEmpty() ? u" missing"_qs : u""_qs));
    EXPECT_EQ(listed, (QStringList{u"frmOrders orders_cp1251_crlf.frm"_qs,
                                   u"frmControls common_controls_utf8_crlf.frm"_qs,
                                   u" Archive\\frmOld.frm missing"_qs}));
    EXPECT_EQ(p->opened, 1);
    EXPECT_EQ(p->project.name, u"Metering"_qs);
    EXPECT_EQ(p->userControls.value(nameKey(u"ctlGauge")),
              QDir(kForms).filePath(u"gauge_cp1252_crlf.ctl"_qs));
}

struct ChoiceCase {
    const char* what;
    const char* startup; // the project's Startup line's value; nullptr: none
    const char* formName;
    int opened; // -1: refused
    const char* error;
};

class ProjectChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProjectChoice, OpensTheFormNamedOrTheStartupOrTheFirst)
{
    const ChoiceCase& c = GetParam();
    QTemporaryDir dir;
    QByteArray vbp = "Type=Exe\r\nForm=main.frm\r\nForm=Forms\\About.frm\r\nForm=gone.frm\r\n";
    if (c.startup)
        vbp += QByteArray("Startup=\"") + c.startup + "\"\r\n";
    ASSERT_TRUE(write(dir.filePath(u"p.vbp"_qs), vbp));
    ASSERT_TRUE(write(dir.filePath(u"main.frm"_qs), form("frmMain")));
    // Saved on Windows, copied here with other letter case.
    ASSERT_TRUE(write(dir.filePath(u"forms/about.frm"_qs), form("frmAbout")));
    QString error;
    const auto p = openProject(dir.filePath(u"p.vbp"_qs), QString::fromUtf8(c.formName),
                               "windows-1251", &error);
    ASSERT_EQ(bool(p), c.opened >= 0) << error.toStdString();
    if (p)
        EXPECT_EQ(p->opened, c.opened);
    else
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ProjectChoice,
    ::testing::Values(
        ChoiceCase{"Startup", "frmAbout", "", 1, ""},
        ChoiceCase{"StartupInOtherCase", "FRMABOUT", "", 1, ""},
        ChoiceCase{"SubMainOpensTheFirst", "Sub Main", "", 0, ""},
        ChoiceCase{"NoStartupOpensTheFirst", nullptr, "", 0, ""},
        ChoiceCase{"NamedOverStartup", "frmAbout", "frmMain", 0, ""},
        ChoiceCase{"NamedByItsFile", nullptr, "about", 1, ""},
        ChoiceCase{"StartupNotInTheProject", "frmNone", "", -1, "holds no form frmNone"},
        ChoiceCase{"NamedFileMissing", nullptr, "gone", -1,
                   "the form file gone.frm is missing or outside the project's folder"}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

struct OutsideCase {
    const char* what;
    const char* written;
};

class ProjectOutside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(ProjectOutside, ANameLeadingOutOfTheFolderIsNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(write(dir.filePath(u"outside.frm"_qs), form("frmOutside")));
    const QString vbp = dir.filePath(u"project/p.vbp"_qs);
    ASSERT_TRUE(write(vbp, QByteArray("Type=Exe\r\nForm=") + GetParam().written +
                               "\r\nStartup=\"frmOutside\"\r\nUserControl=" + GetParam().written +
                               "\r\n"));
    QString error;
    const auto p = openProject(vbp, u"outside"_qs, "windows-1251", &error);
    EXPECT_FALSE(p);
    EXPECT_TRUE(error.contains(u"is missing or outside the project's folder"_qs))
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, ProjectOutside,
                         ::testing::Values(OutsideCase{"Parent", "..\\outside.frm"},
                                           OutsideCase{"ParentInside", "sub\\..\\..\\outside.frm"},
                                           OutsideCase{"Drive", "C:\\outside.frm"},
                                           OutsideCase{"Root", "\\outside.frm"},
                                           OutsideCase{"Slashes", "../outside.frm"}),
                         [](const auto& info) { return host::testing::caseName(info.param.what); });

TEST(ProjectOpen, AUserControlInAFolderOfItsOwnIsDrawnFromTheProjectsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(write(dir.filePath(u"readings.frm"_qs), fixture("common_controls_utf8_crlf.frm")));
    ASSERT_TRUE(write(dir.filePath(u"Controls/gauge.ctl"_qs), fixture("gauge_cp1252_crlf.ctl")));
    ASSERT_TRUE(write(dir.filePath(u"p.vbp"_qs), "Type=Exe\r\nForm=readings.frm\r\n"
                                                 "UserControl=Controls\\Gauge.ctl\r\n"));
    QString error;
    const auto p = openProject(dir.filePath(u"p.vbp"_qs), {}, "windows-1252", &error);
    ASSERT_TRUE(p) << error.toStdString();
    const auto loaded = loadFormFile(p->forms[p->opened].path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    for (const bool named : {false, true}) {
        FormPictures pictures(dir.path(), &*loaded);
        if (named)
            pictures.setUserControlFiles(p->userControls);
        pictures.setCodePage("windows-1252");
        const FormView view(*loaded, 96, &pictures);
        QWidget* gauge = view.find(u"gauge1")->widget();
        EXPECT_EQ(isCommonControl(gauge), named);
        if (!named)
            continue;
        const auto* value = gauge->findChild<QLabel*>(u"lblValue"_qs);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text(), u"Zählerstand: 0,00 kWh"_qs);
    }
}

} // namespace
