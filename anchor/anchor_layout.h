// Keeps an Anchorel's bound controls at their distances from the right and bottom edges of the
// container: capture when the container is handed over, one pass per resize of the container.
// Every host call is late-bound and looked up afresh at every step; a step that fails is
// skipped silently and the walk goes on.
#pragma once

#include "anchor_properties.h"

#include "tenbrace/dispatch.h"
#include "tenbrace/host_objects.h"

#include <cstdint>
#include <vector>

namespace tenbrace {

class ResizeForwarder;

class AnchorLayout {
public:
    // `properties` belong to the control and are read afresh by every capture and pass.
    // `owner` is the control that holds this layout: a pass keeps it alive while it runs.
    AnchorLayout(const AnchorProperties& properties, IUnknown& owner);
    ~AnchorLayout();
    AnchorLayout(const AnchorLayout&) = delete;
    AnchorLayout& operator=(const AnchorLayout&) = delete;

    // BoundContainer: drops the subscriptions, then accepts a form or a picture box (anything
    // else, or null, leaves the layout unbound) and captures. Returns only failures before the
    // capture begins: a subscription that fails or a picture box whose `Parent` cannot be read.
    HRESULT setContainer(IDispatch* container);

    // ArrangeBoundControls: runs on every resize of the subscribed container.
    void arrange();

    bool bound() const { return m_FRM.notify || m_PBX.notify; }
    const std::vector<std::int16_t>& startTop() const { return m_StartTop; }
    const std::vector<std::int16_t>& startLeft() const { return m_StartLeft; }
    const std::vector<std::int16_t>& bottomGap() const { return m_BottomGap; }
    const std::vector<std::int16_t>& rightGap() const { return m_RightGap; }

private:
    struct Subscription {
        ComPtr<IResizeNotify> notify;
        std::uint32_t cookie = 0;
    };

    void unsubscribe(Subscription& subscription);
    HRESULT subscribe(Subscription& subscription, IResizeNotify* notify);
    void capture();
    // The value `member` of the control named `name` (a string variant), looked up anew.
    std::optional<double> controlValue(const VARIANT& name, const char16_t* member) const;
    bool putControlValue(const VARIANT& name, const char16_t* member, const VARIANT& value) const;
    std::optional<double> containerValue(const char16_t* member) const;
    // The members that give the container's size in the units of its controls' geometry.
    struct ExtentMembers {
        const char16_t* width;
        const char16_t* height;
    };
    ExtentMembers extentMembers() const;
    // One axis of one entry; `horizontal` picks Right/Left/Width or Bottom/Top/Height.
    void arrangeAxis(const VARIANT& name, int n, bool horizontal, const ExtentMembers& container);

    const AnchorProperties& m_properties;
    ComPtr<ResizeForwarder> m_sink;
    Subscription m_FRM;
    Subscription m_PBX;
    ComPtr<IDispatch> m_Container;
    ComPtr<IDispatch> m_ControlsOwner;
    std::vector<std::int16_t> m_StartTop;
    std::vector<std::int16_t> m_StartLeft;
    std::vector<std::int16_t> m_BottomGap;
    std::vector<std::int16_t> m_RightGap;
};

} // namespace tenbrace
