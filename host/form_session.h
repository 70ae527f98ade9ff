#pragma once

#include "host/class_loader.h"
#include "host/form_file.h"
#include "host/form_view.h"
#include "host/host_objects.h"

#include "tenbrace/control_site.h"

#include <memory>
#include <optional>
#include <vector>

// One open form: its widgets, its late-bound objects and the Anchorel controls on it, each
// created through the registry, given its saved state and, when the form runs, its container.
namespace host {

enum class SessionMode {
    Run,    // controls are bound to their containers; the Anchorel faces are hidden
    Design, // nothing is bound; the faces show where the controls sit
};

class ControlSite;

struct AnchorelInstance {
    QString name;
    HostControl* face = nullptr;
    tenbrace::ComPtr<tenbrace::IUnknown> object;
    ControlSite* site = nullptr; // owned through its own reference count
};

class FormSession {
public:
    FormSession(FormControl form, ClassLoader& loader, SessionMode mode, double logicalDpi = 0);
    // Unbinds and releases the controls before the widgets go.
    ~FormSession();
    FormSession(const FormSession&) = delete;
    FormSession& operator=(const FormSession&) = delete;

    // The folder of the form's file, where the pictures its properties refer to are found;
    // without one the form shows none. Set before start().
    // textCodePage: that of the texts the form keeps in the .frx there (the read's), which its
    // user controls' files are read in too.
    void setFormFolder(const QString& folder, const QByteArray& textCodePage = {})
    {
        formFolder_ = folder;
        textCodePage_ = textCodePage;
    }
    // The user controls' files a project names, by the key of each one's name. Set before
    // start().
    void setUserControlFiles(QHash<QString, QString> files)
    {
        userControlFiles_ = std::move(files);
    }

    // Builds the widgets and creates, loads and (when running) binds every Anchorel. The form
    // is not shown. False with a message naming the control at fault.
    bool start(QString* error);

    FormView& view() { return *view_; }
    HostObjects& objects() { return *objects_; }
    const std::vector<AnchorelInstance>& anchorels() const { return anchorels_; }
    const AnchorelInstance* anchorel(QStringView name) const;
    // The form as loaded.
    const FormControl& form() const { return form_; }
    // The block of the container the Anchorel of that name binds (the form, or the picture
    // box BindTo names), nullptr when it names none; and its late-bound object.
    const FormControl* containerOf(QStringView anchorelName) const;
    tenbrace::IDispatch* containerObject(QStringView anchorelName) const;

    // A control reported a property change since the form was opened.
    bool modified() const;
    // The form as loaded, with the entries of each Anchorel that reported a property change as
    // its Save writes them now.
    std::optional<FormControl> savedForm(QString* error) const;

private:
    bool startAnchorel(const FormControl& block, QString* error);
    void shutdown();

    FormControl form_;
    QString formFolder_;
    QHash<QString, QString> userControlFiles_;
    QByteArray textCodePage_;
    ClassLoader& loader_;
    SessionMode mode_;
    double logicalDpi_;
    std::unique_ptr<FormView> view_;
    std::unique_ptr<HostObjects> objects_;
    std::vector<AnchorelInstance> anchorels_;
    std::shared_ptr<bool> modified_ = std::make_shared<bool>(false);
};

// The site a container gives each control.
class ControlSite final : public tenbrace::IControlSite {
public:
    ControlSite(HostControl* face, std::shared_ptr<bool> modified)
        : face_(face), modified_(std::move(modified))
    {}

    tenbrace::HRESULT QueryInterface(const tenbrace::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;

    tenbrace::HRESULT OnPropertyChanged(const char16_t* propertyName) override;
    tenbrace::HRESULT SetWidth(std::int32_t twips) override;
    tenbrace::HRESULT SetHeight(std::int32_t twips) override;

    // The property names reported so far, in order.
    const QStringList& changes() const { return changes_; }
    // The face is going: later size requests fail.
    void detach() { face_ = nullptr; }

private:
    ~ControlSite() = default;
    std::uint32_t refs_ = 1;
    HostControl* face_;
    std::shared_ptr<bool> modified_;
    QStringList changes_;
};

} // namespace host
