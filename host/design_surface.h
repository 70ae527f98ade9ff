#pragma once

#include "host/form_session.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

// The form of a design session as the user works on it beside the property page: a click on a
// control picks the control that the Anchorel being edited can bind (the control itself, or the
// control of the Anchorel's container that holds it), the controls its page names are outlined,
// and the controls do not act on clicks meant for the designer.
namespace host {

class DesignSurface : public QObject {
public:
    // `picked` is told the name of each control picked; `closed` that the user closed the form.
    DesignSurface(FormSession& session, const QString& anchorel,
                  std::function<void(const QString&)> picked, std::function<void()> closed = {});
    ~DesignSurface() override;

    // Whether the name is a control of the Anchorel's container that it can bind.
    bool isBindable(const QString& name) const;
    // The control a click on that widget picks; empty when it picks none.
    QString controlAt(QWidget* widget) const;

    // Outlines the controls of the form that a bound-control list names (entries that name
    // none are left out).
    void outlineList(const QString& boundControls);
    // The names outlined, as the form spells them.
    const QStringList& outlined() const { return outlined_; }
    QWidget* outline() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Outline;
    void watch(QWidget* widget);
    const HostControl* directChild(const HostControl* control) const;

    FormSession& session_;
    const FormControl* container_;
    std::function<void(const QString&)> picked_;
    std::function<void()> closed_;
    QPointer<Outline> outline_;
    QStringList outlined_;
};

} // namespace host
