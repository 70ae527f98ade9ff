#include "host/design_window.h"

#include "host/design_preview.h"
#include "host/design_surface.h"
#include "host/property_frame.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QScreen>

namespace host {

namespace {

// Beside the form, never over it: to its right, or to its left when only that side has room.
void placeBeside(QWidget* frame, const QWidget* form)
{
    frame->adjustSize();
    const QRect f = form->frameGeometry();
    const QScreen* screen = form->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    constexpr int kGap = 12;
    QPoint at(f.right() + 1 + kGap, f.top());
    const int width = frame->frameGeometry().width();
    if (room.isValid() && at.x() + width > room.right() + 1 &&
        f.left() - kGap - width >= room.left())
        at.setX(f.left() - kGap - width);
    frame->move(at);
}

// The frame's offers, each starting as the command line asked.
struct Offers {
    QCheckBox* sizable = nullptr;
    QCheckBox* crlf = nullptr;
    QCheckBox* codePage = nullptr;
};

bool ticked(const QCheckBox* box)
{
    return box && box->isChecked();
}

} // namespace

std::optional<DesignAnswer>
editBesideTheForm(FormSession& session, ClassLoader& loader, const tenbrace::CLSID& page,
                  const std::vector<tenbrace::ComPtr<tenbrace::IUnknown>>& selection,
                  const QString& anchorel, const QList<DesignNotice>& notices,
                  const DesignOptions& options, QString* error)
{
    DesignPreview preview(session, loader, anchorel);
    if (!preview.start(error))
        return std::nullopt;
    // Not modal to the form, which takes the clicks that pick its controls.
    PropertyFrame frame;
    DesignSurface surface(
        session, anchorel, [&frame](const QString& name) { frame.pickControl(name); },
        [&frame] { frame.reject(); });
    frame.setDesignHooks({[&surface](const QString& name) { return surface.isBindable(name); },
                          [&surface, &preview](const QStringList& properties) {
                              surface.outlineList(properties.value(0));
                              preview.setEntries(properties);
                          }});
    Offers offers;
    for (const DesignNotice& n : notices) {
        QCheckBox* box = frame.addNotice(n.text, offerText(n.offer, options.codePage));
        switch (n.offer) {
        case DesignOffer::None:
            break;
        case DesignOffer::Sizable:
            offers.sizable = box;
            box->setChecked(options.sizable);
            break;
        case DesignOffer::CrlfLineBreaks:
            offers.crlf = box;
            box->setChecked(options.crlf);
            break;
        case DesignOffer::CodePage:
            offers.codePage = box;
            box->setChecked(options.saveInCodePage);
            break;
        }
    }
    QWidget* window = session.view().window();
    window->show();
    if (!frame.openPage(loader, page, selection, error))
        return std::nullopt;
    placeBeside(&frame, window);
    QEventLoop loop;
    QObject::connect(&frame, &QDialog::finished, &loop, &QEventLoop::quit);
    frame.show();
    loop.exec();
    return DesignAnswer{frame.result() == QDialog::Accepted, ticked(offers.sizable),
                        ticked(offers.crlf), ticked(offers.codePage)};
}

} // namespace host
