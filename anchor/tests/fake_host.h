// Stand-ins for a host's late-bound objects: forms, picture boxes, other containers, their
// controls and the `Controls` collection, with resize subscriptions and a log of every put.
#pragma once

#include "tenbrace/dispatch.h"
#include "tenbrace/host_objects.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fake {

using namespace tenbrace;

enum class Kind { Control, Form, PictureBox, Frame, Collection };

class HostObject final : public IDispatch, public IHostForm, public IHostPictureBox {
public:
    explicit HostObject(Kind kind) : m_kind(kind) {}
    static ComPtr<HostObject> make(Kind kind)
    {
        return ComPtr<HostObject>::adopt(new HostObject(kind));
    }

    // Geometry in twips, and a container's ScaleMode, ScaleWidth and ScaleHeight when set.
    std::map<std::u16string, double> numbers;
    // Members whose get fails (e.g. u"Parent", u"Width").
    std::set<std::u16string> failingGets;
    // Every successful put: member and the variant type it came with.
    std::vector<std::pair<std::u16string, std::uint16_t>> puts;
    // Run inside every get, before the value is returned, and after every successful put:
    // what a host may do from within a call, such as re-entering the caller.
    std::function<void(const std::u16string& member, bool put)> onCall;

    void setGeometry(double left, double top, double width, double height);
    double number(const std::u16string& name) const { return numbers.at(name); }
    // A form's control (also registered in the form's `Controls`).
    ComPtr<HostObject> addControl(const std::u16string& name, double left, double top, double width,
                                  double height);
    void addExisting(const std::u16string& name, HostObject* control);
    void removeControl(const std::u16string& name);
    // A picture box's form; held without a reference so that a form and its picture boxes do
    // not keep each other alive.
    void setParent(HostObject* parent) { m_parent = parent; }
    // Changes the size and tells every subscriber, as a real container does.
    void resize(double width, double height);
    std::size_t sinkCount() const { return m_sinks.size(); }

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override { return ++m_refs; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    HRESULT GetTypeInfo(std::uint32_t, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(const char16_t* const* names, std::uint32_t count, DISPID* ids) override;
    HRESULT Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result) override;
    HRESULT Advise(IResizeSink* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;

private:
    ~HostObject();

    Kind m_kind;
    std::uint32_t m_refs = 1;
    HostObject* m_parent = nullptr;
    ComPtr<HostObject> m_controls;                        // a form's collection
    std::map<std::u16string, ComPtr<HostObject>> m_items; // a collection's controls
    std::map<std::uint32_t, ComPtr<IResizeSink>> m_sinks;
    std::uint32_t m_nextCookie = 1;
};

} // namespace fake
