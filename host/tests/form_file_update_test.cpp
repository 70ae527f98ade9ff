// Saving a design session's changes into the user's own form file: only the bag lines whose
// values changed are touched, everything else stays byte for byte.
#include "host/form_file_update.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

// Looks at the form's direct children only and compares the name exactly. The pointer leads into
// `form`, so it holds only while that form lives and its list of children is left alone.
FormControl* anchorelA(FormControl& form)
{
    for (FormControl& c : form.children) {
        if (c.name == u"A")
            return &c;
    }
    // A form without an A gives null, which the caller checks before it touches the bag.
    return nullptr;
}

// One save: the file as it was, the bag the session ended with, and the whole file expected
// afterwards, so a stray change anywhere in it fails the case.
struct UpdateCase {
    const char* what;
    QByteArray original;
    QList<BagEntry> bag; // Anchorel A's bag after the session
    QByteArray expected;
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.what;
}

class FormFileUpdate : public ::testing::TestWithParam<UpdateCase> {};

// Plays a design session without the library: the file is read, A's bag is replaced as a whole,
// and the update gets the old bytes together with the changed form. An entry missing from the
// case's bag therefore counts as removed.
TEST_P(FormFileUpdate, RewritesOnlyTheBagLinesThatChanged)
{
    const UpdateCase& c = GetParam();
    const FormReadResult read = readFormFile(c.original);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    FormControl form = read.form;
    FormControl* a = anchorelA(form);
    ASSERT_TRUE(a);
    a->bag = c.bag;

    const FormWriteResult updated = updateFormFile(c.original, form);
    ASSERT_TRUE(updated.ok) << updated.error.toStdString();
    // Compared as std::string, which GoogleTest prints as text when the two differ.
    EXPECT_EQ(updated.bytes.toStdString(), c.expected.toStdString());
}

// Holds what writing the form anew would lose: two comments, a blank line and the user's indents.
// Left belongs to the host and not to the bag, so its line must stay even though no case's bag
// lists it.
const QByteArray kFile = "Version 1\n"
                         "' The user's own notes.\n"
                         "Begin Form F\n"
                         "   Begin CommandButton B\n"
                         "   End\n"
                         "   Begin Tenbrace.Anchorel A\n"
                         "      Left = 120\n"
                         "      ' Edited by hand.\n"
                         "      BoundControls = \"B;\"\n"
                         "      BoundTop = \"F\"\n"
                         "   End\n"
                         "\n"
                         "End\n";

// Works on its own copy, so kFile stays as it is. It replaces every match and changes nothing when
// there is none, so `from` must occur exactly once in the text.
QByteArray replaced(QByteArray text, const char* from, const char* to)
{
    return text.replace(from, to);
}

// New entries in an empty block stand three columns deeper than its End: an End at column 2 gives
// entries at column 5. Where entries exist, their indent is taken over, even when it is none, as
// in the case with Windows line ends. In the last case Z and A hold the same BoundTop line, so the
// line has to be found by its block and not by its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormFileUpdate,
    ::testing::Values(
        UpdateCase{"SameBagGivesTheSameBytes",
                   kFile,
                   {{"BoundControls", QString("B;")}, {"BoundTop", QString("F")}},
                   kFile},
        // The control saves in its own order; the file's order carries no meaning.
        UpdateCase{"SameEntriesInAnotherOrderGiveTheSameBytes",
                   kFile,
                   {{"BoundTop", QString("F")}, {"BoundControls", QString("B;")}},
                   kFile},
        UpdateCase{"ChangedValueIsRewrittenInItsPlace",
                   kFile,
                   {{"BoundControls", QString("B;")}, {"BoundTop", QString("T")}},
                   replaced(kFile, "BoundTop = \"F\"", "BoundTop = \"T\"")},
        UpdateCase{"EntryTheBagNoLongerHoldsLosesItsLine",
                   kFile,
                   {{"BoundControls", QString("B;")}},
                   replaced(kFile, "      BoundTop = \"F\"\n", "")},
        UpdateCase{"NewEntryGoesBeforeTheBlocksEndWithTheIndentOfItsEntries",
                   kFile,
                   {{"BoundControls", QString("B;")},
                    {"BoundTop", QString("F")},
                    {"BoundLeft", QString("T")}},
                   replaced(kFile, "      BoundTop = \"F\"\n",
                            "      BoundTop = \"F\"\n      BoundLeft = \"T\"\n")},
        UpdateCase{"BlockWithoutEntriesGetsThemIndentedUnderItsEnd",
                   "Begin Form F\n  Begin Tenbrace.Anchorel A\n  End\nEnd\n",
                   {{"BoundRight", QString("F")}, {"Extra", qint32(7)}},
                   "Begin Form F\n  Begin Tenbrace.Anchorel A\n     BoundRight = \"F\"\n"
                   "     Extra = 7\n  End\nEnd\n"},
        UpdateCase{"NameSpelledOtherwiseTakesTheControlsSpelling",
                   "Begin Form F\nBegin Tenbrace.Anchorel A\nboundtop = \"F\"\nEnd\nEnd\n",
                   {{"BoundTop", QString("F")}},
                   "Begin Form F\nBegin Tenbrace.Anchorel A\nBoundTop = \"F\"\nEnd\nEnd\n"},
        UpdateCase{
            "WindowsLineEndsStayOnRewrittenAndAddedLines",
            "Begin Form F\r\nBegin Tenbrace.Anchorel A\r\nBoundTop = \"F\"\r\nEnd\r\nEnd\r\n",
            {{"BoundTop", QString("a\"b")}, {"BoundLeft", QString("T")}},
            "Begin Form F\r\nBegin Tenbrace.Anchorel A\r\nBoundTop = \"a\\\"b\"\r\n"
            "BoundLeft = \"T\"\r\nEnd\r\nEnd\r\n"},
        UpdateCase{"OtherAnchorelsAndTheLastLineWithoutANewlineStay",
                   "Begin Form F\nBegin Tenbrace.Anchorel Z\nBoundTop = \"F\"\nEnd\n"
                   "Begin Tenbrace.Anchorel A\nBoundTop = \"F\"\nEnd\nEnd",
                   {{"BoundTop", QString("T")}},
                   "Begin Form F\nBegin Tenbrace.Anchorel Z\nBoundTop = \"F\"\nEnd\n"
                   "Begin Tenbrace.Anchorel A\nBoundTop = \"T\"\nEnd\nEnd"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FormFileUpdateRefused, AFormThatDiffersBeyondTheBagsOrAFileThatDoesNotRead)
{
    const FormReadResult read = readFormFile(kFile);
    ASSERT_TRUE(read.ok);
    FormControl form = read.form;
    // The caption is no bag entry. The update writes only bag lines, so it must refuse this form
    // rather than report success and drop the change.
    form.caption = "Moved";
    const FormWriteResult moved = updateFormFile(kFile, form);
    EXPECT_FALSE(moved.ok);
    EXPECT_TRUE(moved.error.contains("more than the controls' properties"))
        << moved.error.toStdString();

    // The form is the one read before, still unchanged because the caption was set on a copy; only
    // the bytes are at fault here. The expected words are those the reader uses for a missing End.
    const FormWriteResult broken = updateFormFile("Begin Form F\n", read.form);
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.error.contains("no End")) << broken.error.toStdString();
}

} // namespace
