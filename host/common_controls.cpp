#include "host/common_controls.h"

#include "host/common_control_parts.h"
#include "host/faceless_classes.h"

#include <string_view>

namespace host {

namespace {

using Factory = QWidget* (*)(const controls::Args&);

struct CommonClass {
    std::string_view name;
    Factory make;
};

// Each class under the names of its library's versions: the 5.0 libraries (ComctlLib, ComCtl2)
// and the 6.0 ones (MSComctlLib, MSComCtl2) write the same controls.
constexpr CommonClass kClasses[] = {
    {"TabDlg.SSTab", controls::makeSSTab},
    {"MSComctlLib.TabStrip", controls::makeTabStrip},
    {"ComctlLib.TabStrip", controls::makeTabStrip},
    {"MSComctlLib.Toolbar", controls::makeToolbar},
    {"ComctlLib.Toolbar", controls::makeToolbar},
    {"MSComctlLib.StatusBar", controls::makeStatusBar},
    {"ComctlLib.StatusBar", controls::makeStatusBar},
    {"MSComctlLib.ProgressBar", controls::makeProgressBar},
    {"ComctlLib.ProgressBar", controls::makeProgressBar},
    {"MSComctlLib.Slider", controls::makeSlider},
    {"ComctlLib.Slider", controls::makeSlider},
    {"MSComCtl2.UpDown", controls::makeUpDown},
    {"ComCtl2.UpDown", controls::makeUpDown},
    {"MSComCtl2.DTPicker", controls::makeDatePicker},
    {"MSComCtl2.MonthView", controls::makeMonthView},
    {"MSComctlLib.ListView", controls::makeListView},
    {"ComctlLib.ListView", controls::makeListView},
    {"MSComctlLib.TreeView", controls::makeTreeView},
    {"ComctlLib.TreeView", controls::makeTreeView},
    {"MSFlexGridLib.MSFlexGrid", controls::makeFlexGrid},
    {"RichTextLib.RichTextBox", controls::makeRichTextBox},
};

const CommonClass* commonClass(QStringView className)
{
    for (const CommonClass& c : kClasses) {
        if (className.compare(QLatin1StringView(c.name.data(), qsizetype(c.name.size())),
                              Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Each widget made here names itself as the client area of what it holds: the controls of a
// tab dialog's tabs and of a user control sit on its face, at the places the file gives.
const char kClientProperty[] = "commonControlClient";

} // namespace

QWidget* makeCommonControl(const FormControl& c, QWidget* parent, const FormPictures* pictures)
{
    if (c.kind != ControlKind::Placeholder)
        return nullptr;
    const controls::Args args{c, parent, pictures};
    QWidget* w = nullptr;
    if (isFacelessClass(c.className))
        w = new QWidget(parent);
    else if (const CommonClass* known = commonClass(c.className))
        w = known->make(args);
    else
        w = controls::makeUserControl(args);
    if (w)
        w->setProperty(kClientProperty, QVariant::fromValue(static_cast<QObject*>(w)));
    return w;
}

void setControlMover(QWidget* widget, std::function<bool(const QString&, int)> move)
{
    controls::setTabControlMover(widget, std::move(move));
}

bool isCommonControl(const QWidget* widget)
{
    return widget->property(kClientProperty).isValid();
}

QWidget* commonControlClient(QWidget* widget)
{
    return qobject_cast<QWidget*>(widget->property(kClientProperty).value<QObject*>());
}

} // namespace host
