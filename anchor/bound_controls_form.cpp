#include "bound_controls_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace tenbrace {

namespace {

// `ListOfControls`. Its selected line is the entry that the check boxes and the name box edit,
// so once it has lines the user moves the selection but never empties it: a Ctrl+click on the
// selected line or a click below the last line would leave ticks and typed names with no entry
// to store them in.
class EntryList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        const QItemSelectionModel::SelectionFlags command =
            QListWidget::selectionCommand(index, event);
        // Deselect, alone or as part of Toggle, may only ever select a line not yet selected.
        if (command & QItemSelectionModel::Deselect) {
            return selectionModel()->isSelected(index)
                       ? QItemSelectionModel::NoUpdate
                       : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        }
        return command;
    }
};

} // namespace

BoundControlsForm::BoundControlsForm(QWidget* parent)
    : QWidget(parent), m_ListOfControls(new EntryList(this)),
      m_Ankors(new QGroupBox(QStringLiteral("Ankors"), this)),
      m_ChTop(new QCheckBox(QStringLiteral("Top"), m_Ankors)),
      m_ChBottom(new QCheckBox(QStringLiteral("Bottom"), m_Ankors)),
      m_ChLeft(new QCheckBox(QStringLiteral("Left"), m_Ankors)),
      m_ChRight(new QCheckBox(QStringLiteral("Right"), m_Ankors)),
      m_btAdd(new QPushButton(QStringLiteral("Add"), this)), m_txName(new QLineEdit(this)),
      m_btRemove(new QPushButton(QStringLiteral("Remove"), this)), m_page(*this)
{
    setWindowTitle(QString::fromUtf16(kPageCaption));
    m_ListOfControls->setObjectName(QStringLiteral("ListOfControls"));
    m_Ankors->setObjectName(QStringLiteral("Ankors"));
    m_ChTop->setObjectName(QStringLiteral("ChTop"));
    m_ChBottom->setObjectName(QStringLiteral("ChBottom"));
    m_ChLeft->setObjectName(QStringLiteral("ChLeft"));
    m_ChRight->setObjectName(QStringLiteral("ChRight"));
    m_btAdd->setObjectName(QStringLiteral("btAdd"));
    m_txName->setObjectName(QStringLiteral("txName"));
    m_btRemove->setObjectName(QStringLiteral("btRemove"));

    m_ListOfControls->setSelectionMode(QAbstractItemView::SingleSelection);
    resize(twipsRect(0, 0, kPageWidthTwips, kPageHeightTwips).size());
    m_ListOfControls->setGeometry(twipsRect(120, 120, 1815, 1425));
    m_Ankors->setGeometry(twipsRect(2040, 60, 1215, 1935));
    m_ChTop->setGeometry(twipsRect(240, 360, 735, 255));
    m_ChBottom->setGeometry(twipsRect(240, 660, 915, 255));
    m_ChLeft->setGeometry(twipsRect(240, 960, 675, 255));
    m_ChRight->setGeometry(twipsRect(240, 1260, 735, 255));
    m_btAdd->setGeometry(twipsRect(1920, 2160, 1335, 375));
    m_txName->setGeometry(twipsRect(120, 1620, 1815, 315));
    m_btRemove->setGeometry(twipsRect(780, 2160, 1095, 375));

    QWidget* tabOrder[] = {m_ListOfControls, m_Ankors, m_ChTop,  m_ChBottom, m_ChLeft,
                           m_ChRight,        m_btAdd,  m_txName, m_btRemove};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Only the user's own changes reach the handlers: the logic's changes block signals or use
    // setters that emit nothing (QCheckBox::clicked comes from the user alone).
    // A mouse click moves the current row before it selects the line, so the handler waits
    // for the selection itself.
    connect(m_ListOfControls, &QListWidget::itemSelectionChanged, this,
            [this] { m_page.lineSelected(); });
    connect(m_btAdd, &QPushButton::clicked, this, [this] { m_page.addClicked(); });
    connect(m_btRemove, &QPushButton::clicked, this, [this] { m_page.removeClicked(); });
    for (AnchorEdge edge :
         {AnchorEdge::Top, AnchorEdge::Bottom, AnchorEdge::Left, AnchorEdge::Right}) {
        connect(checkBox(edge), &QCheckBox::clicked, this,
                [this, edge] { m_page.checkClicked(edge); });
    }
    m_txName->installEventFilter(this);
}

QRect BoundControlsForm::twipsRect(int left, int top, int width, int height) const
{
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    auto x = [dpiX](int twips) { return static_cast<int>(std::lround(twips * dpiX / 1440.0)); };
    auto y = [dpiY](int twips) { return static_cast<int>(std::lround(twips * dpiY / 1440.0)); };
    return QRect(x(left), y(top), x(width), y(height));
}

bool BoundControlsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txName) {
        if (event->type() == QEvent::FocusIn) {
            m_page.nameFocusIn();
        } else if (event->type() == QEvent::FocusOut) {
            m_page.nameFocusOut();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_page.nameKeyDown(13);
                // Enter ends here: passed on, it would press the frame's default button, which
                // applies before the name box has stored the name it shows.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoundControlsForm::listClear()
{
    const QSignalBlocker blocker(m_ListOfControls);
    m_ListOfControls->clear();
}

void BoundControlsForm::listAddLine(const QString& text)
{
    const QSignalBlocker blocker(m_ListOfControls);
    m_ListOfControls->addItem(text);
}

void BoundControlsForm::listRemoveLine(int index)
{
    const QSignalBlocker blocker(m_ListOfControls);
    delete m_ListOfControls->takeItem(index);
}

int BoundControlsForm::listCount() const
{
    return m_ListOfControls->count();
}

int BoundControlsForm::listSelectedIndex() const
{
    const QList<QListWidgetItem*> selected = m_ListOfControls->selectedItems();
    return selected.isEmpty() ? -1 : m_ListOfControls->row(selected.front());
}

void BoundControlsForm::listSetSelectedIndex(int index)
{
    const QSignalBlocker blocker(m_ListOfControls);
    if (index < 0 || index >= m_ListOfControls->count()) {
        m_ListOfControls->clearSelection();
        m_ListOfControls->setCurrentRow(-1);
        return;
    }
    m_ListOfControls->setCurrentRow(index);
    m_ListOfControls->item(index)->setSelected(true);
}

void BoundControlsForm::listSetLineText(int index, const QString& text)
{
    if (QListWidgetItem* item = m_ListOfControls->item(index))
        item->setText(text);
}

QString BoundControlsForm::listLineText(int index) const
{
    const QListWidgetItem* item = m_ListOfControls->item(index);
    return item ? item->text() : QString();
}

QString BoundControlsForm::nameText() const
{
    return m_txName->text();
}

void BoundControlsForm::setNameText(const QString& text)
{
    m_txName->setText(text);
}

void BoundControlsForm::focusName()
{
    m_txName->setFocus(Qt::OtherFocusReason);
}

QCheckBox* BoundControlsForm::checkBox(AnchorEdge edge) const
{
    switch (edge) {
    case AnchorEdge::Top:
        return m_ChTop;
    case AnchorEdge::Bottom:
        return m_ChBottom;
    case AnchorEdge::Left:
        return m_ChLeft;
    case AnchorEdge::Right:
        break;
    }
    return m_ChRight;
}

int BoundControlsForm::checkValue(AnchorEdge edge) const
{
    return checkBox(edge)->isChecked() ? 1 : 0;
}

void BoundControlsForm::setCheckValue(AnchorEdge edge, int value)
{
    checkBox(edge)->setChecked(value == 1);
}

void BoundControlsForm::setRemoveEnabled(bool enabled)
{
    m_btRemove->setEnabled(enabled);
}

} // namespace tenbrace
