// The design command end to end in this process: the demo form's first Anchorel on the page in
// the frame, the frame answered as a user answers it, and the file on disk afterwards.
#include "temporary_registry.h"

#include "case_name.h"
#include "design_user.h"
#include "host/commands.h"
#include "host/form_file_update.h"
#include "host/form_session.h"
#include "host/property_frame.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

#include <functional>

using namespace host;
using namespace host::testing;

namespace {

class DesignSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(registry_.registerLibrary());
        path_ = dir_.filePath("anchors.frm");
        ASSERT_TRUE(QFile::copy(DEMO_FORM, path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        original_ = contents(path_);
        ASSERT_FALSE(original_.isEmpty());
    }

    DesignOptions options(const QStringList& controls = {}) const
    {
        DesignOptions o;
        o.formPath = path_;
        o.controls = controls;
        return o;
    }

    TemporaryRegistry registry_;
    QTemporaryDir dir_;
    QString path_;
    QByteArray original_;
};

// OK applies, and the page writes all five properties whether they changed or not.
TEST_F(DesignSave, OkWithoutAnEditLeavesTheFileAsItWas)
{
    answerTheFrame([](PropertyFrame&) {});
    ASSERT_EQ(designForm(options()), 0);
    EXPECT_EQ(contents(path_).toStdString(), original_.toStdString());
}

TEST_F(DesignSave, AnEditChangesItsOwnLineAndKeepsEveryOtherLine)
{
    answerTheFrame([](PropertyFrame& frame) {
        // Line 0, LeftOnly, of Anchorel1: BoundTop "FTFFFTTF" becomes "TTFFFTTF".
        frame.pageArea()->findChild<QCheckBox*>("ChTop")->click();
    });
    ASSERT_EQ(designForm(options({"Anchorel1"})), 0);

    const QList<QByteArray> before = original_.split('\n');
    const QList<QByteArray> after = contents(path_).split('\n');
    ASSERT_EQ(after.size(), before.size());
    QList<QByteArray> changed;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            changed.append(after[i]);
    }
    EXPECT_EQ(changed, QList<QByteArray>{"      BoundTop = \"TTFFFTTF\""});
}

// The lines of the text, each with its line break.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

struct ClassicFixture {
    const char* file;
    const char* codePage;
};

class DesignClassic : public ::testing::TestWithParam<ClassicFixture> {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(registry_.registerLibrary());
        path_ = dir_.filePath(QString::fromLatin1(GetParam().file));
        ASSERT_TRUE(
            QFile::copy(QDir(QStringLiteral(FORMS_DIR)).filePath(path_.section(u'/', -1)), path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        original_ = contents(path_);
        ASSERT_FALSE(original_.isEmpty());
    }

    TemporaryRegistry registry_;
    QTemporaryDir dir_;
    QString path_;
    QByteArray original_;
};

// The first control on the form itself that an Anchorel on it can bind.
QString firstBindableControl(const QByteArray& bytes, const QByteArray& codePage)
{
    FormReadOptions read;
    read.codePage = codePage;
    const FormReadResult file = readFormFile(bytes, read);
    for (const FormControl& c : file.form.children) {
        if (c.kind != ControlKind::Anchorel && c.kind != ControlKind::Menu &&
            c.kind != ControlKind::Timer)
            return c.name;
    }
    return QString();
}

// design --add puts an Anchorel on the form, the page binds a control picked on the form, and the
// file gains the control's lines (and the library's Object line once) with every other byte as it
// was.
TEST_P(DesignClassic, AddsAnAnchorelAndKeepsEveryOtherByte)
{
    const QString control = firstBindableControl(original_, GetParam().codePage);
    ASSERT_FALSE(control.isEmpty());
    answerTheFrame([control](PropertyFrame&) { clickControl(control); });
    DesignOptions options;
    options.formPath = path_;
    options.codePage = GetParam().codePage;
    options.add = QStringLiteral("Anchorel7");
    ASSERT_EQ(designForm(options), 0);

    // The file is the one with the control added (whose other lines the form-file tests check
    // byte for byte) and the entries the page's OK made it save, inside the new block.
    const QByteArray saved = contents(path_);
    FormReadOptions read;
    read.codePage = GetParam().codePage;
    const FormWriteResult added = addAnchorelToFormFile(original_, "Anchorel7", read);
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    QList<QByteArray> entries;
    QByteArray rest;
    for (const QByteArray& line : linesOf(saved)) {
        if (!added.bytes.contains(line) && line.trimmed().startsWith("Bound"))
            entries.append(line.trimmed());
        else
            rest += line;
    }
    EXPECT_EQ(rest.toStdString(), added.bytes.toStdString());
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_TRUE(entries.front().startsWith("BoundControls   =   \""))
        << QByteArray(entries.join('|')).toStdString();

    // A second open reads it back and binds the new control to the form.
    const FormReadResult again = readFormFile(saved, read);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    ClassLoader loader;
    FormSession session(again.form, loader, SessionMode::Run, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    EXPECT_TRUE(session.anchorel(u"Anchorel7"));
}

// OK on Anchorel2 leaves the file as it was: its lines that only repeat a default (which its own
// save leaves out) stay, and Anchorel1, which nobody edited, keeps its short flag strings.
TEST(DesignClassicForm, OkWithoutAnEditLeavesTheFileAsItWas)
{
    application();
    TemporaryRegistry registry;
    ASSERT_TRUE(registry.registerLibrary());
    QTemporaryDir dir;
    const QString path = dir.filePath("anchored.frm");
    ASSERT_TRUE(
        QFile::copy(QDir(QStringLiteral(FORMS_DIR)).filePath("anchored_utf8_lf.frm"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = contents(path);
    answerTheFrame([](PropertyFrame&) {});
    DesignOptions options;
    options.formPath = path;
    options.controls = {"Anchorel2"};
    ASSERT_EQ(designForm(options), 0);
    EXPECT_EQ(contents(path).toStdString(), original.toStdString());
}

// The picture file beside a form is the form designer's; a save of the form leaves it as it was.
TEST(DesignClassicForm, SavingLeavesThePictureFileBesideTheForm)
{
    application();
    TemporaryRegistry registry;
    ASSERT_TRUE(registry.registerLibrary());
    QTemporaryDir dir;
    const QString path = dir.filePath("scales.frm");
    ASSERT_TRUE(
        QFile::copy(QDir(QStringLiteral(FORMS_DIR)).filePath("scales_utf8bom_lf.frm"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = contents(path);
    // The form's Picture refers to "scales.frx":0000: an entry around a small bitmap.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    QByteArray frx(12, '\0');
    qToLittleEndian(quint32(bmp.size() + 8), frx.data());
    frx.replace(4, 4, QByteArray("lt\0\0", 4));
    qToLittleEndian(quint32(bmp.size()), frx.data() + 8);
    frx += bmp;
    QFile picture(dir.filePath("scales.frx"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(frx);
    picture.close();
    const QDateTime written = QFileInfo(picture).lastModified();

    const QString control = firstBindableControl(original, "windows-1251");
    answerTheFrame([control](PropertyFrame&) { clickControl(control); });
    DesignOptions options;
    options.formPath = path;
    options.add = QStringLiteral("Anchorel7");
    ASSERT_EQ(designForm(options), 0);
    EXPECT_NE(contents(path), original);
    EXPECT_EQ(contents(picture.fileName()), frx);
    EXPECT_EQ(QFileInfo(picture).lastModified(), written);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DesignClassic,
                         ::testing::Values(ClassicFixture{"orders_cp1251_crlf.frm", "windows-1251"},
                                           ClassicFixture{"scales_utf8bom_lf.frm", "windows-1251"},
                                           ClassicFixture{"mdi_utf8_lf.frm", "windows-1251"},
                                           ClassicFixture{"gauge_cp1252_crlf.ctl", "windows-1252"},
                                           ClassicFixture{"readings_gbk_crlf.frm", "GBK"},
                                           ClassicFixture{"general_utf8_crlf.pag", "windows-1251"},
                                           ClassicFixture{"anchored_utf8_lf.frm", "windows-1251"},
                                           ClassicFixture{"pixels_utf8_crlf.frm", "windows-1251"},
                                           ClassicFixture{"user_scale_utf8_lf.frm", "windows-1251"},
                                           ClassicFixture{"points_cp1251_crlf.frm",
                                                          "windows-1251"}),
                         [](const auto& info) { return host::testing::caseName(info.param.file); });

} // namespace
