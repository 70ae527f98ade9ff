// A design session as its user meets it: the form beside the property page, clicks on the
// form's controls, a drag of its edge, Cancel, a name the form does not hold, and the notices
// with their offers; each time the file on disk afterwards, byte for byte.
#include "temporary_registry.h"

#include "design_user.h"
#include "host/commands.h"
#include "host/design_preview.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStringDecoder>
#include <QStringEncoder>

#include <filesystem>

using namespace host;
using namespace host::testing;

namespace {

// One fixture copied into a folder of its own, with a second name for the same file: after a
// run the two still name one file only when nothing replaced it.
class DesignOnDisk : public ::testing::Test {
protected:
    void use(const char* fixture, const QByteArray& codePage = "windows-1251")
    {
        application();
        ASSERT_TRUE(registry_.registerLibrary());
        path_ = dir_.filePath(QString::fromLatin1(fixture));
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(FORMS_DIR)).filePath(fixture), path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        original_ = contents(path_);
        ASSERT_FALSE(original_.isEmpty());
        link_ = path_ + QStringLiteral(".link");
        std::filesystem::create_hard_link(path_.toStdString(), link_.toStdString());
        options_.formPath = path_;
        options_.codePage = codePage;
    }

    bool sameFile() const
    {
        return std::filesystem::equivalent(path_.toStdString(), link_.toStdString());
    }

    // The original text with each of `changes` (a line as the file has it, and what takes its
    // place: lines, each with its break) made.
    QByteArray originalWith(const std::vector<std::pair<QByteArray, QByteArray>>& changes) const
    {
        QByteArray bytes = original_;
        for (const auto& [line, replacement] : changes) {
            EXPECT_EQ(bytes.count(line), 1) << line.toStdString();
            bytes.replace(line, replacement);
        }
        return bytes;
    }

    TemporaryRegistry registry_;
    QTemporaryDir dir_;
    QString path_;
    QString link_;
    QByteArray original_;
    DesignOptions options_;
};

QListWidget* listOf(PropertyFrame& frame)
{
    return frame.pageArea()->findChild<QListWidget*>("ListOfControls");
}

QStringList linesOf(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

QStringList outlined()
{
    QWidget* outline = shownForm()->findChild<QWidget*>("designOutline");
    return outline ? outline->property("outlined").toStringList() : QStringList{"no outline"};
}

QCheckBox* offer(PropertyFrame& frame, const char* startsWith)
{
    for (QCheckBox* box : frame.findChildren<QCheckBox*>()) {
        if (box->text().startsWith(QLatin1String(startsWith)))
            return box;
    }
    return nullptr;
}

TEST_F(DesignOnDisk, ThePageOpensBesideTheFormAndNotOverIt)
{
    use("note_dialog_cp1251_crlf.frm");
    QRect form;
    QRect page;
    Qt::WindowModality modality = Qt::ApplicationModal;
    answerTheFrame(
        [&](PropertyFrame& frame) {
            form = shownForm()->frameGeometry();
            page = frame.frameGeometry();
            modality = frame.windowModality();
        },
        Answer::Cancel);
    ASSERT_EQ(designForm(options_), 0);
    // The form takes the clicks that pick its controls while the page is open.
    EXPECT_EQ(modality, Qt::NonModal);
    EXPECT_FALSE(form.isEmpty());
    EXPECT_FALSE(page.intersects(form));
    EXPECT_EQ(page.top(), form.top());
}

// A click picks the control the Anchorel can bind: a new entry, the entry that names it, or
// the picture box that holds the control clicked; the outlines follow the entries.
TEST_F(DesignOnDisk, AClickOnAControlBindsItOrSelectsItsEntry)
{
    use("note_dialog_cp1251_crlf.frm");
    QStringList atStart, afterOk, afterNote, afterTool, outlines, outlinesAtStart;
    int selectedAfterNote = -1;
    answerTheFrame([&](PropertyFrame& frame) {
        QListWidget* list = listOf(frame);
        atStart = linesOf(list);
        outlinesAtStart = outlined();
        clickControl("cmdOk");
        afterOk = linesOf(list);
        clickControl("txtNote");
        afterNote = linesOf(list);
        selectedAfterNote = list->currentRow();
        clickControl("cmdTool");
        afterTool = linesOf(list);
        outlines = outlined();
    });
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_EQ(atStart, QStringList{"txtNote"});
    EXPECT_EQ(outlinesAtStart, QStringList{"txtNote"});
    EXPECT_EQ(afterOk, (QStringList{"txtNote", "cmdOk"}));
    EXPECT_EQ(afterNote, afterOk);
    EXPECT_EQ(selectedAfterNote, 0);
    EXPECT_EQ(afterTool, (QStringList{"txtNote", "cmdOk", "picTools"}));
    EXPECT_EQ(outlines, afterTool);

    // The new entries are not anchored: each flag string gains two F.
    EXPECT_EQ(contents(path_),
              originalWith({{"   =   \"txtNote;\"", "   =   \"txtNote;cmdOk;picTools;\""},
                            {"BoundTop        =   \"T\"", "BoundTop        =   \"TFF\""},
                            {"BoundLeft       =   \"T\"\r\n   End",
                             "BoundLeft       =   \"TFF\"\r\n"
                             "      BoundBottom     =   \"TFF\"\r\n"
                             "      BoundRight      =   \"TFF\"\r\n   End"}}));
}

// The layout follows the page's entries while the form's edge is dragged, before any apply,
// and nothing of it reaches the file.
TEST_F(DesignOnDisk, DraggingTheFormsEdgePreviewsTheLayoutLive)
{
    use("note_dialog_cp1251_crlf.frm");
    QRect noteBefore, noteAfter, okBefore, okAfter, okAnchored;
    answerTheFrame(
        [&](PropertyFrame& frame) {
            QWidget* form = shownForm();
            QWidget* note = form->findChild<QWidget*>("txtNote");
            QWidget* ok = form->findChild<QWidget*>("cmdOk");
            noteBefore = note->geometry();
            okBefore = ok->geometry();
            form->resize(form->size() + QSize(40, 20));
            QCoreApplication::processEvents();
            noteAfter = note->geometry();
            okAfter = ok->geometry();
            clickControl("cmdOk");
            frame.pageArea()->findChild<QCheckBox*>("ChBottom")->click();
            frame.pageArea()->findChild<QCheckBox*>("ChRight")->click();
            okAnchored = ok->geometry();
        },
        Answer::Cancel);
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_EQ(noteAfter, noteBefore.adjusted(0, 0, 40, 20));
    EXPECT_EQ(okAfter, okBefore);
    EXPECT_EQ(okAnchored, okBefore.translated(40, 20));
    EXPECT_EQ(contents(path_), original_);
}

struct CancelCase {
    const char* name;
    const char* add;
    bool closeTheForm;
};

class CancelLeavesTheFile : public DesignOnDisk,
                            public ::testing::WithParamInterface<CancelCase> {};

// Whatever the page holds by then, an Anchorel added or not: the same bytes in the same file.
TEST_P(CancelLeavesTheFile, ExactlyAsItWas)
{
    use("note_dialog_cp1251_crlf.frm");
    options_.add = QString::fromLatin1(GetParam().add);
    const bool close = GetParam().closeTheForm;
    QTimer::singleShot(10, [close] {
        std::function<void()> user;
        user = [close, &user] {
            PropertyFrame* frame = shownFrame();
            if (!frame) {
                QTimer::singleShot(10, user);
                return;
            }
            clickControl("cmdOk");
            frame->pageArea()->findChild<QCheckBox*>("ChTop")->click();
            frame->applyButton()->click();
            if (close)
                shownForm()->close();
            else
                frame->cancelButton()->click();
        };
        user();
    });
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_EQ(contents(path_), original_);
    EXPECT_TRUE(sameFile());
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelLeavesTheFile,
                         ::testing::Values(CancelCase{"Cancel", "", false},
                                           CancelCase{"CancelAfterAdd", "Anchorel2", false},
                                           CancelCase{"ClosingTheForm", "Anchorel2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new Anchorel holds its default list, "Button1;": the form has no Button1, so OK refuses
// until a control of the form takes its place.
TEST_F(DesignOnDisk, ANameThatIsNoControlOfTheFormIsNotSaved)
{
    use("note_dialog_cp1251_crlf.frm");
    options_.add = QStringLiteral("Anchorel2");
    QString refusal;
    bool stayedOpen = false;
    answerTheFrame(
        [&](PropertyFrame& frame) {
            frame.okButton()->click();
            stayedOpen = frame.isVisible();
            if (frame.refusalLabel()->isVisible())
                refusal = frame.refusalLabel()->text();
        },
        Answer::Cancel);
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(refusal.startsWith(u"Button1 is no control of the form")) << refusal.toStdString();
    EXPECT_EQ(contents(path_), original_);
    EXPECT_TRUE(sameFile());
}

TEST_F(DesignOnDisk, APickReplacesTheNameThatIsNoControlAndOkSaves)
{
    use("note_dialog_cp1251_crlf.frm");
    options_.add = QStringLiteral("Anchorel2");
    QStringList lines;
    answerTheFrame([&](PropertyFrame& frame) {
        clickControl("cmdOk");
        lines = linesOf(listOf(frame));
    });
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_EQ(lines, QStringList{"cmdOk"});
    EXPECT_TRUE(contents(path_).contains("BoundControls   =   \"cmdOk;\"\r\n"));
}

// A fixed border: the notice, and the offer that changes that one line.
TEST_F(DesignOnDisk, AFormItsUserCannotResizeIsOfferedBorderStyle2)
{
    use("note_dialog_cp1251_crlf.frm");
    bool told = false;
    answerTheFrame([&](PropertyFrame& frame) {
        QCheckBox* sizable = offer(frame, "Make the form sizable");
        ASSERT_TRUE(sizable);
        EXPECT_FALSE(sizable->isChecked());
        for (QLabel* label : frame.findChildren<QLabel*>())
            told = told || label->text().contains(u"BorderStyle 3 (Fixed Dialog)");
        sizable->click();
    });
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_TRUE(told);
    EXPECT_EQ(contents(path_), originalWith({{"BorderStyle     =   3  'Fixed Dialog\r\n",
                                              "BorderStyle     =   2  'Sizable\r\n"}}));
}

// --crlf and --codepage tick the offers: the LF breaks become CRLF and the UTF-8 text
// windows-1251, every other byte kept.
TEST_F(DesignOnDisk, AUtf8FileWithLfBreaksIsSavedAsTheClassicDesignerReadsIt)
{
    use("journal_utf8_lf.frm");
    options_.crlf = true;
    options_.saveInCodePage = true;
    bool bothTicked = false;
    answerTheFrame([&](PropertyFrame& frame) {
        QCheckBox* crlf = offer(frame, "Save with CRLF");
        QCheckBox* codePage = offer(frame, "Save in the code page windows-1251");
        bothTicked = crlf && codePage && crlf->isChecked() && codePage->isChecked();
    });
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_TRUE(bothTicked);
    QString text = QStringDecoder(QStringDecoder::Utf8)(original_);
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray expected = QStringEncoder("windows-1251")(text);
    EXPECT_EQ(contents(path_), expected);
}

// A code page that lacks a character of the text: nothing is written, and the message names
// the line.
TEST_F(DesignOnDisk, ASaveInACodePageThatLacksACharacterLeavesTheFile)
{
    use("journal_utf8_lf.frm", "windows-1252");
    options_.saveInCodePage = true;
    answerTheFrame([](PropertyFrame&) {});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(designForm(options_), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(" not saved: line 4: a character has no code in windows-1252"),
              std::string::npos)
        << err;
    EXPECT_EQ(contents(path_), original_);
    EXPECT_TRUE(sameFile());
}

TEST_F(DesignOnDisk, AddingAnAnchorelToAnMdiFormSaysWhatAnchoringDoesThere)
{
    use("operator_mdi_cp1251_crlf.frm");
    options_.add = QStringLiteral("Anchorel1");
    QString notice;
    answerTheFrame(
        [&](PropertyFrame& frame) {
            for (QLabel* label : frame.findChildren<QLabel*>()) {
                if (label->text().contains(u"MDI form"))
                    notice = label->text();
            }
        },
        Answer::Cancel);
    ASSERT_EQ(designForm(options_), 0);
    EXPECT_TRUE(notice.startsWith(u"mdiOperator is an MDI form: its child forms are no controls"))
        << notice.toStdString();
    EXPECT_EQ(contents(path_), original_);
}

// An Anchorel in a picture box that its Align stretches with the form: the preview lays the
// box's controls out as the box follows the drag.
TEST(DesignPreviewOf, APictureBoxThatItsAlignStretches)
{
    application();
    TemporaryRegistry registry;
    ASSERT_TRUE(registry.registerLibrary());
    const QByteArray text =
        "VERSION 5.00\r\nBegin VB.Form frmBar \r\n   ClientHeight    =   2000\r\n"
        "   ClientWidth     =   3000\r\n   Begin VB.PictureBox picBar \r\n"
        "      Align           =   1  'Align Top\r\n"
        "      Height          =   600\r\n      Width           =   3000\r\n"
        "      Begin VB.CommandButton cmdGo \r\n"
        "         Height          =   375\r\n         Left            =   2400\r\n"
        "         Top             =   60\r\n         Width           =   495\r\n"
        "      End\r\n      Begin Tenbrace.Anchorel Anchorel1 \r\n      End\r\n"
        "   End\r\nEnd\r\n";
    const FormReadResult read = readFormFile(text);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ClassLoader loader;
    FormSession session(read.form, loader, SessionMode::Design, 96);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error.toStdString();
    QWidget* window = session.view().window();
    window->show();
    QWidget* go = window->findChild<QWidget*>("cmdGo");
    ASSERT_TRUE(go);
    const QRect before = go->geometry();
    {
        DesignPreview preview(session, loader, "Anchorel1");
        ASSERT_TRUE(preview.start(&error)) << error.toStdString();
        // BoundControls, BoundTop, BoundBottom, BoundLeft, BoundRight.
        preview.setEntries({"cmdGo;", "F", "F", "F", "T"});
        window->resize(window->size() + QSize(60, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(go->geometry(), before.translated(60, 0));
    }
    // Gone with the session's page: the controls are back where the file has them.
    EXPECT_EQ(go->geometry(), before);
}

} // namespace
