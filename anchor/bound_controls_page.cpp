#include "bound_controls_page.h"

#include "anchor_properties.h"

#include "tenbrace/late_bound.h"

namespace tenbrace {

namespace {

constexpr int kEnterKey = 13;

// Control names compare as the host's lookup compares them: ASCII letters in either case.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

QString flagText(const std::vector<bool>& flags)
{
    QString text;
    for (bool set : flags)
        text += set ? u'T' : u'F';
    return text;
}

} // namespace

BoundControlsPage::BoundControlsPage(PageControls& controls) : m_controls(controls) {}

void BoundControlsPage::setSite(IPropertyPageSite* site)
{
    m_site = site;
    m_designSite.reset();
    if (site)
        site->QueryInterface(IID_IDesignPageSite, m_designSite.putVoid());
}

void BoundControlsPage::setSelection(std::vector<ComPtr<IDispatch>> selection)
{
    m_selection = std::move(selection);
}

const std::vector<bool>& BoundControlsPage::flags(AnchorEdge edge) const
{
    return const_cast<BoundControlsPage*>(this)->flagsOf(edge);
}

std::vector<bool>& BoundControlsPage::flagsOf(AnchorEdge edge)
{
    switch (edge) {
    case AnchorEdge::Top:
        return m_TopFlags;
    case AnchorEdge::Bottom:
        return m_BottomFlags;
    case AnchorEdge::Left:
        return m_LeftFlags;
    case AnchorEdge::Right:
        break;
    }
    return m_RightFlags;
}

QString BoundControlsPage::readProperty(const char16_t* name) const
{
    if (m_selection.empty() || !m_selection.front())
        return QString();
    Variant value;
    if (FAILED(getProperty(m_selection.front().get(), name, value.put())))
        return QString();
    const std::optional<std::u16string> text = variantString(*value.get());
    return text ? QString::fromStdU16String(*text) : QString();
}

bool BoundControlsPage::validEntry(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_Names.size() &&
           index < m_controls.listCount();
}

void BoundControlsPage::setChanged()
{
    if (m_site)
        m_site->SetChanged(1);
}

bool BoundControlsPage::bindable(const QString& name) const
{
    if (!m_designSite)
        return true;
    std::int32_t yes = 0;
    const std::u16string text = name.toStdU16String();
    return SUCCEEDED(m_designSite->IsBindable(text.c_str(), &yes)) && yes != 0;
}

void BoundControlsPage::entriesChanged()
{
    if (!m_designSite)
        return;
    QString list;
    for (const QString& name : m_Names)
        list += name + u';';
    const std::u16string texts[] = {list.toStdU16String(), flagText(m_TopFlags).toStdU16String(),
                                    flagText(m_BottomFlags).toStdU16String(),
                                    flagText(m_LeftFlags).toStdU16String(),
                                    flagText(m_RightFlags).toStdU16String()};
    m_designSite->EntriesChanged(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                 texts[3].c_str(), texts[4].c_str());
}

void BoundControlsPage::updateRemoveEnabled()
{
    m_controls.setRemoveEnabled(m_controls.listCount() > 1);
}

void BoundControlsPage::selectLine(int index)
{
    m_controls.listSetSelectedIndex(index);
    lineSelected();
}

void BoundControlsPage::selectionLoad()
{
    m_controls.listClear();
    // The entries are always replaced, so that one control's entries never reach another on
    // Apply when the newly selected control has none.
    m_Names.clear();
    m_TopFlags.clear();
    m_BottomFlags.clear();
    m_LeftFlags.clear();
    m_RightFlags.clear();
    if (!m_selection.empty()) {
        const std::u16string list = readProperty(u"BoundControls").toStdU16String();
        forEachListEntry(list, [&](int n, std::u16string_view name) {
            m_Names.push_back(QString::fromStdU16String(std::u16string(name)));
            m_controls.listAddLine(m_Names.back());
            // Each flag string is read afresh for every entry, as the control holds it now.
            m_TopFlags.push_back(flagSet(readProperty(u"BoundTop").toStdU16String(), n));
            m_BottomFlags.push_back(flagSet(readProperty(u"BoundBottom").toStdU16String(), n));
            m_LeftFlags.push_back(flagSet(readProperty(u"BoundLeft").toStdU16String(), n));
            m_RightFlags.push_back(flagSet(readProperty(u"BoundRight").toStdU16String(), n));
        });
    }
    // An empty page also clears the name box and the check boxes left by an earlier selection.
    selectLine(m_controls.listCount() > 0 ? 0 : -1);
    updateRemoveEnabled();
    entriesChanged();
}

HRESULT BoundControlsPage::apply()
{
    if (m_selection.empty() || !m_selection.front())
        return S_OK;
    IDispatch* control = m_selection.front().get();
    m_refusal.clear();
    // An empty name is an entry that keeps the flags of later ones aligned and binds nothing;
    // only a name can be wrong.
    for (std::size_t k = 0; k < m_Names.size(); ++k) {
        if (m_Names[k].isEmpty() || bindable(m_Names[k]))
            continue;
        m_refusal = QStringLiteral("%1 is no control of the form that this Anchorel can bind: "
                                   "pick a control on the form, or rename or remove the line.")
                        .arg(m_Names[k]);
        if (static_cast<int>(k) < m_controls.listCount())
            selectLine(static_cast<int>(k));
        return E_NOTBINDABLE;
    }
    QString list;
    for (const QString& name : m_Names)
        list += name + u';';
    const std::pair<const char16_t*, QString> writes[] = {
        {u"BoundControls", list},
        {u"BoundTop", flagText(m_TopFlags)},
        {u"BoundBottom", flagText(m_BottomFlags)},
        {u"BoundLeft", flagText(m_LeftFlags)},
        {u"BoundRight", flagText(m_RightFlags)},
    };
    HRESULT first = S_OK;
    for (const auto& [name, value] : writes) {
        const Variant text{std::u16string_view(value.toStdU16String())};
        const HRESULT hr = putProperty(control, name, *text.get());
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
    }
    return first;
}

void BoundControlsPage::appendEntry()
{
    m_Names.emplace_back();
    m_TopFlags.push_back(false);
    m_BottomFlags.push_back(false);
    m_LeftFlags.push_back(false);
    m_RightFlags.push_back(false);
    m_controls.listAddLine(QString());
    selectLine(m_controls.listCount() - 1);
}

void BoundControlsPage::addClicked()
{
    appendEntry();
    m_controls.setNameText(QString());
    m_controls.focusName();
    nameFocusIn();
    setChanged();
    updateRemoveEnabled();
    entriesChanged();
}

void BoundControlsPage::removeClicked()
{
    const int i = m_controls.listSelectedIndex();
    if (!validEntry(i))
        return;
    m_controls.listRemoveLine(i);
    const auto at = static_cast<std::ptrdiff_t>(i);
    m_Names.erase(m_Names.begin() + at);
    m_TopFlags.erase(m_TopFlags.begin() + at);
    m_BottomFlags.erase(m_BottomFlags.begin() + at);
    m_LeftFlags.erase(m_LeftFlags.begin() + at);
    m_RightFlags.erase(m_RightFlags.begin() + at);
    setChanged();
    updateRemoveEnabled();
    selectLine(i == m_controls.listCount() ? i - 1 : i);
    entriesChanged();
}

void BoundControlsPage::lineSelected()
{
    const int i = m_controls.listSelectedIndex();
    if (!validEntry(i)) {
        for (AnchorEdge edge :
             {AnchorEdge::Top, AnchorEdge::Bottom, AnchorEdge::Left, AnchorEdge::Right})
            m_controls.setCheckValue(edge, 0);
        m_controls.setNameText(QString());
        return;
    }
    m_controls.setNameText(m_controls.listLineText(i));
    const auto k = static_cast<std::size_t>(i);
    m_controls.setCheckValue(AnchorEdge::Top, m_TopFlags[k] ? 1 : 0);
    m_controls.setCheckValue(AnchorEdge::Bottom, m_BottomFlags[k] ? 1 : 0);
    m_controls.setCheckValue(AnchorEdge::Left, m_LeftFlags[k] ? 1 : 0);
    m_controls.setCheckValue(AnchorEdge::Right, m_RightFlags[k] ? 1 : 0);
}

void BoundControlsPage::checkClicked(AnchorEdge edge)
{
    const int i = m_controls.listSelectedIndex();
    if (!validEntry(i))
        return;
    flagsOf(edge)[static_cast<std::size_t>(i)] = m_controls.checkValue(edge) == 1;
    setChanged();
    entriesChanged();
}

void BoundControlsPage::nameFocusIn()
{
    m_EditIndex = static_cast<std::int16_t>(m_controls.listSelectedIndex());
}

void BoundControlsPage::nameKeyDown(int keyCode)
{
    if (keyCode == kEnterKey && validEntry(m_EditIndex))
        m_controls.listSetLineText(m_EditIndex, m_controls.nameText());
}

void BoundControlsPage::nameFocusOut()
{
    // With no entry to rename (an empty page, or a line removed since the box got the focus)
    // the text stays in the box only.
    if (!validEntry(m_EditIndex))
        return;
    m_controls.listSetLineText(m_EditIndex, m_controls.nameText());
    m_Names[static_cast<std::size_t>(m_EditIndex)] = m_controls.nameText();
    entriesChanged();
}

void BoundControlsPage::pickControl(const QString& name)
{
    const int selected = m_controls.listSelectedIndex();
    if (validEntry(selected) && sameName(m_Names[static_cast<std::size_t>(selected)], name))
        return;
    for (std::size_t k = 0; k < m_Names.size(); ++k) {
        if (sameName(m_Names[k], name) && static_cast<int>(k) < m_controls.listCount()) {
            selectLine(static_cast<int>(k));
            return;
        }
    }
    // A fresh entry (Add, or the default Button1 of a new control) waits for a name: the
    // pick gives it one instead of leaving it to be refused.
    const bool fill =
        validEntry(selected) && (m_Names[static_cast<std::size_t>(selected)].isEmpty() ||
                                 !bindable(m_Names[static_cast<std::size_t>(selected)]));
    if (!fill)
        appendEntry();
    const int i = m_controls.listSelectedIndex();
    m_Names[static_cast<std::size_t>(i)] = name;
    m_controls.listSetLineText(i, name);
    m_controls.setNameText(name);
    setChanged();
    updateRemoveEnabled();
    entriesChanged();
}

} // namespace tenbrace
