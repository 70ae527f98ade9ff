#pragma once

#include "host/class_loader.h"

#include "tenbrace/property_page.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// The host's property frame: a dialog holding one property page, with OK, Cancel and Apply.
// Apply is enabled while the page reports unapplied changes; OK applies and closes.
namespace host {

class PropertyFrame : public QDialog {
public:
    explicit PropertyFrame(QWidget* parent = nullptr);
    // Closes the page before the dialog's widgets go.
    ~PropertyFrame() override;

    // Creates the page of class pageClsid through the registry and shows the objects on it.
    // False with a message when the page cannot be created or activated.
    bool openPage(ClassLoader& loader, const tenbrace::CLSID& pageClsid,
                  const std::vector<tenbrace::ComPtr<tenbrace::IUnknown>>& objects, QString* error);

    // Tells the user what went wrong; a message box over the frame unless replaced.
    void setErrorReporter(std::function<void(const QString&)> report)
    {
        report_ = std::move(report);
    }

    // Beside a form: whether a name is a control that the selected control can bind, and what
    // to do when the page's entries change (the five strings an apply would write). Set before
    // openPage; without them the page is offered no form.
    struct DesignHooks {
        std::function<bool(const QString& name)> isBindable;
        std::function<void(const QStringList& properties)> entriesChanged;
    };
    void setDesignHooks(DesignHooks hooks) { hooks_ = std::move(hooks); }
    // A control picked on the form goes to the page; false when the page takes no picks.
    bool pickControl(const QString& name);

    // A line above the buttons telling the user something about the form, with a check box
    // offering a change when `offer` is given (returned; nullptr otherwise).
    QCheckBox* addNotice(const QString& text, const QString& offer = {});
    // Why the page refused the last apply; hidden while there is nothing to say.
    QLabel* refusalLabel() const { return refusal_; }

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    QWidget* pageArea() const { return pageArea_; }
    // How many times the page was applied successfully.
    int appliedCount() const { return applied_; }

private:
    class Site;
    bool apply();
    void closePage();

    QTabWidget* tabs_;
    QVBoxLayout* notices_;
    QLabel* refusal_;
    DesignHooks hooks_;
    QWidget* pageArea_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    Site* site_ = nullptr;
    tenbrace::ComPtr<tenbrace::IPropertyPage> page_;
    bool active_ = false;
    int applied_ = 0;
    std::function<void(const QString&)> report_;
};

// The page classes a control names, or an empty list when it names none.
std::vector<tenbrace::CLSID> propertyPagesOf(tenbrace::IUnknown* control);

} // namespace host
