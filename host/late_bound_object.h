#pragma once

#include "tenbrace/dispatch.h"

#include <span>

// The base of the host's late-bound objects: reference counting and an IDispatch whose
// members are found by name (ASCII case ignored) in a table the subclass gives.
namespace host {

class LateBoundObject : public tenbrace::IDispatch {
public:
    tenbrace::HRESULT QueryInterface(const tenbrace::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;

    tenbrace::HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    tenbrace::HRESULT GetTypeInfo(std::uint32_t index, tenbrace::ITypeInfo** out) override;
    tenbrace::HRESULT GetIDsOfNames(const char16_t* const* names, std::uint32_t count,
                                    tenbrace::DISPID* ids) override;
    tenbrace::HRESULT Invoke(tenbrace::DISPID id, std::uint16_t flags, tenbrace::DISPPARAMS* params,
                             tenbrace::VARIANT* result) override;

protected:
    LateBoundObject() = default;
    virtual ~LateBoundObject() = default;

    // Member names; member i has dispatch id i + 1.
    virtual std::span<const char16_t* const> memberNames() const = 0;
    // Runs member `index` of memberNames(). `value` is the new value of a put (else null),
    // `argument` the one argument of an indexed get (else null).
    virtual tenbrace::HRESULT invokeMember(int index, std::uint16_t flags,
                                           const tenbrace::VARIANT* value,
                                           const tenbrace::VARIANT* argument,
                                           tenbrace::VARIANT* result) = 0;
    // Another interface of this object (not AddRef'ed), or nullptr.
    virtual tenbrace::IUnknown* otherInterface(const tenbrace::IID&) { return nullptr; }

private:
    std::uint32_t refs_ = 1;
};

// Helpers for members.
tenbrace::HRESULT returnNumber(tenbrace::VARIANT* result, std::int32_t value);
tenbrace::HRESULT returnObject(tenbrace::VARIANT* result, tenbrace::IDispatch* object);
// A whole number of twips from a number variant (fractions rounded); nullopt otherwise.
std::optional<std::int32_t> twipsArgument(const tenbrace::VARIANT& value);

} // namespace host
