// What the standard controls of a classic form say and in which font: texts kept in the .frx
// beside the form, AutoSize and WordWrap labels, the free faces that stand for the classic
// ones and the script a font's Charset asks for, and every caption of the fixtures inside the
// box the file gives it.
#include "case_name.h"
#include "classic_fixture.h"
#include "test_application.h"

#include "host/classic_fonts.h"
#include "host/form_file.h"
#include "host/form_pictures.h"
#include "host/form_view.h"
#include "host/frx_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace host;
using namespace host::testing;

namespace {

QByteArray le(quint32 v, int bytes)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out.left(bytes);
}

struct StringCase {
    const char* what;
    QByteArray frx;
    quint32 offset;
    bool longLength;
    std::optional<QByteArray> expected;
};

void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << c.what;
}

class FrxStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(FrxStrings, AreReadByTheirLength)
{
    const StringCase& c = GetParam();
    EXPECT_EQ(frxString(c.frx, c.offset, c.longLength), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrxStrings,
    ::testing::Values(StringCase{"four byte length", le(5, 4) + "Hello" + "next", 0, true, "Hello"},
                      StringCase{"after another entry", "xyz" + le(2, 4) + "Hi", 3, true, "Hi"},
                      StringCase{"one byte length",
                                 QByteArray("\x03"
                                            "abcdef"),
                                 0, false, "abc"},
                      StringCase{"long one after 0xFF", "\xFF" + le(300, 2) + QByteArray(300, 'a'),
                                 0, false, QByteArray(300, 'a')},
                      StringCase{"empty", le(0, 4), 0, true, ""},
                      StringCase{"cut short", le(10, 4) + "abc", 0, true, std::nullopt},
                      StringCase{"length cut short", QByteArray("\x05\x00", 2), 0, true,
                                 std::nullopt},
                      StringCase{"offset past the end", le(1, 4) + "a", 9, true, std::nullopt},
                      StringCase{"longer than a text box holds", le(kMaxFrxTextBytes + 1, 4), 0,
                                 true, std::nullopt}),
    [](const auto& info) { return caseName(info.param.what); });

QByteArray listEntry(const QList<QByteArray>& items)
{
    QByteArray out = le(quint32(items.size()), 2) + le(3, 2);
    for (const QByteArray& item : items)
        out += le(quint32(item.size()), 2) + item;
    return out;
}

TEST(FrxLists, ItemsAndItemDataWholeAndDamaged)
{
    const QByteArray list = listEntry({"one", "", "three"});
    EXPECT_EQ(frxList(list, 0), (QList<QByteArray>{"one", "", "three"}));
    EXPECT_EQ(frxList(listEntry({}), 0), QList<QByteArray>());
    EXPECT_EQ(frxList(list.left(list.size() - 1), 0), std::nullopt);
    EXPECT_EQ(frxList(le(2, 2), 0), std::nullopt);
    EXPECT_EQ(frxList(le(0xFFFF, 2) + le(3, 2), 0), std::nullopt);

    const QByteArray data = le(3, 2) + le(3, 2) + le(7, 4) + le(0, 4) + le(quint32(-2), 4);
    EXPECT_EQ(frxItemData(data, 0), (QList<qint32>{7, 0, -2}));
    EXPECT_EQ(frxItemData(data.left(data.size() - 1), 0), std::nullopt);
    EXPECT_EQ(frxItemData(data, quint32(data.size()) + 1), std::nullopt);
}

// The form as formhost shows it, its .frx beside it, one pixel to 15 twips.
class Shown {
public:
    explicit Shown(const char* name)
        : read_((application(), classicFixtureRead(name))), form_(read_.form),
          pictures_(QStringLiteral(FORMS_DIR), read_.textCodePage), view_(form_, 96, &pictures_)
    {
        view_.window()->show();
    }
    template <typename W> W* widget(const char16_t* name) const
    {
        const HostControl* c = view_.find(name);
        EXPECT_NE(c, nullptr);
        return c ? qobject_cast<W*>(c->widget()) : nullptr;
    }
    const FormView& view() const { return view_; }

private:
    FormReadResult read_;
    const FormControl& form_;
    FormPictures pictures_;
    FormView view_;
};

TEST(TextsInTheFrx, CaptionToolTipAndListsComeFromIt)
{
    const Shown form("captions_cp1251_crlf.frm");
    const auto* label = form.widget<QLabel>(u"lblLong");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Показания снимаются с каждого счётчика по очереди, "
                                               "начиная с первого в списке."));
    EXPECT_EQ(form.widget<QWidget>(u"cmdWrite")->toolTip(),
              QString::fromUtf8("Записать показания в журнал"));
    const auto* list = form.widget<QListWidget>(u"lstTariffs");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("Т2 — ночь"));
    EXPECT_EQ(list->item(3)->data(Qt::UserRole).toInt(), -4);
    const auto* combo = form.widget<QComboBox>(u"cboPort");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), u"/dev/ttyUSB0");
}

TEST(TextsInTheFrx, WithoutTheFileTheControlsShowNothingOfTheReference)
{
    application();
    const FormControl form = classicFixture("captions_cp1251_crlf.frm");
    const FormPictures nowhere(QStringLiteral(FORMS_DIR "/no such folder"));
    const FormView view(form, 96, &nowhere);
    EXPECT_EQ(qobject_cast<QLabel*>(view.find(u"lblLong")->widget())->text(), u"");
    EXPECT_EQ(qobject_cast<QListWidget*>(view.find(u"lstTariffs")->widget())->count(), 0);
}

TEST(AutoSize, ALabelGrowsToItsCaptionOnOneLine)
{
    const Shown form("captions_cp1251_crlf.frm");
    const HostControl* c = form.view().find(u"lblAuto");
    const auto* label = qobject_cast<QLabel*>(c->widget());
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    EXPECT_GE(label->width(), width);
    EXPECT_LE(label->width(), width + 2);
    EXPECT_FALSE(label->wordWrap());
    // The late-bound geometry the form's code reads is the new size.
    EXPECT_EQ(c->width(), label->width() * 15);
    EXPECT_EQ(c->left(), 2400);
}

TEST(AutoSize, WithWordWrapALabelKeepsItsWidthAndGrowsDown)
{
    const Shown form("captions_cp1251_crlf.frm");
    const HostControl* c = form.view().find(u"lblWrap");
    const auto* label = qobject_cast<QLabel*>(c->widget());
    EXPECT_EQ(c->width(), 1695);
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->height(), 3 * metrics.lineSpacing());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

struct FamilyCase {
    const char* what;
    const char16_t* face;
    int charset;
    QStringList expected;
};

void PrintTo(const FamilyCase& c, std::ostream* os)
{
    *os << c.what;
}

class ClassicFaces : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ClassicFaces, MapToFreeOnesOfTheirMetrics)
{
    EXPECT_EQ(classicFontFamilies(GetParam().face, GetParam().charset), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicFaces,
    ::testing::Values(
        FamilyCase{"MS Sans Serif", u"MS Sans Serif", 0, {"Liberation Sans", "MS Sans Serif"}},
        FamilyCase{"Arial any case", u"arial", 204, {"Liberation Sans", "arial"}},
        FamilyCase{"Tahoma", u"Tahoma", 238, {"Liberation Sans", "Tahoma"}},
        FamilyCase{
            "Times New Roman", u"Times New Roman", 161, {"Liberation Serif", "Times New Roman"}},
        FamilyCase{"Courier New", u"Courier New", 0, {"Liberation Mono", "Courier New"}},
        FamilyCase{"an unknown face", u"Comic Sans MS", 0, {"Comic Sans MS", "Liberation Sans"}},
        FamilyCase{
            "Chinese", u"SimSun", 134, {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "SimSun"}},
        FamilyCase{"Traditional Chinese",
                   u"MingLiU",
                   136,
                   {"Noto Sans CJK TC", "WenQuanYi Micro Hei", "MingLiU"}},
        FamilyCase{"Japanese with a classic face",
                   u"Arial",
                   128,
                   {"Noto Sans CJK JP", "WenQuanYi Micro Hei", "Liberation Sans", "Arial"}},
        FamilyCase{"Korean", u"Gulim", 129, {"Noto Sans CJK KR", "WenQuanYi Micro Hei", "Gulim"}},
        FamilyCase{"no face", u"", 0, {"Liberation Sans"}}),
    [](const auto& info) { return caseName(info.param.what); });

struct ScriptCase {
    const char16_t* label;
    QFontDatabase::WritingSystem script;
};

TEST(CharsetFonts, EachLabelsFontHasItsScript)
{
    const Shown form("scripts_utf8_lf.frm");
    const ScriptCase cases[] = {
        {u"lblGreek", QFontDatabase::Greek},
        {u"lblCentral", QFontDatabase::Latin},
        {u"lblSimplified", QFontDatabase::SimplifiedChinese},
        {u"lblTraditional", QFontDatabase::TraditionalChinese},
        {u"lblJapanese", QFontDatabase::Japanese},
        {u"lblKorean", QFontDatabase::Korean},
        {u"lblRussian", QFontDatabase::Cyrillic},
    };
    for (const ScriptCase& c : cases) {
        const QString family = QFontInfo(form.widget<QWidget>(c.label)->font()).family();
        EXPECT_TRUE(QFontDatabase::families(c.script).contains(family))
            << QString::fromUtf16(c.label).toStdString() << ": " << family.toStdString();
    }
}

TEST(CharsetFonts, TheClassicDefaultFaceIsLiberationSans)
{
    const Shown form("captions_cp1251_crlf.frm");
    EXPECT_EQ(QFontInfo(form.widget<QWidget>(u"lblArial")->font()).family(), u"Liberation Sans");
    EXPECT_EQ(QFontInfo(form.widget<QWidget>(u"lblLong")->font()).family(), u"Liberation Sans");
    EXPECT_EQ(QFontInfo(form.widget<QWidget>(u"lblTimes")->font()).family(), u"Liberation Serif");
    EXPECT_EQ(QFontInfo(form.widget<QWidget>(u"lblCourier")->font()).family(), u"Liberation Mono");
}

// How much of its box a control's caption may take: the rest is its border and padding, or
// the indicator of a check box or option button.
int captionRoom(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return w->width() - 2 * label->frameWidth();
    if (qobject_cast<const QPushButton*>(w))
        return w->width() - 8;
    if (qobject_cast<const QGroupBox*>(w))
        return w->width() - 16;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const int indicator =
            button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text());
        return w->width() - indicator;
    }
    return w->width();
}

QString captionOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QString(button->text()).remove(u'&');
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return {};
}

class CaptionsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(CaptionsFit, TheirBoxesAsTheFileSizesThem)
{
    const Shown form(GetParam());
    int captions = 0;
    for (const auto& c : form.view().controls()) {
        const QWidget* w = c->widget();
        const QString caption = captionOf(w);
        if (caption.isEmpty())
            continue;
        ++captions;
        const QFontMetrics metrics(w->font());
        const int room = captionRoom(w);
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && label->wordWrap()) {
            const QRect text =
                metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, caption);
            EXPECT_LE(text.width(), room) << c->name().toStdString();
            EXPECT_LE(text.height(), w->height()) << c->name().toStdString();
        } else {
            EXPECT_LE(metrics.horizontalAdvance(caption), room) << c->name().toStdString();
            EXPECT_LE(metrics.height(), w->height()) << c->name().toStdString();
        }
    }
    EXPECT_GT(captions, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CaptionsFit,
                         ::testing::Values("captions_cp1251_crlf.frm", "scripts_utf8_lf.frm",
                                           "charset_gbk_crlf.frm", "stacking_utf8_lf.frm",
                                           "shapes_utf8_lf.frm"),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
