#include "tariff/grid_window.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

#include <ostream>
#include <string>

// The windows are laid out in twips for a small system font; with the font the program picks,
// every caption must fit the box it was designed for, or the operator reads half a word.
namespace shell::testing {
namespace {

// What a caption needs, in pixels, and what its box gives it; need 0 for no text.
struct Fit {
    int need = 0;
    int have = 0;
    const char* what = "";
};

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

Fit fitOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return {};
        if (label->wordWrap())
            return {label->heightForWidth(label->width()), label->height(), "height"};
        return {label->sizeHint().width(), label->width(), "width"};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        const QStyle* style = button->style();
        const int need = button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text())) +
                         style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return {need, button->width(), "width"};
    }
    if (auto* option = qobject_cast<QAbstractButton*>(w)) // check boxes and option buttons
        return {option->sizeHint().width(), option->width(), "width"};
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        if (frame->title().isEmpty())
            return {};
        // The title sits on the frame's top line, as far from its right end as from its left.
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = frame->title();
        opt.textAlignment = frame->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                           QStyle::SC_GroupBoxLabel, frame);
        return {title.right() + 1 + title.left(), frame->width(), "width"};
    }
    return {};
}

class TextsFit : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        windows.Form3 = &realGrid;
    }
    void TearDown() override
    {
        realGrid.unload();
        WindowFixture::TearDown();
    }

    tariff::GridWindow realGrid;
};

TEST_F(TextsFit, EveryCaptionFitsItsBoxInEveryWindow)
{
    startRun(windows);
    const std::initializer_list<ui::Window*> all{&windows.Form1, &windows.Form2, &windows.frmLogin,
                                                 &windows.frmAbout, &realGrid};
    for (ui::Window* window : all)
        window->load();

    int checked = 0;
    for (ui::Window* window : all) {
        QWidget* top = window->widget();
        ASSERT_TRUE(top);
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty())
                continue;
            const Fit fit = fitOf(w);
            if (fit.need == 0)
                continue;
            ++checked;
            EXPECT_LE(fit.need, fit.have)
                << qPrintable(top->objectName()) << "." << qPrintable(w->objectName())
                << ": its text needs a " << fit.what << " of " << fit.need << " pixels in "
                << qPrintable(QFontInfo(w->font()).family()) << " "
                << QFontInfo(w->font()).pointSize() << " pt";
        }
    }
    EXPECT_GT(checked, 60);
}

} // namespace
} // namespace shell::testing
