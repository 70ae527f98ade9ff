/*
 * Implements the property bag over a list of named entries, each holding text or a 32-bit number.
 * Write() turns a variant into such an entry through storable(), and Read() turns it back through
 * toVariant(), guided by the type of the caller's default. Values equal to their default are not
 * kept, so Read() falls back to the default for a name it does not find.
 */
#include "host/property_bag.h"

namespace host {

using namespace tenbrace;

namespace {

QString fromUtf16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The value a variant would be stored as, or nullopt for a type the file cannot hold.
std::optional<BagValue> storable(const VARIANT& v)
{
    switch (v.vt) {
    case VT_BSTR: {
        const std::u16string_view text = bstrView(v.bstrVal);
        return BagValue(
            QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
    }
    case VT_I2:
        return BagValue(qint32(v.iVal));
    case VT_I4:
        return BagValue(qint32(v.lVal));
    default:
        return std::nullopt;
    }
}

bool sameAsDefault(const VARIANT& value, const VARIANT& defaultValue)
{
    // storable() widens VT_I2 and VT_I4 to the same qint32, so without this test a VT_I2 5 would
    // equal a VT_I4 5.
    if (value.vt != defaultValue.vt)
        return false;
    const auto a = storable(value);
    const auto b = storable(defaultValue);
    return a && b && *a == *b;
}

// Sets out without freeing what it held, so Read() clears it first. On a mismatch out is left
// untouched.
HRESULT toVariant(const BagValue& stored, const VARIANT& defaultValue, VARIANT* out)
{
    const QString* text = std::get_if<QString>(&stored);
    const bool wantsNumber = defaultValue.vt == VT_I2 || defaultValue.vt == VT_I4;
    if (text && wantsNumber) {
        bool ok = false;
        const int n = text->toInt(&ok);
        // With a VT_I2 default "40000" is refused rather than wrapped to -25536; with a VT_I4
        // default it is accepted.
        if (!ok || (defaultValue.vt == VT_I2 && (n < -32768 || n > 32767)))
            return DISP_E_TYPEMISMATCH;
        out->vt = defaultValue.vt;
        if (defaultValue.vt == VT_I2)
            out->iVal = std::int16_t(n);
        else
            out->lVal = n;
        return S_OK;
    }
    if (text || defaultValue.vt == VT_BSTR) {
        const QString s = text ? *text : QString::number(std::get<qint32>(stored));
        out->vt = VT_BSTR;
        out->bstrVal = SysAllocString(s.toStdU16String());
        return S_OK;
    }
    out->vt = VT_I4;
    out->lVal = std::get<qint32>(stored);
    return S_OK;
}

} // namespace

PropertyBag* PropertyBag::create(QList<BagEntry> entries)
{
    return new PropertyBag(std::move(entries));
}

HRESULT PropertyBag::QueryInterface(const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IPropertyBag)
        return E_NOINTERFACE;
    *out = static_cast<IPropertyBag*>(this);
    AddRef();
    return S_OK;
}

std::uint32_t PropertyBag::Release()
{
    // The count is copied because refs_ is gone once the object deletes itself.
    const std::uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

qsizetype PropertyBag::indexOf(const QString& name) const
{
    const QString key = nameKey(name);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (nameKey(entries_[i].name) == key)
            return i;
    }
    return -1;
}

HRESULT PropertyBag::Read(const char16_t* name, const VARIANT* defaultValue, VARIANT* value)
{
    if (!name || !defaultValue || !value)
        return E_POINTER;
    // value must already be an initialised variant, and not the same one as defaultValue, which
    // would be cleared before it is copied.
    VariantClear(value);
    const qsizetype i = indexOf(fromUtf16(name));
    if (i < 0)
        return VariantCopy(value, defaultValue);
    return toVariant(entries_[i].value, *defaultValue, value);
}

HRESULT PropertyBag::Write(const char16_t* name, const VARIANT* value, const VARIANT* defaultValue)
{
    if (!name || !value || !defaultValue)
        return E_POINTER;
    const auto stored = storable(*value);
    if (!stored)
        return DISP_E_TYPEMISMATCH;
    const QString key = fromUtf16(name);
    const qsizetype i = indexOf(key);
    // With a default of 5 and a stored 7, writing 5 removes the entry. An unsupported type has
    // returned earlier and leaves the old entry alone.
    if (sameAsDefault(*value, *defaultValue)) {
        if (i >= 0)
            entries_.removeAt(i);
        return S_OK;
    }
    // An existing entry keeps its place and the spelling of its name.
    if (i >= 0)
        entries_[i].value = *stored;
    else
        entries_.append({key, *stored});
    return S_OK;
}

} // namespace host
