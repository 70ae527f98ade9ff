#include "host/property_frame.h"

#include "host/hresult_text.h"
#include "host/twips.h"

#include "tenbrace/control_site.h"
#include "tenbrace/design_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace host {

using namespace tenbrace;

// The page's view of the frame. It outlives the frame when the page keeps it; by then it
// no longer reaches the dialog.
class PropertyFrame::Site final : public IPropertyPageSite, public IDesignPageSite {
public:
    explicit Site(PropertyFrame* frame) : frame_(frame) {}

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IPropertyPageSite)
            *out = static_cast<IPropertyPageSite*>(this);
        else if (iid == IID_IDesignPageSite && frame_ && frame_->hooks_.isBindable)
            *out = static_cast<IDesignPageSite*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT SetChanged(std::int32_t changed) override
    {
        if (!frame_)
            return E_UNEXPECTED;
        frame_->apply_->setEnabled(changed != 0);
        return S_OK;
    }
    HRESULT IsBindable(const char16_t* name, std::int32_t* bindable) override
    {
        if (!name || !bindable)
            return E_POINTER;
        if (!frame_ || !frame_->hooks_.isBindable)
            return E_UNEXPECTED;
        *bindable = frame_->hooks_.isBindable(QString::fromUtf16(name)) ? 1 : 0;
        return S_OK;
    }
    HRESULT EntriesChanged(const char16_t* boundControls, const char16_t* top,
                           const char16_t* bottom, const char16_t* left,
                           const char16_t* right) override
    {
        if (!boundControls || !top || !bottom || !left || !right)
            return E_POINTER;
        if (!frame_)
            return E_UNEXPECTED;
        if (frame_->hooks_.entriesChanged)
            frame_->hooks_.entriesChanged({QString::fromUtf16(boundControls),
                                           QString::fromUtf16(top), QString::fromUtf16(bottom),
                                           QString::fromUtf16(left), QString::fromUtf16(right)});
        return S_OK;
    }
    void detach() { frame_ = nullptr; }

private:
    ~Site() = default;
    std::uint32_t refs_ = 1;
    PropertyFrame* frame_;
};

PropertyFrame::PropertyFrame(QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), notices_(new QVBoxLayout), refusal_(new QLabel),
      pageArea_(new QWidget), ok_(new QPushButton(QStringLiteral("OK"))),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      apply_(new QPushButton(QStringLiteral("Apply")))
{
    setWindowTitle(QStringLiteral("Property Pages"));
    tabs_->addTab(pageArea_, QString());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(notices_);
    refusal_->setObjectName(QStringLiteral("refusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #b00020"));
    refusal_->hide();
    layout->addWidget(refusal_);
    layout->addLayout(buttons);
    apply_->setEnabled(false);
    ok_->setDefault(true);

    connect(apply_, &QPushButton::clicked, this, &PropertyFrame::apply);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Renaming an entry does not mark the page changed, so OK applies in every case.
        if (apply())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    report_ = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
}

PropertyFrame::~PropertyFrame()
{
    closePage();
}

bool PropertyFrame::openPage(ClassLoader& loader, const CLSID& pageClsid,
                             const std::vector<ComPtr<IUnknown>>& objects, QString* error)
{
    closePage();
    QString why;
    const ComPtr<IUnknown> object = loader.createByClsid(pageClsid, &why);
    if (!object) {
        *error = why;
        return false;
    }
    page_ = object.as<IPropertyPage>(IID_IPropertyPage);
    if (!page_) {
        *error = QStringLiteral("The class %1 is not a property page.")
                     .arg(QString::fromStdString(formatGuid(pageClsid)));
        return false;
    }
    site_ = new Site(this);
    page_->SetPageSite(site_);

    PROPPAGEINFO info;
    if (SUCCEEDED(page_->GetPageInfo(&info))) {
        BString title;
        *title.put() = info.title;
        const std::u16string_view text = title.view();
        tabs_->setTabText(
            0, QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
        const Twips scale(logicalDpiX());
        pageArea_->setFixedSize(scale.toPixels(info.widthTwips), scale.toPixels(info.heightTwips));
    }
    HRESULT hr = page_->Activate(pageArea_);
    if (FAILED(hr)) {
        *error = QStringLiteral("The property page could not be shown (%1).").arg(hresultText(hr));
        closePage();
        return false;
    }
    active_ = true;
    std::vector<IUnknown*> raw;
    for (const auto& o : objects)
        raw.push_back(o.get());
    hr = page_->SetObjects(std::uint32_t(raw.size()), raw.data());
    if (FAILED(hr)) {
        *error =
            QStringLiteral("The property page refused the selection (%1).").arg(hresultText(hr));
        closePage();
        return false;
    }
    return true;
}

bool PropertyFrame::apply()
{
    if (!page_)
        return false;
    const HRESULT hr = page_->Apply();
    if (hr == E_NOTBINDABLE) {
        // The page's own words, beside it: the user corrects the entry and tries again.
        if (const auto design = page_.as<IDesignPage>(IID_IDesignPage)) {
            BString why;
            if (SUCCEEDED(design->GetApplyRefusal(why.put()))) {
                const std::u16string_view text = why.view();
                refusal_->setText(
                    QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
                refusal_->show();
                return false;
            }
        }
    }
    if (FAILED(hr)) {
        // The frame stays open with the page's changes, so that the user can retry or cancel.
        if (report_)
            report_(QStringLiteral("The changes could not be applied to the selected control (%1). "
                                   "They are still on the page.")
                        .arg(hresultText(hr)));
        return false;
    }
    ++applied_;
    apply_->setEnabled(false);
    refusal_->hide();
    return true;
}

bool PropertyFrame::pickControl(const QString& name)
{
    const auto design = page_ ? page_.as<IDesignPage>(IID_IDesignPage) : ComPtr<IDesignPage>();
    if (!design)
        return false;
    const std::u16string text = name.toStdU16String();
    return SUCCEEDED(design->PickControl(text.c_str()));
}

QCheckBox* PropertyFrame::addNotice(const QString& text, const QString& offer)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    notices_->addWidget(label);
    if (offer.isEmpty())
        return nullptr;
    auto* box = new QCheckBox(offer);
    notices_->addWidget(box);
    return box;
}

void PropertyFrame::closePage()
{
    if (page_) {
        if (active_)
            page_->Deactivate();
        active_ = false;
        page_->SetObjects(0, nullptr);
        page_->SetPageSite(nullptr);
        page_.reset();
    }
    if (site_) {
        site_->detach();
        site_->Release();
        site_ = nullptr;
    }
}

std::vector<CLSID> propertyPagesOf(IUnknown* control)
{
    ComPtr<ISpecifyPropertyPages> pages;
    if (!control || FAILED(control->QueryInterface(IID_ISpecifyPropertyPages, pages.putVoid())))
        return {};
    std::uint32_t count = 0;
    if (FAILED(pages->GetPages(nullptr, 0, &count)) || count == 0)
        return {};
    std::vector<CLSID> out(count);
    if (FAILED(pages->GetPages(out.data(), count, &count)))
        return {};
    out.resize(std::min<std::size_t>(count, out.size()));
    return out;
}

} // namespace host
