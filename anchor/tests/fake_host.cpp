/*
 * Plays the host's objects for the layout tests: one class acts as control, form, picture box,
 * frame or collection, according to its kind. Callers look a member up by name, then Invoke gets
 * or puts it; numeric members live in the numbers map, and object members lead to the parent, the
 * collection or one of its items. A resize stores the new size and then calls the subscribed
 * sinks, which is what starts a layout pass.
 */
#include "fake_host.h"

namespace fake {

namespace {

// A member's dispatch id is its position here plus 1, so Left is 1 and ScaleHeight is 10.
// Reordering the list also means changing numeric, which tests ranges of ids.
const std::u16string kMembers[] = {u"Left",       u"Top",        u"Width", u"Height",
                                   u"Parent",     u"Controls",   u"Item",  u"ScaleMode",
                                   u"ScaleWidth", u"ScaleHeight"};

// Ids 5 to 7 (Parent, Controls, Item) return objects and cannot be put; the others are numbers.
bool numeric(DISPID id)
{
    return (id >= 1 && id <= 4) || id >= 8;
}

} // namespace

HostObject::~HostObject() = default;

// Writes the numbers directly: no sink is called and nothing is logged in puts.
void HostObject::setGeometry(double left, double top, double width, double height)
{
    numbers[u"Left"] = left;
    numbers[u"Top"] = top;
    numbers[u"Width"] = width;
    numbers[u"Height"] = height;
}

ComPtr<HostObject> HostObject::addControl(const std::u16string& name, double left, double top,
                                          double width, double height)
{
    ComPtr<HostObject> control = make(Kind::Control);
    control->setGeometry(left, top, width, height);
    addExisting(name, control.get());
    return control;
}

void HostObject::addExisting(const std::u16string& name, HostObject* control)
{
    // The collection is created on first use; adding a name that exists replaces its control.
    if (!m_controls)
        m_controls = make(Kind::Collection);
    m_controls->m_items[name] = control;
}

void HostObject::removeControl(const std::u16string& name)
{
    if (m_controls)
        m_controls->m_items.erase(name);
}

void HostObject::resize(double width, double height)
{
    // Both numbers are stored before any sink runs, because a sink reads them back during its
    // call.
    numbers[u"Width"] = width;
    numbers[u"Height"] = height;
    const auto sinks = m_sinks; // a sink may unadvise while it is told
    for (const auto& [cookie, sink] : sinks)
        sink->OnResize();
}

HRESULT HostObject::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Each interface is a different base of the object, so the casts pick the right pointer. A
    // frame answers to neither container interface, which is how the control can tell it apart.
    if (iid == IID_IUnknown || iid == IID_IDispatch)
        *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IHostForm && m_kind == Kind::Form)
        *out = static_cast<IHostForm*>(this);
    else if (iid == IID_IHostPictureBox && m_kind == Kind::PictureBox)
        *out = static_cast<IHostPictureBox*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT HostObject::GetTypeInfoCount(std::uint32_t* count)
{
    *count = 0;
    return S_OK;
}

HRESULT HostObject::GetTypeInfo(std::uint32_t, ITypeInfo** out)
{
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT HostObject::GetIDsOfNames(const char16_t* const* names, std::uint32_t, DISPID* ids)
{
    for (std::size_t i = 0; i < std::size(kMembers); ++i) {
        // The comparison is case-sensitive, and only the first name is resolved.
        if (kMembers[i] == names[0]) {
            ids[0] = static_cast<DISPID>(i + 1);
            return S_OK;
        }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT HostObject::Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result)
{
    if (id < 1 || id > static_cast<DISPID>(std::size(kMembers)))
        return DISP_E_MEMBERNOTFOUND;
    const std::u16string& member = kMembers[id - 1];
    if (flags & DISPATCH_PROPERTYPUT) {
        if (!numeric(id) || params->argCount != 1)
            return DISP_E_MEMBERNOTFOUND;
        const std::optional<double> value = variantNumber(params->args[0]);
        if (!value)
            return DISP_E_TYPEMISMATCH;
        numbers[member] = *value;
        // Keeps the variant type as the caller sent it, since the stored number no longer shows
        // it.
        puts.emplace_back(member, params->args[0].vt);
        if (onCall)
            onCall(member, true);
        return S_OK;
    }
    if (failingGets.count(member))
        return E_FAIL;
    // Runs before the value is looked up, so a change made by the callback is already visible in
    // the result.
    if (onCall)
        onCall(member, false);
    if (numeric(id)) {
        const auto it = numbers.find(member);
        // A number that was never set acts like a member the object lacks, such as ScaleMode on a
        // plain form.
        if (it == numbers.end())
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_R8;
        result->dblVal = it->second;
        return S_OK;
    }
    IDispatch* object = nullptr;
    if (member == u"Parent" && m_kind == Kind::PictureBox) {
        object = m_parent;
    } else if (member == u"Controls" && m_kind == Kind::Form) {
        if (!m_controls)
            m_controls = make(Kind::Collection);
        object = m_controls.get();
    } else if (member == u"Item" && m_kind == Kind::Collection) {
        if (params->argCount != 1 || params->args[0].vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        const auto it = m_items.find(std::u16string(bstrView(params->args[0].bstrVal)));
        if (it == m_items.end())
            return DISP_E_MEMBERNOTFOUND;
        object = it->second.get();
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!object)
        return E_FAIL;
    // The result carries its own reference, which the caller releases.
    object->AddRef();
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    return S_OK;
}

HRESULT HostObject::Advise(IResizeSink* sink, std::uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = m_nextCookie++;
    m_sinks[*cookie] = sink;
    return S_OK;
}

HRESULT HostObject::Unadvise(std::uint32_t cookie)
{
    // An unknown cookie, or one already removed, is an error.
    return m_sinks.erase(cookie) ? S_OK : E_INVALIDARG;
}

} // namespace fake
