// The BoundControls page's real widgets, laid out from the page's design in twips, and the
// wiring of their user events to the page's logic.
#pragma once

#include "bound_controls_page.h"
#include "page_controls.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tenbrace {

// The page as designed: 3345 x 2640 twips, caption "BoundControls".
inline constexpr int kPageWidthTwips = 3345;
inline constexpr int kPageHeightTwips = 2640;
inline constexpr char16_t kPageCaption[] = u"BoundControls";

class BoundControlsForm : public QWidget, public PageControls {
public:
    explicit BoundControlsForm(QWidget* parent);

    BoundControlsPage& page() { return m_page; }

    void listClear() override;
    void listAddLine(const QString& text) override;
    void listRemoveLine(int index) override;
    int listCount() const override;
    int listSelectedIndex() const override;
    void listSetSelectedIndex(int index) override;
    void listSetLineText(int index, const QString& text) override;
    QString listLineText(int index) const override;
    QString nameText() const override;
    void setNameText(const QString& text) override;
    void focusName() override;
    int checkValue(AnchorEdge edge) const override;
    void setCheckValue(AnchorEdge edge, int value) override;
    void setRemoveEnabled(bool enabled) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* checkBox(AnchorEdge edge) const;
    QRect twipsRect(int left, int top, int width, int height) const;

    QListWidget* m_ListOfControls;
    QGroupBox* m_Ankors;
    QCheckBox* m_ChTop;
    QCheckBox* m_ChBottom;
    QCheckBox* m_ChLeft;
    QCheckBox* m_ChRight;
    QPushButton* m_btAdd;
    QLineEdit* m_txName;
    QPushButton* m_btRemove;
    BoundControlsPage m_page;
};

} // namespace tenbrace
