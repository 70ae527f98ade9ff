#pragma once

#include "host/form_file.h"

#include "tenbrace/control_site.h"

// The property bag a control reads its saved state from and writes it into: the entries of
// its block in the form file. Text and whole numbers are what the file can hold.
namespace host {

class PropertyBag final : public tenbrace::IPropertyBag {
public:
    // A new bag with one reference, holding the given entries.
    static PropertyBag* create(QList<BagEntry> entries = {});

    tenbrace::HRESULT QueryInterface(const tenbrace::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;

    // Reading a value stored as text for a number default converts it when it is a whole
    // number, and a stored number for a text default becomes its decimal text, as a hand-
    // edited file may hold either.
    tenbrace::HRESULT Read(const char16_t* name, const tenbrace::VARIANT* defaultValue,
                           tenbrace::VARIANT* value) override;
    // Text (VT_BSTR) and whole numbers (VT_I2, VT_I4) only; other types: DISP_E_TYPEMISMATCH.
    tenbrace::HRESULT Write(const char16_t* name, const tenbrace::VARIANT* value,
                            const tenbrace::VARIANT* defaultValue) override;

    const QList<BagEntry>& entries() const { return entries_; }

private:
    explicit PropertyBag(QList<BagEntry> entries) : entries_(std::move(entries)) {}
    ~PropertyBag() = default;
    qsizetype indexOf(const QString& name) const;

    std::uint32_t refs_ = 1;
    QList<BagEntry> entries_;
};

} // namespace host
