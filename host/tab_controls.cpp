// The tab dialog and the tab strip. The tab dialog holds the controls of all its tabs; the
// classic runtime keeps those of the tabs not shown 75,000 twips to the left, where they are
// out of sight, and brings them back when their tab is chosen: so does this one.
#include "host/common_control_parts.h"
#include "host/control_widgets.h"

#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>

namespace host::controls {

namespace {

constexpr int kHiddenOffsetTwips = 75000;

class TabDialog : public QFrame {
public:
    TabDialog(const FormControl& c, QWidget* parent) : QFrame(parent), bar_(new QTabBar(this))
    {
        bar_->setObjectName(QStringLiteral("tabs"));
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        const int tabs = std::clamp(number(c, QStringLiteral("tabs"), 3), 1, kMaxItems);
        for (int i = 0; i < tabs; ++i) {
            bar_->addTab(withoutAccelerators(text(c, QStringLiteral("tabcaption(%1)").arg(i))));
            QStringList names;
            const int count =
                std::min(number(c, QStringLiteral("tab(%1).controlcount").arg(i), 0), kMaxItems);
            for (int j = 0; j < count; ++j)
                names.append(text(c, QStringLiteral("tab(%1).control(%2)").arg(i).arg(j)));
            controls_.append(names);
        }
        tabHeight_ = pixels(this, length(c, QStringLiteral("tabheight"), 353));
        bar_->setCurrentIndex(std::clamp(number(c, QStringLiteral("tab"), 0), 0, tabs - 1));
        shown_ = bar_->currentIndex();
        bar_->setEnabled(flag(c, QStringLiteral("enabled"), true));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int i) { show(i); });
    }

    // Moves a control of the dialog's; without one, or where it does not, the widget moves.
    ControlMover mover;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        bar_->setGeometry(0, 0, width(), tabHeight_);
        setContentsMargins(0, tabHeight_, 0, 0);
    }

private:
    // The controls of the tab left go out of sight, those of the tab chosen come back.
    void show(int tab)
    {
        if (tab < 0 || tab == shown_)
            return;
        const int offset = pixels(this, kHiddenOffsetTwips);
        shift(shown_, -offset);
        shift(tab, offset);
        shown_ = tab;
    }

    void shift(int tab, int dx)
    {
        if (tab < 0 || tab >= controls_.size())
            return;
        for (const QString& name : controls_[tab]) {
            if (name.isEmpty() ||
                (mover && mover(name, dx < 0 ? -kHiddenOffsetTwips : kHiddenOffsetTwips)))
                continue;
            if (auto* w = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
                w->move(w->x() + dx, w->y());
        }
    }

    QTabBar* bar_;
    QList<QStringList> controls_; // the names of each tab's controls
    int tabHeight_ = 0;
    int shown_ = 0;
};

} // namespace

bool setTabControlMover(QWidget* w, ControlMover mover)
{
    auto* tabs = dynamic_cast<TabDialog*>(w);
    if (tabs)
        tabs->mover = std::move(mover);
    return tabs;
}

QWidget* makeSSTab(const Args& a)
{
    return new TabDialog(a.c, a.parent);
}

QWidget* makeTabStrip(const Args& a)
{
    auto* strip = new QFrame(a.parent);
    strip->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* bar = new QTabBar(strip);
    bar->setObjectName(QStringLiteral("tabs"));
    bar->setDrawBase(false);
    for (const QString& tab :
         items(a.c, QStringLiteral("tabs"), QStringLiteral("numtabs"), QStringLiteral("tab"))) {
        const int i = bar->addTab(text(a.c, tab + QStringLiteral("caption")));
        bar->setTabToolTip(i, text(a.c, tab + QStringLiteral("tooltiptext")));
    }
    bar->move(0, 0);
    bar->resize(bar->sizeHint());
    return strip;
}

} // namespace host::controls
