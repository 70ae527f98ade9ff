// The list view, the tree view, the flex grid and the rich text box, with the columns, items,
// cells and text their form file holds.
#include "host/common_control_parts.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace host::controls {

namespace {

// A ListView's View: large icons, small icons, list, report.
constexpr int kReport = 3;

// A flex grid whose FormatString captions set their columns' widths, as the classic grid sizes
// them, in whatever font the form gives it after it is made.
class FlexGrid : public QTableWidget {
public:
    FlexGrid(int rows, int cols, QStringList captions, QWidget* parent)
        : QTableWidget(rows, cols, parent), captions_(std::move(captions))
    {}

    void fitCaptions()
    {
        // The item text's margin on either side, and the grid line.
        const int padding =
            2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
        for (int col = 0; col < std::min<int>(columnCount(), captions_.size()); ++col) {
            if (!captions_[col].isEmpty())
                setColumnWidth(col, fontMetrics().horizontalAdvance(captions_[col]) + padding);
        }
    }

protected:
    void changeEvent(QEvent* e) override
    {
        QTableWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            fitCaptions();
    }

private:
    QStringList captions_;
};

} // namespace

QWidget* makeListView(const Args& a)
{
    const FormControl& c = a.c;
    auto* view = new QTreeWidget(a.parent);
    view->setRootIsDecorated(false);
    const bool report = number(c, QStringLiteral("view"), 0) == kReport;
    view->setHeaderHidden(!report || flag(c, QStringLiteral("hidecolumnheaders"), false));
    QStringList headers;
    QList<int> widths;
    for (const QString& h : items(c, QStringLiteral("columnheaders"), QStringLiteral("numitems"),
                                  QStringLiteral("columnheader"))) {
        headers.append(text(c, h + QStringLiteral("text")));
        widths.append(length(c, h + QStringLiteral("object.width"), 1440));
    }
    view->setColumnCount(std::max<int>(1, report ? int(headers.size()) : 1));
    if (!headers.isEmpty())
        view->setHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, pixels(view, widths[i]));
    for (const QString& item : items(c, QStringLiteral("listitems"), QStringLiteral("numitems"),
                                     QStringLiteral("listitem"))) {
        QStringList cells{text(c, item + QStringLiteral("text"))};
        for (int i = 1; report && i < headers.size(); ++i)
            cells.append(text(c, item + QStringLiteral("subitems(%1)").arg(i)));
        view->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    view->setSelectionBehavior(flag(c, QStringLiteral("fullrowselect"), false)
                                   ? QAbstractItemView::SelectRows
                                   : QAbstractItemView::SelectItems);
    return view;
}

QWidget* makeTreeView(const Args& a)
{
    const FormControl& c = a.c;
    auto* view = new QTreeWidget(a.parent);
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setIndentation(pixels(view, length(c, QStringLiteral("indentation"), 566)));
    // LineStyle 1 draws the lines from the root too.
    view->setRootIsDecorated(number(c, QStringLiteral("linestyle"), 0) == 1);
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const QString& n :
         items(c, QStringLiteral("nodes"), QStringLiteral("numitems"), QStringLiteral("node"))) {
        auto* node = new QTreeWidgetItem(QStringList{text(c, n + QStringLiteral("text"))});
        // A node names the node it hangs under by that one's Key; a key not met yet (or its
        // own) leaves it at the root.
        QTreeWidgetItem* under = byKey.value(text(c, n + QStringLiteral("relative")));
        if (under)
            under->addChild(node);
        else
            view->addTopLevelItem(node);
        if (const QString key = text(c, n + QStringLiteral("key")); !key.isEmpty())
            byKey.insert(key, node);
        node->setExpanded(flag(c, n + QStringLiteral("expanded"), false));
    }
    return view;
}

QWidget* makeFlexGrid(const FormControl& c, QWidget* parent)
{
    // The grid's size is outside input: bounded, and its fixed rows and columns, which get an item
    // each, to a few dozen.
    const int rows = std::clamp(number(c, QStringLiteral("rows"), 2), 0, 2000);
    const int cols = std::clamp(number(c, QStringLiteral("cols"), 2), 0, 400);
    const int fixedRows =
        std::clamp(number(c, QStringLiteral("fixedrows"), 1), 0, std::min(rows, 50));
    const int fixedCols =
        std::clamp(number(c, QStringLiteral("fixedcols"), 1), 0, std::min(cols, 50));
    // FormatString: the first fixed row's captions between "|", then after ";" the first fixed
    // column's; a leading <, ^ or > aligns a column left, centre or right.
    const QString format = text(c, QStringLiteral("formatstring"));
    const qsizetype semicolon = format.indexOf(u';');
    const QStringList top = format.left(semicolon).split(u'|');
    const QStringList side = semicolon < 0 ? QStringList() : format.mid(semicolon + 1).split(u'|');
    const auto aligned = [](const QString& text) {
        return !text.isEmpty() && QStringLiteral("<^>").contains(text.front());
    };
    QStringList captions;
    for (const QString& t : top)
        captions.append(aligned(t) ? t.mid(1) : t);
    auto* grid = new FlexGrid(rows, cols, fixedRows > 0 ? captions : QStringList(), parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(
        pixels(grid, length(c, QStringLiteral("rowheightmin"), 240)) + 1);
    grid->horizontalHeader()->setDefaultSectionSize(pixels(grid, 960));
    grid->fitCaptions();
    const auto cell = [&](int r, int col, QString text) {
        auto* item = new QTableWidgetItem;
        Qt::Alignment align = Qt::AlignLeft;
        if (aligned(text)) {
            align = text.front() == u'<'   ? Qt::AlignLeft
                    : text.front() == u'^' ? Qt::AlignHCenter
                                           : Qt::AlignRight;
            text.remove(0, 1);
        }
        item->setText(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        if (r < fixedRows || col < fixedCols) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(grid->palette().button());
        }
        grid->setItem(r, col, item);
    };
    for (int r = 0; r < fixedRows; ++r) {
        for (int col = 0; col < cols; ++col)
            cell(r, col, r == 0 && col < top.size() ? top[col] : QString());
    }
    for (int r = fixedRows; r < rows; ++r) {
        for (int col = 0; col < fixedCols; ++col)
            cell(r, col, col == 0 && r < side.size() ? side[r] : QString());
    }
    grid->setGridStyle(number(c, QStringLiteral("gridlines"), 1) == 0 ? Qt::NoPen : Qt::SolidLine);
    return grid;
}

QWidget* makeFlexGrid(const Args& a)
{
    return makeFlexGrid(a.c, a.parent);
}

QWidget* makeRichTextBox(const Args& a)
{
    const FormControl& c = a.c;
    auto* edit = new QTextEdit(a.parent);
    edit->setAcceptRichText(true);
    edit->setPlainText(c.text);
    edit->setReadOnly(flag(c, QStringLiteral("locked"), false));
    const int bars = number(c, QStringLiteral("scrollbars"), 0);
    edit->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit->setLineWrapMode(flag(c, QStringLiteral("multiline"), true) && !(bars & 1)
                              ? QTextEdit::WidgetWidth
                              : QTextEdit::NoWrap);
    return edit;
}

} // namespace host::controls
