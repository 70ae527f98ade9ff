// The library's property page inside the host's property frame, driven as a user drives it:
// keys and clicks on the real widgets, OK and Apply of the frame.
#include "temporary_registry.h"

#include "host/form_file.h"
#include "host/form_session.h"
#include "host/property_frame.h"

#include "tenbrace/late_bound.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace host;
using namespace host::testing;

namespace {

class PageInFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(registry_.registerLibrary());
        const FormReadResult read = readFormFile("Begin Form F\nBegin CommandButton Button1\nEnd\n"
                                                 "Begin Tenbrace.Anchorel A1\nEnd\nEnd\n");
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        session_ = std::make_unique<FormSession>(read.form, loader_, SessionMode::Design, 96);
        QString error;
        ASSERT_TRUE(session_->start(&error)) << error.toStdString();
        control_ = session_->anchorel(u"A1")->object;
        frame_ = std::make_unique<PropertyFrame>();
        frame_->setErrorReporter([this](const QString& message) { reports_.append(message); });
        open({control_});
    }

    void open(const std::vector<tenbrace::ComPtr<tenbrace::IUnknown>>& objects)
    {
        QString error;
        const auto pages = propertyPagesOf(control_.get());
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_TRUE(frame_->openPage(loader_, pages[0], objects, &error)) << error.toStdString();
        frame_->show();
        frame_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
        list_ = frame_->pageArea()->findChild<QListWidget*>("ListOfControls");
        nameBox_ = frame_->pageArea()->findChild<QLineEdit*>("txName");
        ASSERT_TRUE(list_ && nameBox_);
    }

    template <typename T> T* pageWidget(const char* name) const
    {
        return frame_->pageArea()->findChild<T*>(name);
    }

    QString property(const char16_t* name) const
    {
        tenbrace::Variant value;
        const auto dispatch = control_.as<tenbrace::IDispatch>(tenbrace::IID_IDispatch);
        if (tenbrace::FAILED(tenbrace::getProperty(dispatch.get(), name, value.put())))
            return QStringLiteral("<unreadable>");
        return QString::fromStdU16String(tenbrace::variantString(*value.get()).value_or(u""));
    }

    TemporaryRegistry registry_;
    ClassLoader loader_;
    std::unique_ptr<FormSession> session_;
    tenbrace::ComPtr<tenbrace::IUnknown> control_;
    std::unique_ptr<PropertyFrame> frame_;
    QListWidget* list_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QStringList reports_;
};

// Enter shows the typed name on its line and goes no further: the frame's default button would
// apply before the name box stores the name.
TEST_F(PageInFrame, EnterInTheNameBoxRenamesTheLineAndLeavesTheFrameOpen)
{
    QTest::mouseClick(pageWidget<QPushButton>("btAdd"), Qt::LeftButton);
    ASSERT_TRUE(nameBox_->hasFocus());
    QTest::keyClicks(nameBox_, "Corner");
    QTest::keyClick(nameBox_, Qt::Key_Return);

    EXPECT_TRUE(frame_->isVisible()) << "Enter reached the frame's OK";
    EXPECT_EQ(frame_->appliedCount(), 0);
    EXPECT_EQ(list_->item(1)->text(), QStringLiteral("Corner"));

    QTest::mouseClick(frame_->okButton(), Qt::LeftButton);
    EXPECT_EQ(frame_->result(), QDialog::Accepted);
    EXPECT_EQ(property(u"BoundControls"), QStringLiteral("Button1;Corner;"));
}

struct EmptyingClick {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool belowTheLastLine;
};

void PrintTo(const EmptyingClick& c, std::ostream* os)
{
    *os << c.what;
}

class SelectionKept : public PageInFrame, public ::testing::WithParamInterface<EmptyingClick> {};

// The selected line is the entry that the check boxes and the name box edit: with it gone, a
// tick or a typed name would be dropped.
TEST_P(SelectionKept, AClickThatWouldEmptyTheSelectionKeepsALineSelected)
{
    const EmptyingClick& click = GetParam();
    const QRect line = list_->visualItemRect(list_->item(0));
    const QPoint at =
        click.belowTheLastLine ? QPoint(line.center().x(), line.bottom() + 20) : line.center();
    ASSERT_FALSE(list_->itemAt(at) != nullptr && click.belowTheLastLine);
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, click.modifiers, at);

    ASSERT_EQ(list_->selectedItems().size(), 1);
    EXPECT_EQ(list_->row(list_->selectedItems().front()), 0);
    QTest::mouseClick(pageWidget<QCheckBox>("ChTop"), Qt::LeftButton);
    QTest::mouseClick(frame_->applyButton(), Qt::LeftButton);
    EXPECT_EQ(property(u"BoundTop"), QStringLiteral("T"));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SelectionKept,
    ::testing::Values(EmptyingClick{"CtrlClickOnTheSelectedLine", Qt::ControlModifier, false},
                      EmptyingClick{"ClickBelowTheLastLine", Qt::NoModifier, true},
                      EmptyingClick{"CtrlClickBelowTheLastLine", Qt::ControlModifier, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PageInFrame, CtrlSpaceOnTheSelectedLineKeepsItSelected)
{
    list_->setFocus();
    QTest::keyClick(list_, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(list_->selectedItems().size(), 1);
    EXPECT_EQ(list_->row(list_->selectedItems().front()), 0);
}

// A selected object that refuses every write: Apply must say so and keep the frame open.
class RefusingControl final : public tenbrace::IDispatch {
public:
    tenbrace::HRESULT QueryInterface(const tenbrace::IID& iid, void** out) override
    {
        if (iid != tenbrace::IID_IUnknown && iid != tenbrace::IID_IDispatch) {
            *out = nullptr;
            return tenbrace::E_NOINTERFACE;
        }
        *out = static_cast<tenbrace::IDispatch*>(this);
        return tenbrace::S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    tenbrace::HRESULT GetTypeInfoCount(std::uint32_t* count) override
    {
        *count = 0;
        return tenbrace::S_OK;
    }
    tenbrace::HRESULT GetTypeInfo(std::uint32_t, tenbrace::ITypeInfo** out) override
    {
        *out = nullptr;
        return tenbrace::E_NOTIMPL;
    }
    tenbrace::HRESULT GetIDsOfNames(const char16_t* const*, std::uint32_t,
                                    tenbrace::DISPID* ids) override
    {
        ids[0] = 1;
        return tenbrace::S_OK;
    }
    tenbrace::HRESULT Invoke(tenbrace::DISPID, std::uint16_t flags, tenbrace::DISPPARAMS*,
                             tenbrace::VARIANT* result) override
    {
        if (flags & tenbrace::DISPATCH_PROPERTYPUT)
            return tenbrace::E_FAIL;
        result->vt = tenbrace::VT_BSTR;
        result->bstrVal = tenbrace::SysAllocString(std::u16string_view(u"Button1;"));
        return tenbrace::S_OK;
    }
};

TEST_F(PageInFrame, AFailedApplySaysWhatFailedAndKeepsTheFrameOpen)
{
    static RefusingControl refusing;
    open({tenbrace::ComPtr<tenbrace::IUnknown>(&refusing)});
    QTest::mouseClick(pageWidget<QCheckBox>("ChTop"), Qt::LeftButton);

    QTest::mouseClick(frame_->applyButton(), Qt::LeftButton);
    ASSERT_EQ(reports_.size(), 1);
    EXPECT_TRUE(reports_[0].contains("could not be applied")) << reports_[0].toStdString();
    EXPECT_TRUE(reports_[0].contains("0x80004005")) << reports_[0].toStdString();
    EXPECT_TRUE(frame_->applyButton()->isEnabled()) << "the changes are still unapplied";

    QTest::mouseClick(frame_->okButton(), Qt::LeftButton);
    EXPECT_EQ(reports_.size(), 2);
    EXPECT_TRUE(frame_->isVisible());
}

} // namespace
