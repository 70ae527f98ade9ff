#include "host/form_session.h"

#include "host/form_pictures.h"
#include "host/hresult_text.h"
#include "host/property_bag.h"

#include "tenbrace/late_bound.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace host {

using namespace tenbrace;

HRESULT ControlSite::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IControlSite)
        return E_NOINTERFACE;
    *out = static_cast<IControlSite*>(this);
    AddRef();
    return S_OK;
}

std::uint32_t ControlSite::Release()
{
    const std::uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ControlSite::OnPropertyChanged(const char16_t* propertyName)
{
    if (!propertyName)
        return E_POINTER;
    changes_.append(QString::fromUtf16(propertyName));
    *modified_ = true;
    return S_OK;
}

HRESULT ControlSite::SetWidth(std::int32_t twips)
{
    if (!face_)
        return E_UNEXPECTED;
    if (twips < 0 || twips > kMaxTwips)
        return E_INVALIDARG;
    face_->setWidth(twips);
    return S_OK;
}

HRESULT ControlSite::SetHeight(std::int32_t twips)
{
    if (!face_)
        return E_UNEXPECTED;
    if (twips < 0 || twips > kMaxTwips)
        return E_INVALIDARG;
    face_->setHeight(twips);
    return S_OK;
}

FormSession::FormSession(FormControl form, ClassLoader& loader, SessionMode mode, double logicalDpi)
    : form_(std::move(form)), loader_(loader), mode_(mode), logicalDpi_(logicalDpi)
{}

FormSession::~FormSession()
{
    shutdown();
}

bool FormSession::start(QString* error)
{
    FormPictures pictures(formFolder_, &form_);
    pictures.setUserControlFiles(userControlFiles_);
    pictures.setCodePage(textCodePage_);
    view_ = std::make_unique<FormView>(form_, logicalDpi_, &pictures);
    objects_ = std::make_unique<HostObjects>(*view_);
    for (const FormControl* c : allControls(form_)) {
        if (c->kind == ControlKind::Anchorel && !startAnchorel(*c, error))
            return false;
    }
    return true;
}

bool FormSession::startAnchorel(const FormControl& block, QString* error)
{
    const QString progId = kindKeyword(ControlKind::Anchorel);
    auto fail = [&](const QString& what, HRESULT hr) {
        *error = QStringLiteral("%1: %2 (%3)").arg(block.name, what, hresultText(hr));
        return false;
    };

    AnchorelInstance instance;
    instance.name = block.name;
    instance.face = view_->find(block.name);
    QString why;
    instance.object = loader_.createByProgId(progId, &why);
    if (!instance.object) {
        *error = QStringLiteral("%1: %2").arg(block.name, why);
        return false;
    }
    instance.site = new ControlSite(instance.face, modified_);
    anchorels_.push_back(instance);

    const auto control = instance.object.as<IControl>(IID_IControl);
    if (!control)
        return fail(QStringLiteral("the object is not a control"), E_NOINTERFACE);
    HRESULT hr = control->SetSite(instance.site);
    if (FAILED(hr))
        return fail(QStringLiteral("the control refused its site"), hr);

    const auto persist = instance.object.as<IPersistPropertyBag>(IID_IPersistPropertyBag);
    if (!persist)
        return fail(QStringLiteral("the control cannot load its properties"), E_NOINTERFACE);
    if (block.bag.isEmpty()) {
        hr = persist->InitNew();
    } else {
        auto bag = ComPtr<PropertyBag>::adopt(PropertyBag::create(block.bag));
        hr = persist->Load(bag.get());
    }
    if (FAILED(hr))
        return fail(QStringLiteral("loading the control's properties failed"), hr);

    control->OnExtentChanged(block.width, block.height);
    const std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
    auto* face = static_cast<QLabel*>(instance.face->widget());
    if (SUCCEEDED(control->GetPicture(PICTURE_FACE, &bytes, &size)) && bytes) {
        QPixmap picture;
        if (picture.loadFromData(bytes, size, "BMP"))
            face->setPixmap(picture);
    }
    // At run time the control only lays out others; its face would cover the form.
    face->setVisible(mode_ == SessionMode::Design);

    if (mode_ == SessionMode::Run) {
        IDispatch* container = containerObject(block.name);
        const auto dispatch = instance.object.as<IDispatch>(IID_IDispatch);
        if (!dispatch)
            return fail(QStringLiteral("the control has no late-bound interface"), E_NOINTERFACE);
        hr = putProperty(dispatch.get(), u"BoundContainer", *Variant::dispatchRef(&container).get(),
                         DISPATCH_PROPERTYPUTREF);
        if (FAILED(hr))
            return fail(QStringLiteral("binding it to its container failed"), hr);
    }
    return true;
}

const AnchorelInstance* FormSession::anchorel(QStringView name) const
{
    for (const AnchorelInstance& a : anchorels_) {
        if (nameKey(a.name) == nameKey(name))
            return &a;
    }
    return nullptr;
}

namespace {

const FormControl* findAnchorelBlock(const FormControl& c, QStringView name)
{
    for (const FormControl* child : allControls(c)) {
        if (child->kind == ControlKind::Anchorel && nameKey(child->name) == nameKey(name))
            return child;
    }
    return nullptr;
}

// BindTo may name the form itself, which is the container it stands for when empty.
bool bindsTheForm(const FormControl& form, const FormControl& block)
{
    return block.bindTo.isEmpty() || nameKey(block.bindTo) == nameKey(form.name);
}

} // namespace

const FormControl* FormSession::containerOf(QStringView anchorelName) const
{
    const FormControl* block = findAnchorelBlock(form_, anchorelName);
    if (!block)
        return nullptr;
    if (bindsTheForm(form_, *block))
        return &form_;
    for (const FormControl* c : allControls(form_)) {
        if (c->kind == ControlKind::PictureBox && nameKey(c->name) == nameKey(block->bindTo))
            return c;
    }
    return nullptr;
}

tenbrace::IDispatch* FormSession::containerObject(QStringView anchorelName) const
{
    const FormControl* block = findAnchorelBlock(form_, anchorelName);
    if (!block || !objects_)
        return nullptr;
    return bindsTheForm(form_, *block) ? objects_->form() : objects_->control(block->bindTo);
}

bool FormSession::modified() const
{
    return *modified_;
}

namespace {

FormControl* findBlock(FormControl& c, const QString& name)
{
    for (FormControl& child : c.children) {
        if (child.name == name)
            return &child;
        if (FormControl* found = findBlock(child, name))
            return found;
    }
    return nullptr;
}

// A control leaves out of its bag every property equal to its default. An entry of the file
// that the save left out but whose value the control still holds only repeated that default:
// it stays, so that a save changes no line whose value did not change.
QList<BagEntry> keepDefaultsAsWritten(const ComPtr<IUnknown>& object, const QList<BagEntry>& file,
                                      QList<BagEntry> saved)
{
    const auto dispatch = object.as<IDispatch>(IID_IDispatch);
    if (!dispatch)
        return saved;
    for (const BagEntry& e : file) {
        const bool kept = std::any_of(saved.begin(), saved.end(), [&](const BagEntry& s) {
            return nameKey(s.name) == nameKey(e.name);
        });
        if (kept)
            continue;
        Variant value;
        const std::u16string name = e.name.toStdU16String();
        if (FAILED(getProperty(dispatch.get(), name, value.get())))
            continue;
        const VARIANT& v = *value.get();
        const auto* text = std::get_if<QString>(&e.value);
        const auto* number = std::get_if<qint32>(&e.value);
        if ((v.vt == VT_BSTR && text && *text == QStringView(bstrView(v.bstrVal))) ||
            (v.vt == VT_I4 && number && *number == v.lVal))
            saved.append(e);
    }
    return saved;
}

} // namespace

std::optional<FormControl> FormSession::savedForm(QString* error) const
{
    FormControl form = form_;
    for (const AnchorelInstance& a : anchorels_) {
        // A control nobody changed keeps the entries its file gives, also those that only
        // repeat a default and that its own save would leave out.
        if (a.site->changes().isEmpty())
            continue;
        const auto persist = a.object.as<IPersistPropertyBag>(IID_IPersistPropertyBag);
        FormControl* block = findBlock(form, a.name);
        if (!persist || !block) {
            *error = QStringLiteral("%1: the control cannot save its properties").arg(a.name);
            return std::nullopt;
        }
        auto bag = ComPtr<PropertyBag>::adopt(PropertyBag::create());
        const HRESULT hr = persist->Save(bag.get());
        if (FAILED(hr)) {
            *error = QStringLiteral("%1: saving the control's properties failed (%2)")
                         .arg(a.name, hresultText(hr));
            return std::nullopt;
        }
        block->bag = keepDefaultsAsWritten(a.object, block->bag, bag->entries());
    }
    return form;
}

void FormSession::shutdown()
{
    for (AnchorelInstance& a : anchorels_) {
        // Unbinding ends the control's subscription and drops its references to the form.
        if (mode_ == SessionMode::Run) {
            if (const auto dispatch = a.object.as<IDispatch>(IID_IDispatch)) {
                IDispatch* none = nullptr;
                putProperty(dispatch.get(), u"BoundContainer", *Variant::dispatchRef(&none).get(),
                            DISPATCH_PROPERTYPUTREF);
            }
        }
        if (const auto control = a.object.as<IControl>(IID_IControl))
            control->SetSite(nullptr);
        a.object.reset();
        a.site->detach();
        a.site->Release();
    }
    anchorels_.clear();
    objects_.reset();
    view_.reset();
}

} // namespace host
