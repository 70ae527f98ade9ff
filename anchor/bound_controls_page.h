// BoundControls: the property page that edits an Anchorel's bound controls and their anchor
// edges. This is its logic; the page's widgets are reached through PageControls and the
// selected control late-bound through IDispatch, so the logic needs no window.
#pragma once

#include "page_controls.h"

#include "tenbrace/design_page.h"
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
    void setSite(IPropertyPageSite* site);
    // The selected controls; only the first is read and written.
    void setSelection(std::vector<ComPtr<IDispatch>> selection);

    // Selection load: the entries of the first selected control replace the page's entries.
    void selectionLoad();
    // Writes the five properties of the first selected control, always all five, in the order
    // BoundControls, BoundTop, BoundBottom, BoundLeft, BoundRight, even when one fails; the
    // first failure is returned. With no selected control nothing is written.
    // Beside a form (the frame's site offers IDesignPageSite) an entry that names no control
    // the form lets the selected control bind is refused: nothing is written, its line is
    // selected and applyRefusal() says why.
    HRESULT apply();
    const QString& applyRefusal() const { return m_refusal; }

    // A control picked on the form: the selected entry takes its name when it names no
    // control of the form yet, else the entry of that name is selected, else it is added.
    void pickControl(const QString& name);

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
    // A new entry, empty and not anchored, on a new last line that is selected.
    void appendEntry();
    void setChanged();
    void updateRemoveEnabled();
    bool validEntry(int index) const;
    bool bindable(const QString& name) const;
    void entriesChanged();

    PageControls& m_controls;
    ComPtr<IPropertyPageSite> m_site;
    ComPtr<IDesignPageSite> m_designSite;
    QString m_refusal;
    std::vector<ComPtr<IDispatch>> m_selection;
    std::vector<QString> m_Names;
    std::vector<bool> m_TopFlags;
    std::vector<bool> m_BottomFlags;
    std::vector<bool> m_LeftFlags;
    std::vector<bool> m_RightFlags;
    std::int16_t m_EditIndex = -1;
};

} // namespace tenbrace
