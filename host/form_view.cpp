#include "host/form_view.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace host {

namespace {

// A picture box: a sunken border around a client area that holds its controls, so that the
// controls' positions count from inside the border as the form file gives them.
class PictureBoxWidget : public QFrame {
public:
    explicit PictureBoxWidget(QWidget* parent) : QFrame(parent), client_(new QWidget(this))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        client_->setObjectName(QStringLiteral("client"));
    }
    QWidget* client() const { return client_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        client_->setGeometry(contentsRect());
    }

private:
    QWidget* client_;
};

QWidget* makeWidget(const FormControl& c, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::CommandButton:
        return new QPushButton(c.caption, parent);
    case ControlKind::TextBox:
        return new QLineEdit(c.text, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(c.caption, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->addItems(c.items);
        return list;
    }
    case ControlKind::PictureBox:
        return new PictureBoxWidget(parent);
    case ControlKind::Anchorel:
        // The control's face; the session gives it the control's own picture.
        return new QLabel(parent);
    case ControlKind::Form:
        break;
    }
    return new QWidget(parent);
}

} // namespace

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
        if (event->type() == QEvent::Resize && watched == view_->window() && view_->onResized)
            view_->onResized();
        return false;
    }

private:
    FormView* view_;
};

void HostControl::applyPosition()
{
    if (widget_)
        widget_->move(scale_->toPixels(twips_.left), scale_->toPixels(twips_.top));
}

void HostControl::applySize()
{
    if (widget_)
        widget_->resize(scale_->toPixels(twips_.width), scale_->toPixels(twips_.height));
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

FormView::FormView(const FormControl& form, double logicalDpi)
    : scale_(logicalDpi > 0 ? logicalDpi
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->logicalDotsPerInchX()
                                   : 96.0)),
      name_(form.name), window_(std::make_unique<QWidget>()),
      watcher_(std::make_unique<ResizeWatcher>(this))
{
    window_->setObjectName(form.name);
    window_->setWindowTitle(form.caption.isEmpty() ? form.name : form.caption);
    window_->move(scale_.toPixels(form.left), scale_.toPixels(form.top));
    window_->resize(scale_.toPixels(form.width), scale_.toPixels(form.height));
    for (const FormControl& child : form.children)
        build(child, nullptr, window_.get());
    window_->installEventFilter(watcher_.get());
}

FormView::~FormView()
{
    window_->removeEventFilter(watcher_.get());
}

void FormView::build(const FormControl& c, HostControl* container, QWidget* parent)
{
    auto control = std::make_unique<HostControl>();
    control->kind_ = c.kind;
    control->name_ = c.name;
    control->container_ = container;
    control->scale_ = &scale_;
    control->twips_ = {c.left, c.top, c.width, c.height};
    QWidget* widget = makeWidget(c, parent);
    widget->setObjectName(c.name);
    control->widget_ = widget;
    control->applyPosition();
    control->applySize();
    HostControl* raw = control.get();
    byName_.emplace(c.name.toStdU16String(), controls_.size());
    controls_.push_back(std::move(control));
    if (c.kind == ControlKind::PictureBox) {
        auto* box = static_cast<PictureBoxWidget*>(widget);
        box->client()->setGeometry(box->contentsRect());
        for (const FormControl& child : c.children)
            build(child, raw, box->client());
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

void FormView::setOuterWidth(qint32 twips)
{
    window_->resize(qMax(0, scale_.toPixels(twips) - kBorderAllowancePixelsX), window_->height());
}

void FormView::setOuterHeight(qint32 twips)
{
    window_->resize(window_->width(), qMax(0, scale_.toPixels(twips) - kBorderAllowancePixelsY));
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
