#include "host/form_view.h"

#include "host/classic_form_lexer.h"
#include "host/common_controls.h"
#include "host/control_widgets.h"
#include "host/faceless_classes.h"
#include "host/form_pictures.h"
#include "host/form_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace host {

namespace {

char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

std::size_t FormView::NameHash::operator()(std::u16string_view name) const
{
    std::size_t h = 1469598103934665603ull; // FNV-1a
    for (const char16_t c : name) {
        h ^= foldAscii(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool FormView::NameEqual::operator()(std::u16string_view a, std::u16string_view b) const
{
    // Names are mostly asked for as the form file spells them: fold only where they differ.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

class FormView::ResizeWatcher : public QObject {
public:
    explicit ResizeWatcher(FormView* view) : view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        if (watched == view_->clientArea())
            view_->arrangeAligned();
        if (watched == view_->window() && view_->onResized)
            view_->onResized();
        return false;
    }

private:
    FormView* view_;
};

QPoint HostControl::pixelPosition() const
{
    return QPoint(view_->scale_.toPixels(twips_.left) - margin_,
                  view_->scale_.toPixels(twips_.top) - margin_);
}

QSize HostControl::pixelSize() const
{
    // A line along an axis has no width or no height, and still shows one pixel thick.
    const int least = kind_ == ControlKind::Line ? 1 : 0;
    return QSize(qMax(least, view_->scale_.toPixels(twips_.width)) + 2 * margin_,
                 qMax(least, view_->scale_.toPixels(twips_.height)) + 2 * margin_);
}

bool HostControl::leaveToBatch()
{
    if (view_->batches_ > 0 && !heldBack_) {
        heldBack_ = true;
        view_->held_.push_back(this);
    }
    return heldBack_;
}

void HostControl::applyPosition()
{
    if (widget_ && !leaveToBatch())
        widget_->move(pixelPosition());
}

void HostControl::applySize()
{
    if (widget_ && !leaveToBatch())
        widget_->resize(pixelSize());
}

FormView::Batch::~Batch()
{
    if (--view_.batches_ > 0)
        return;
    // By index: a widget's new geometry may start and end a batch of its own, which shows
    // what is held so far.
    std::vector<HostControl*>& held = view_.held_;
    for (std::size_t i = 0; i < held.size(); ++i) {
        HostControl* control = held[i];
        control->heldBack_ = false;
        if (control->widget_)
            control->widget_->setGeometry(QRect(control->pixelPosition(), control->pixelSize()));
    }
    held.clear();
}

void HostControl::setLeft(qint32 twips)
{
    twips_.left = twips;
    applyPosition();
}

void HostControl::setTop(qint32 twips)
{
    twips_.top = twips;
    applyPosition();
}

void HostControl::setWidth(qint32 twips)
{
    const bool changed = twips != twips_.width;
    twips_.width = twips;
    applySize();
    if (changed && onResized)
        onResized();
}

void HostControl::setHeight(qint32 twips)
{
    const bool changed = twips != twips_.height;
    twips_.height = twips;
    applySize();
    if (changed && onResized)
        onResized();
}

FormView::FormView(const FormControl& form, double logicalDpi, const FormPictures* pictures)
    : scale_(logicalDpi > 0 ? logicalDpi
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->logicalDotsPerInchX()
                                   : 96.0)),
      formUnits_(form.scale), name_(form.name), window_(std::make_unique<QWidget>()),
      watcher_(std::make_unique<ResizeWatcher>(this))
{
    window_->setObjectName(form.name);
    const QString title = shownText(form.caption, pictures);
    window_->setWindowTitle(title.isEmpty() ? form.name : title);
    applyFormFont(form, window_.get());
    client_ = window_.get();
    int menuHeight = 0;
    if (QMenuBar* bar = makeMenuBar(form, window_.get())) {
        // The menu bar sits above the client area, which keeps the file's client size.
        client_ = new QWidget(window_.get());
        client_->setObjectName(QStringLiteral("client"));
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setMenuBar(bar);
        layout->addWidget(client_);
        menuHeight = bar->sizeHint().height();
    }
    if (form.className.compare(u"VB.MDIForm", Qt::CaseInsensitive) == 0) {
        // The workspace behind the child windows.
        client_->setBackgroundRole(QPalette::Dark);
        client_->setAutoFillBackground(true);
    }
    window_->move(scale_.toPixels(form.left), scale_.toPixels(form.top));
    window_->resize(scale_.toPixels(form.width), scale_.toPixels(form.height) + menuHeight);
    client_->resize(scale_.toPixels(form.width), scale_.toPixels(form.height));
    if (pictures) {
        if (const QPixmap icon = pictures->picture(form, QStringLiteral("icon")); !icon.isNull())
            window_->setWindowIcon(QIcon(icon));
        if (const QPixmap p = pictures->picture(form, QStringLiteral("picture")); !p.isNull())
            setBackgroundPicture(client_, p);
    }
    buildChildren(form, nullptr, client_, pictures);
    arrangeAligned();
    applyWindowStyle(form, window_.get());
    held_.reserve(controls_.size());
    window_->installEventFilter(watcher_.get());
    if (client_ != window_.get())
        client_->installEventFilter(watcher_.get());
}

FormView::~FormView()
{
    window_->removeEventFilter(watcher_.get());
    client_->removeEventFilter(watcher_.get());
}

namespace {

// Drawn on their container rather than in a window of their own: beneath every windowed control.
bool isLightweight(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Shape ||
           kind == ControlKind::Line;
}

} // namespace

void FormView::buildChildren(const FormControl& c, HostControl* container, QWidget* client,
                             const FormPictures* pictures)
{
    std::vector<std::pair<QWidget*, bool>> made; // each child's widget, and whether lightweight
    made.reserve(c.children.size());
    for (const FormControl& child : c.children) {
        if (QWidget* w = build(child, container, c.scale, client, pictures))
            made.emplace_back(w, isLightweight(child.kind));
    }
    // The classic runtime draws the file's first control on top. Raising from the last up,
    // the lightweight ones first, leaves each below the ones before it and every lightweight
    // one below the windowed ones; a background picture stays beneath them all.
    for (const bool lightweight : {true, false}) {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (it->second == lightweight)
                it->first->raise();
        }
    }
}

QWidget* FormView::build(const FormControl& c, HostControl* container, const ContainerScale& units,
                         QWidget* parent, const FormPictures* pictures)
{
    if (c.kind == ControlKind::Menu)
        return nullptr; // the menu bar shows it
    auto control = std::make_unique<HostControl>();
    control->kind_ = c.kind;
    control->name_ = c.name;
    control->container_ = container;
    control->units_ = units;
    control->ownUnits_ = c.scale;
    control->view_ = this;
    control->twips_ = {c.left, c.top, c.width, c.height};
    if (c.kind == ControlKind::Line)
        control->margin_ = lineMargin(c);
    QWidget* widget = makeControlWidget(c, parent, pictures);
    widget->setObjectName(c.name);
    control->widget_ = widget;
    widget->setGeometry(QRect(control->pixelPosition(), control->pixelSize()));
    if (const auto size = autoSize(c, widget)) {
        // The runtime sized it so when it loaded the form: its code reads the new size.
        control->twips_.width = scale_.toTwips(size->width());
        control->twips_.height = scale_.toTwips(size->height());
        widget->resize(control->pixelSize());
    }
    // A timer, a common dialog, an image list ... have no face at run time.
    const bool faceless = c.kind == ControlKind::Timer || isFacelessClass(c.className);
    if (!c.visible || faceless)
        widget->setVisible(false);
    if (faceless)
        facelessControls_.append(
            c.className.isEmpty() ? c.name : QStringLiteral("%1 (%2)").arg(c.name, c.className));
    else if (c.kind == ControlKind::Placeholder && !isCommonControl(widget) &&
             !placeholderClasses_.contains(c.className))
        placeholderClasses_.append(c.className);
    HostControl* raw = control.get();
    byName_.emplace(c.name.toStdU16String(), controls_.size());
    controls_.push_back(std::move(control));
    // Picture boxes and the other libraries' controls (tool bars, status bars) take an Align.
    if (c.kind == ControlKind::PictureBox || c.kind == ControlKind::Placeholder) {
        const auto align = classicNumber(c.properties.value(QStringLiteral("align")));
        if (align && *align >= 1 && *align <= 4)
            aligned_.emplace_back(raw, int(*align));
    }
    if (holdsControls(c.kind)) {
        QWidget* client = clientOf(widget, c.kind);
        if (client != widget)
            client->setGeometry(widget->contentsRect());
        buildChildren(c, raw, client, pictures);
        if (c.kind == ControlKind::Placeholder) {
            // Only the container's own controls: a file's list of a tab's controls may name any.
            setControlMover(widget, [this, raw](const QString& name, int dxTwips) {
                HostControl* moved = find(name);
                if (!moved || moved->container() != raw)
                    return false;
                moved->setLeft(moved->left() + dxTwips);
                return true;
            });
        }
    }
    return widget;
}

void FormView::arrangeAligned()
{
    if (aligned_.empty())
        return;
    qint32 top = 0;
    qint32 left = 0;
    qint32 bottom = clientHeight();
    qint32 right = clientWidth();
    for (const auto& [box, align] : aligned_) {
        switch (align) {
        case 1: // top
            box->setLeft(left);
            box->setTop(top);
            box->setWidth(qMax(0, right - left));
            top += box->height();
            break;
        case 2: // bottom
            box->setLeft(left);
            box->setTop(bottom - box->height());
            box->setWidth(qMax(0, right - left));
            bottom -= box->height();
            break;
        case 3: // left
            box->setLeft(left);
            box->setTop(top);
            box->setHeight(qMax(0, bottom - top));
            left += box->width();
            break;
        case 4: // right
            box->setLeft(right - box->width());
            box->setTop(top);
            box->setHeight(qMax(0, bottom - top));
            right -= box->width();
            break;
        }
    }
}

HostControl* FormView::find(QStringView name) const
{
    const std::ptrdiff_t index = indexOf(name);
    return index < 0 ? nullptr : controls_[std::size_t(index)].get();
}

std::ptrdiff_t FormView::indexOf(QStringView name) const
{
    const auto it = byName_.find(std::u16string_view(name.utf16(), std::size_t(name.size())));
    return it == byName_.end() ? -1 : std::ptrdiff_t(it->second);
}

qint32 FormView::outerWidth() const
{
    return scale_.toTwips(window_->width() + kBorderAllowancePixelsX);
}

qint32 FormView::outerHeight() const
{
    return scale_.toTwips(window_->height() + kBorderAllowancePixelsY);
}

qint32 FormView::clientWidth() const
{
    return scale_.toTwips(client_->width());
}

qint32 FormView::clientHeight() const
{
    return scale_.toTwips(client_->height());
}

void FormView::setOuterWidth(qint32 twips)
{
    resizeFormWindow(window_.get(), QSize(qMax(0, scale_.toPixels(twips) - kBorderAllowancePixelsX),
                                          window_->height()));
}

void FormView::setOuterHeight(qint32 twips)
{
    resizeFormWindow(window_.get(), QSize(window_->width(), qMax(0, scale_.toPixels(twips) -
                                                                        kBorderAllowancePixelsY)));
}

qint32 FormView::left() const
{
    return scale_.toTwips(window_->x());
}

qint32 FormView::top() const
{
    return scale_.toTwips(window_->y());
}

void FormView::setLeft(qint32 twips)
{
    window_->move(scale_.toPixels(twips), window_->y());
}

void FormView::setTop(qint32 twips)
{
    window_->move(window_->x(), scale_.toPixels(twips));
}

} // namespace host
