// The tool bar, the status bar, the progress bar, the slider and the up-down arrows.
#include "host/common_control_parts.h"
#include "host/form_pictures.h"

#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTime>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace host::controls {

namespace {

// A tool bar button's Style.
enum ButtonStyle { Default = 0, Check = 1, ButtonGroup = 2, Separator = 3, Gap = 4, DropDown = 5 };

// The text a status bar panel of each Style shows: its own text, or what the runtime puts there.
QString panelText(const FormControl& c, const QString& panel)
{
    switch (number(c, panel + QStringLiteral("style"), 0)) {
    case 1:
        return QStringLiteral("CAPS");
    case 2:
        return QStringLiteral("NUM");
    case 3:
        return QStringLiteral("INS");
    case 4:
        return QStringLiteral("SCRL");
    case 5:
        return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    case 6:
        return QDate::currentDate().toString(Qt::ISODate);
    default:
        return text(c, panel + QStringLiteral("text"));
    }
}

// Orientation 0 is horizontal for the slider and the progress bar, vertical for the up-down
// arrows; 1 is the other.
Qt::Orientation orientation(const FormControl& c, Qt::Orientation zero)
{
    if (number(c, QStringLiteral("orientation"), 0) != 1)
        return zero;
    return zero == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

} // namespace

QWidget* makeToolbar(const Args& a)
{
    const FormControl& c = a.c;
    auto* bar = new QToolBar(a.parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    const QString imageList = text(c, QStringLiteral("imagelist"));
    const bool textBelow = number(c, QStringLiteral("textalignment"), 0) == 0;
    for (const QString& b : items(c, QStringLiteral("buttons"), QStringLiteral("numbuttons"),
                                  QStringLiteral("button"))) {
        const int style = number(c, b + QStringLiteral("style"), Default);
        if (style == Separator || style == Gap) {
            bar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(bar);
        button->setObjectName(text(c, b + QStringLiteral("key")));
        button->setText(text(c, b + QStringLiteral("caption")));
        button->setToolTip(text(c, b + QStringLiteral("tooltiptext")));
        button->setCheckable(style == Check || style == ButtonGroup);
        button->setChecked(number(c, b + QStringLiteral("value"), 0) == 1);
        button->setEnabled(flag(c, b + QStringLiteral("enabled"), true));
        if (style == DropDown)
            button->setPopupMode(QToolButton::MenuButtonPopup);
        QString image = text(c, b + QStringLiteral("image"));
        if (image.isEmpty())
            image = text(c, b + QStringLiteral("imageindex"));
        if (a.pictures && !imageList.isEmpty() && !image.isEmpty()) {
            if (const QPixmap p = a.pictures->listImage(imageList, image); !p.isNull()) {
                button->setIcon(QIcon(p));
                button->setIconSize(p.deviceIndependentSize().toSize());
            }
        }
        const bool hasText = !button->text().isEmpty();
        button->setToolButtonStyle(!hasText                  ? Qt::ToolButtonIconOnly
                                   : button->icon().isNull() ? Qt::ToolButtonTextOnly
                                   : textBelow               ? Qt::ToolButtonTextUnderIcon
                                                             : Qt::ToolButtonTextBesideIcon);
        bar->addWidget(button)->setVisible(flag(c, b + QStringLiteral("visible"), true));
    }
    return bar;
}

QWidget* makeStatusBar(const Args& a)
{
    const FormControl& c = a.c;
    auto* bar = new QWidget(a.parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(1, 2, 1, 1);
    layout->setSpacing(2);
    const auto panel = [&](const QString& text, int widthTwips, bool spring) {
        auto* label = new QLabel(text, bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (spring)
            layout->addWidget(label, 1);
        else {
            label->setFixedWidth(pixels(bar, widthTwips));
            layout->addWidget(label);
        }
        return label;
    };
    // Style 1: one panel across the bar with the SimpleText.
    if (number(c, QStringLiteral("style"), 0) == 1) {
        panel(text(c, QStringLiteral("simpletext")), 0, true);
        return bar;
    }
    for (const QString& p :
         items(c, QStringLiteral("panels"), QStringLiteral("numpanels"), QStringLiteral("panel"))) {
        QLabel* label = panel(panelText(c, p), length(c, p + QStringLiteral("object.width"), 1440),
                              number(c, p + QStringLiteral("autosize"), 0) == 1);
        label->setToolTip(text(c, p + QStringLiteral("tooltiptext")));
        label->setEnabled(flag(c, p + QStringLiteral("enabled"), true));
        label->setVisible(flag(c, p + QStringLiteral("visible"), true));
        const int alignment = number(c, p + QStringLiteral("alignment"), 0);
        label->setAlignment(Qt::AlignVCenter | (alignment == 1   ? Qt::AlignHCenter
                                                : alignment == 2 ? Qt::AlignRight
                                                                 : Qt::AlignLeft));
    }
    layout->addStretch(0);
    return bar;
}

QWidget* makeProgressBar(const Args& a)
{
    auto* bar = new QProgressBar(a.parent);
    bar->setOrientation(orientation(a.c, Qt::Horizontal));
    bar->setTextVisible(false);
    const int min = number(a.c, QStringLiteral("min"), 0);
    bar->setRange(min, std::max(min, number(a.c, QStringLiteral("max"), 100)));
    bar->setValue(number(a.c, QStringLiteral("value"), min));
    return bar;
}

QWidget* makeSlider(const Args& a)
{
    const FormControl& c = a.c;
    auto* slider = new QSlider(orientation(c, Qt::Horizontal), a.parent);
    const int min = number(c, QStringLiteral("min"), 0);
    slider->setRange(min, std::max(min, number(c, QStringLiteral("max"), 10)));
    slider->setValue(number(c, QStringLiteral("value"), min));
    slider->setSingleStep(number(c, QStringLiteral("smallchange"), 1));
    slider->setPageStep(number(c, QStringLiteral("largechange"), 5));
    slider->setTickInterval(std::max(1, number(c, QStringLiteral("tickfrequency"), 1)));
    // TickStyle: below or right, above or left, both, none.
    switch (number(c, QStringLiteral("tickstyle"), 0)) {
    case 1:
        slider->setTickPosition(QSlider::TicksAbove);
        break;
    case 2:
        slider->setTickPosition(QSlider::TicksBothSides);
        break;
    case 3:
        slider->setTickPosition(QSlider::NoTicks);
        break;
    default:
        slider->setTickPosition(QSlider::TicksBelow);
    }
    return slider;
}

QWidget* makeUpDown(const Args& a)
{
    auto* box = new QWidget(a.parent);
    const bool vertical = orientation(a.c, Qt::Vertical) == Qt::Vertical;
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Qt::ArrowType arrow : vertical ? std::array{Qt::UpArrow, Qt::DownArrow}
                                              : std::array{Qt::LeftArrow, Qt::RightArrow}) {
        auto* button = new QToolButton(box);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    return box;
}

} // namespace host::controls
