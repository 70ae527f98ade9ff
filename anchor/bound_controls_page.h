// BoundControls: the property page that edits an Anchorel's bound controls and their anchor
// edges. This is its logic; the page's widgets are reached through PageControls and the
// selected control late-bound through IDispatch, so the logic needs no window.
#pragma once

#include "page_controls.h"

#include "tenbrace/dispatch.h"
#include "tenbrace/property_page.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tenbrace {

class BoundControlsPage {
public:
    explicit BoundControlsPage(PageControls& controls);

    // The frame's site, told when the page holds unapplied changes (may be null).
    void setSite(IPropertyPageSite* site) { m_site = site; }
    // The selected controls; only the first is read and written.
    void setSelection(std::vector<ComPtr<IDispatch>> selection);

    // Selection load: the entries of the first selected control replace the page's entries.
    void selectionLoad();
    // Writes the five properties of the first selected control, always all five, in the order
    // BoundControls, BoundTop, BoundBottom, BoundLeft, BoundRight, even when one fails; the
    // first failure is returned. With no selected control nothing is written.
    HRESULT apply();

    // Handlers of the page's own controls.
    void addClicked();
    void removeClicked();
    void lineSelected();
    void checkClicked(AnchorEdge edge);
    void nameFocusIn();
    void nameKeyDown(int keyCode); // 13 is Enter
    void nameFocusOut();

    const std::vector<QString>& names() const { return m_Names; }
    const std::vector<bool>& flags(AnchorEdge edge) const;
    std::int16_t editIndex() const { return m_EditIndex; }

private:
    std::vector<bool>& flagsOf(AnchorEdge edge);
    QString readProperty(const char16_t* name) const;
    void selectLine(int index);
    void setChanged();
    void updateRemoveEnabled();
    bool validEntry(int index) const;

    PageControls& m_controls;
    ComPtr<IPropertyPageSite> m_site;
    std::vector<ComPtr<IDispatch>> m_selection;
    std::vector<QString> m_Names;
    std::vector<bool> m_TopFlags;
    std::vector<bool> m_BottomFlags;
    std::vector<bool> m_LeftFlags;
    std::vector<bool> m_RightFlags;
    std::int16_t m_EditIndex = -1;
};

} // namespace tenbrace
