/*
 * Holds the form-file writer and reader to each other and to bad input. A form built in memory is
 * written, read and written again, and both the form and the bytes must come out the same. Small
 * hand-written or broken texts go to the reader alone, which must give either the expected form or
 * an error holding a known phrase. The writer in turn must refuse forms spoiled in one place. The
 * sample form serves the round trip, the refusals and the random damage, and the refusals reach
 * its controls by index, so the order of its children matters.
 */
#include "host/form_file.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace host;

namespace {

// Sets only the kind, name and geometry; texts, items, bag and children keep the defaults of
// FormControl until the caller fills them in.
FormControl control(ControlKind kind, const QString& name, qint32 left, qint32 top, qint32 width,
                    qint32 height)
{
    FormControl c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

// One of each kind, a picture box holding controls and its own Anchorel, and texts that
// need escaping.
FormControl sampleForm()
{
    FormControl form = control(ControlKind::Form, "Form1", 100, 200, 6000, 4000);
    // Mixes quotes, a backslash, Cyrillic, a tab, both line break characters, a control character
    // and an emoji, so the round trip covers escapes as well as plain UTF-8.
    form.caption = "Anchors \"demo\" \\ Якоря\ttab\nline\r\x01 😀";
    FormControl button = control(ControlKind::CommandButton, "Command1", 120, 120, 1000, 375);
    button.caption = "OK";
    // A negative position is valid and must survive, unlike a negative size, which the reader
    // refuses.
    FormControl text = control(ControlKind::TextBox, "Text1", -240, 600, 2000, 315);
    text.text = "a = \"b\"";
    FormControl label = control(ControlKind::Label, "Label1", 0, 0, 0, 0);
    FormControl list = control(ControlKind::ListBox, "List1", 120, 1000, 1500, 1000);
    // The empty item in the middle must not vanish, and the semicolon in the last one must stay
    // part of its text.
    list.items = {"first", "", "third;"};
    FormControl picture = control(ControlKind::PictureBox, "Picture1", 2000, 1000, 3000, 2000);
    picture.children.push_back(control(ControlKind::CommandButton, "Command2", 60, 60, 900, 375));
    FormControl inner = control(ControlKind::Anchorel, "Anchorel2", 0, 0, 480, 480);
    inner.bindTo = "Picture1";
    inner.bag = {{"BoundControls", QString("Command2;")}, {"BoundLeft", QString("T")}};
    picture.children.push_back(inner);
    FormControl outer = control(ControlKind::Anchorel, "Anchorel1", 5000, 3000, 480, 480);
    // An empty text and a negative number: each must come back with its type as well as its value.
    outer.bag = {{"BoundTop", QString("")}, {"Counter", qint32(-7)}};
    // The refusal test counts on this order: 0 is the button, 1 the text box and 5 the outer
    // Anchorel.
    form.children = {button, text, label, list, picture, outer};
    return form;
}

// Equal forms show that no value was lost on the way; equal bytes show that writing a form that
// came from a file changes nothing further.
TEST(FormFileRoundTrip, WrittenFormReadsBackEqualAndWritesTheSameBytes)
{
    const FormControl form = sampleForm();
    const FormWriteResult written = writeFormFile(form);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    const FormReadResult read = readFormFile(written.bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.form, form);
    EXPECT_EQ(writeFormFile(read.form).bytes, written.bytes);
}

TEST(FormFileRoundTrip, WriterQuotesAndEscapesValues)
{
    FormControl form = control(ControlKind::Form, "Form1", 0, 0, 100, 100);
    FormControl a = control(ControlKind::Anchorel, "Anchorel1", 0, 0, 480, 480);
    a.bag = {{"BoundControls", QString("x\"\\\n\x02;")}};
    form.children.push_back(a);
    const QByteArray bytes = writeFormFile(form).bytes;
    EXPECT_TRUE(bytes.contains(R"(BoundControls = "x\"\\\n\u0002;")")) << bytes.toStdString();
}

// Covers what a person may type: a comment line, Windows line ends, keywords, kinds and property
// names in any case, and a BindTo without quotes.
TEST(FormFileRead, HandWrittenFileWithCommentsCrLfAndAnyCase)
{
    const QByteArray text = "' a comment\r\n"
                            "version 1\r\n"
                            "begin form Main\r\n"
                            "   ClientWidth = 4000\r\n"
                            "   Begin PictureBox Pic\r\n"
                            "      left = 10\r\n"
                            "   End\r\n"
                            "   Begin tenbrace.anchorel A1\r\n"
                            "      BindTo = pic\r\n"
                            "      BoundRight = \"TF\"\r\n"
                            "      Extra = 12\r\n"
                            "   End\r\n"
                            "end\r\n";
    const FormReadResult r = readFormFile(text);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.form.name, "Main");
    EXPECT_EQ(r.form.width, 4000);
    ASSERT_EQ(r.form.children.size(), 2u);
    EXPECT_EQ(r.form.children[0].left, 10);
    const FormControl& a = r.form.children[1];
    EXPECT_EQ(a.kind, ControlKind::Anchorel);
    // The name finds the picture box Pic whatever its case, yet the reader keeps the spelling the
    // file has.
    EXPECT_EQ(a.bindTo, "pic");
    EXPECT_EQ(a.width, 480) << "an Anchorel without a size keeps its face size";
    // Lines of an Anchorel that the host does not know as its own go into the bag in file order; a
    // quoted value becomes a text and a bare 12 a number.
    const QList<BagEntry> bag = {{"BoundRight", QString("TF")}, {"Extra", qint32(12)}};
    EXPECT_EQ(a.bag, bag);
}

TEST(FormFileWrite, RefusesWhatWouldNotReadBack)
{
    struct Case {
        const char* what;
        std::function<void(FormControl&)> spoil;
    };
    // Each case breaks one rule of the sample. Names are compared without regard to case, so
    // "command1" on the text box clashes with the button's "Command1".
    const Case cases[] = {
        {"bag entry named like a host line",
         [](FormControl& f) {
             // Written out, this entry would look like the line for the control's own position, so
             // it could not come back as a bag entry.
             f.children[5].bag.append({"Left", QString("1")});
         }},
        {"bag entry name with a space",
         [](FormControl& f) {
             f.children[5].bag.append({"Bound Left", QString("1")});
         }},
        {"control name with a space", [](FormControl& f) { f.children[0].name = "Command 1"; }},
        {"repeated control name", [](FormControl& f) { f.children[1].name = "command1"; }},
        {"size beyond the limit", [](FormControl& f) { f.children[0].width = kMaxTwips + 1; }},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case, so a refusal comes from that case's change and not from an
        // earlier one.
        FormControl form = sampleForm();
        c.spoil(form);
        const FormWriteResult r = writeFormFile(form);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
}

// One broken text. `what` describes it in failure messages and, with other characters turned into
// underscores, names the test.
struct HostileCase {
    const char* what;
    QByteArray bytes;
    // A part of the expected message, so the words around it may change; where it starts with a
    // line number, that number is checked too.
    const char* errorPart;
};

// GoogleTest finds this overload by the argument's type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.what;
}

// Gives `depth` picture boxes one inside another in a form: nested(2) is F, P0 and P1 followed by
// three Ends. The numbered names keep a repeated name from being the error found.
QByteArray nested(int depth)
{
    QByteArray s = "Begin Form F\n";
    for (int i = 0; i < depth; ++i)
        s += "Begin PictureBox P" + QByteArray::number(i) + "\n";
    for (int i = 0; i < depth; ++i)
        s += "End\n";
    return s + "End\n";
}

QByteArray withLine(const QByteArray& line)
{
    return "Begin Form F\n" + line + "\nEnd\n";
}

class FormFileHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(FormFileHostile, GivesAClearErrorAndNoForm)
{
    const FormReadResult r = readFormFile(GetParam().bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QLatin1String(GetParam().errorPart)))
        << "error was: " << r.error.toStdString();
}

// The binary case gives its length because it holds a zero byte: 13 characters for the first line
// and 4 after it make 17, while a plain literal would end at the zero. 2147483648 is one more than
// an int32 can hold.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FormFileHostile,
    testing::Values(
        HostileCase{"empty", "", "holds no form"},
        HostileCase{"deep nesting", nested(100), "nested deeper"},
        HostileCase{"unterminated block", "Begin Form F\nBegin PictureBox P\nEnd\n", "no End"},
        HostileCase{"End without Begin", "Begin Form F\nEnd\nEnd\n", "line 3: End without Begin"},
        HostileCase{"huge number", withLine("ClientWidth = 99999999999999999999999"),
                    "line 2: number out of range"},
        HostileCase{"number beyond int32", withLine("ClientWidth = 2147483648"), "out of range"},
        HostileCase{"size beyond the twips limit", withLine("ClientWidth = 1000001"),
                    "out of range"},
        HostileCase{"negative size", withLine("ClientWidth = -5"), "out of range"},
        HostileCase{"unknown kind", withLine("Begin Frame Frame1\nEnd"),
                    "unknown control kind \"Frame\""},
        HostileCase{"very long line", withLine("Caption = \"" + QByteArray(100000, 'x') + "\""),
                    "longer than"},
        HostileCase{"binary junk", QByteArray("Begin Form F\n\0\x01\x02\xff", 17), "binary"},
        HostileCase{"not UTF-8", withLine("Caption = \"\xff\xfe\""), "not UTF-8"},
        HostileCase{"unterminated string", withLine("Caption = \"abc"), "unterminated string"},
        HostileCase{"text after a string", withLine("Caption = \"a\" b"), "after the closing"},
        HostileCase{"unknown escape", withLine("Caption = \"\\q\""), "unknown escape"},
        HostileCase{"short unicode escape", withLine("Caption = \"\\u12\""), "four hex digits"},
        HostileCase{"malformed number", withLine("ClientWidth = 12abc"), "malformed number"},
        HostileCase{"quoted geometry", withLine("ClientWidth = \"12\""), "whole number"},
        HostileCase{"text as a bare word", withLine("Caption = Hello"), "quoted string"},
        HostileCase{"unknown property", withLine("Colour = 3"), "unknown property \"Colour\""},
        HostileCase{"repeated property", withLine("Caption = \"a\"\nCaption = \"b\""),
                    "given twice"},
        HostileCase{"repeated name", withLine("Begin Label L\nEnd\nBegin TextBox l\nEnd"),
                    "used twice"},
        HostileCase{"bad name", "Begin Form 1abc\nEnd\n", "not a valid control name"},
        HostileCase{"Begin without a name", "Begin Form\nEnd\n", "needs a kind and a name"},
        HostileCase{"no form at the top", "Begin Label L\nEnd\n", "start with a Form"},
        HostileCase{"form in a form", withLine("Begin Form G\nEnd"), "cannot hold another form"},
        HostileCase{"button holding a control",
                    withLine("Begin CommandButton B\nBegin Label L\nEnd\nEnd"),
                    "cannot hold controls"},
        HostileCase{"second form", "Begin Form F\nEnd\nBegin Form G\nEnd\n", "after the form"},
        HostileCase{"property outside a block", "Left = 1\n", "outside any block"},
        HostileCase{"stray text", withLine("hello world"), "expected Begin, End"},
        HostileCase{"other version", "Version 2\nBegin Form F\nEnd\n", "unsupported"},
        HostileCase{"BindTo names nothing",
                    withLine("Begin Tenbrace.Anchorel A\nBindTo = Nowhere\nEnd"),
                    "line 3: A: BindTo names no control"},
        HostileCase{"bag value as a bare word",
                    withLine("Begin Tenbrace.Anchorel A\nBoundTop = T\nEnd"),
                    "quoted or a number"}),
    [](const testing::TestParamInfo<HostileCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite: "End without Begin" becomes "End_without_Begin".
        std::string name = info.param.what;
        for (char& c : name) {
            // isalnum is undefined for a negative char, hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// Random bytes and damaged copies of a good file must give a form or an error, never a crash
// (the sanitizer build is what makes this test bite).
TEST(FormFileHostile, RandomAndDamagedInputNeverCrash)
{
    // The fixed seed gives the same inputs on every run, so a failing round can be repeated.
    QRandomGenerator random(4242);
    const QByteArray good = writeFormFile(sampleForm()).bytes;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // The upper bound is not included: 1 to 299 bytes, never none.
            bytes.resize(random.bounded(1, 300));
            for (char& b : bytes)
                b = char(random.bounded(256));
        } else {
            bytes = good;
            // Puts printable characters at up to four places, since a place may be drawn twice.
            // Most of the text stays intact, so the reader often gets far into it before it meets
            // the damage.
            for (int k = 0; k < 4; ++k)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(32, 127));
        }
        const FormReadResult r = readFormFile(bytes);
        // Damage that only changes a letter of a caption still reads, so success is allowed; a
        // failure without a message is not.
        EXPECT_TRUE(r.ok || !r.error.isEmpty());
    }
}

} // namespace
