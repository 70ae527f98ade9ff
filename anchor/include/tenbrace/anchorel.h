// `_Anchorel`, the control's dual interface: the dispatch members plus direct slots in this
// order. Hosts may call either way; late binding through IDispatch::Invoke with the DISPID_
// values of tenbrace_ids.h reaches the same code.
#pragma once

#include "tenbrace/tenbrace_ids.h"

namespace tenbrace {

struct _Anchorel : IDispatch {
    // Gets hand out a new copy of the stored string (the caller frees it); null out: E_POINTER.
    // Lets take a BSTR (null means "") and store it unchanged, then tell the control's site that
    // the property changed, with the property's own name; a failure of that notification is
    // returned, and the value stays stored.
    virtual HRESULT get_BoundControls(BSTR* value) = 0;
    virtual HRESULT put_BoundControls(BSTR value) = 0;
    virtual HRESULT get_BoundTop(BSTR* value) = 0;
    virtual HRESULT put_BoundTop(BSTR value) = 0;
    virtual HRESULT get_BoundBottom(BSTR* value) = 0;
    virtual HRESULT put_BoundBottom(BSTR value) = 0;
    virtual HRESULT get_BoundRight(BSTR* value) = 0;
    virtual HRESULT put_BoundRight(BSTR value) = 0;
    virtual HRESULT get_BoundLeft(BSTR* value) = 0;
    virtual HRESULT put_BoundLeft(BSTR value) = 0;
    // Hands over the container (a form or a picture box; null or any other object stops the
    // layout) and captures its bound controls' geometry. *obj is the caller's reference,
    // borrowed. Only failures before the capture are returned (e.g. an unreadable `Parent`).
    virtual HRESULT putref_BoundContainer(IDispatch** obj) = 0;
};

} // namespace tenbrace
