#pragma once

#include "tenbrace/dispatch.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

// The base of the host's late-bound objects: reference counting and an IDispatch whose
// members are found by name (ASCII case ignored) in a table the subclass gives.
namespace host {

// The members of a late-bound class; member i has dispatch id i + 1. Late-bound callers ask
// for a member by name on every call (a layout pass several times per control), so the names
// are folded to lower case once, here, and a lookup compares the name, as it reads it, only
// with the members that start with its first letter.
class MemberTable {
public:
    MemberTable(std::initializer_list<const char16_t*> names);

    std::size_t size() const { return folded_.size(); }
    // The index of the 0-terminated `name`, ASCII case ignored; -1 when no member has it.
    int find(const char16_t* name) const;

private:
    static constexpr std::size_t kChains = 32;
    static std::size_t chainOf(char16_t foldedFirst) { return foldedFirst % kChains; }

    std::vector<std::u16string> folded_;
    // Chains of members by their first character: the first member of each chain (-1 for
    // none), then for each member the next one of its chain.
    std::array<int, kChains> firstOfChain_;
    std::vector<int> nextOfChain_;
};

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
    // `members` outlives the object (subclasses keep theirs in a static).
    explicit LateBoundObject(const MemberTable& members) : members_(members) {}
    virtual ~LateBoundObject() = default;

    // Runs member `index` of the table. `value` is the new value of a put (else null),
    // `argument` the one argument of an indexed get (else null).
    virtual tenbrace::HRESULT invokeMember(int index, std::uint16_t flags,
                                           const tenbrace::VARIANT* value,
                                           const tenbrace::VARIANT* argument,
                                           tenbrace::VARIANT* result) = 0;
    // Another interface of this object (not AddRef'ed), or nullptr.
    virtual tenbrace::IUnknown* otherInterface(const tenbrace::IID&) { return nullptr; }

private:
    const MemberTable& members_;
    std::uint32_t refs_ = 1;
};

// Helpers for members.
tenbrace::HRESULT returnNumber(tenbrace::VARIANT* result, std::int32_t value);
tenbrace::HRESULT returnReal(tenbrace::VARIANT* result, double value);
tenbrace::HRESULT returnObject(tenbrace::VARIANT* result, tenbrace::IDispatch* object);
// A whole number of twips from a number variant (fractions rounded); nullopt otherwise.
std::optional<std::int32_t> twipsArgument(const tenbrace::VARIANT& value);

} // namespace host
