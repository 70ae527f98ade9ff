#pragma once

#include "host/form_file.h"
#include "host/text_encoding.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <memory>
#include <optional>

// The pictures a classic form keeps in the binary file beside it (Picture, Icon, DownPicture
// ... = "Form1.frx":01A4), the texts (Caption = $"Form1.frx":0000, List, ItemData), the
// pictures of its image lists, and the files of the project's own user controls, beside the form
// or named by its project. A picture that cannot be had (no such file, a reference outside the
// form's folder, a damaged entry, an image kind Qt does not decode such as a metafile) is no
// picture: the form still opens as it would without it.
namespace host {

// The name of the user control a .ctl file holds, from its first lines; empty for a file that
// holds none or cannot be read.
QString userControlNameOf(const QString& path);

class FormPictures {
public:
    // formFolder: the folder of the form file; empty for a form that has none.
    // form: the form whose image lists the controls name; nullptr for none.
    explicit FormPictures(QString formFolder, const FormControl* form = nullptr);
    // codePage: the form's, which its texts there are in unless they are UTF-8.
    FormPictures(QString formFolder, QByteArray codePage);

    const QString& folder() const { return folder_; }

    // The user controls' files that the project names, by the key of each one's name; the
    // others are looked for beside the form. Their code page is the form's.
    void setUserControlFiles(QHash<QString, QString> byName) { userControls_ = std::move(byName); }
    const QHash<QString, QString>& userControlFiles() const { return userControls_; }
    // The form's code page, of its texts there and of its user controls' files; the default
    // where it is empty.
    void setCodePage(QByteArray codePage)
    {
        codePage_ = codePage.isEmpty() ? QByteArray(kDefaultCodePage) : std::move(codePage);
    }
    const QByteArray& codePage() const { return codePage_; }

    // The picture of the control's property under its folded key ("picture"); a null
    // pixmap when it has none that can be shown.
    QPixmap picture(const FormControl& c, const QString& key) const;

    // The picture of an image list of the form, by its Index (from 1) or its Key.
    QPixmap listImage(QStringView imageList, const QString& indexOrKey) const;

    // The file of the user control of that name: the one the project names, else a .ctl beside
    // the form that holds it; empty when there is none.
    QString userControlFile(QStringView name) const;
    // That user control as its file holds it, read once for all its instances; nullptr when its
    // file is missing, cannot be read or holds no user control.
    std::shared_ptr<const FormControl> userControl(QStringView name) const;
    // The text of a property whose value refers to a string there; empty when it cannot be had.
    QString text(const QString& value) const;
    // The items of a List and the numbers of an ItemData there; empty when they cannot be had.
    QStringList list(const FormControl& c) const;
    QList<qint32> itemData(const FormControl& c) const;

private:
    const QByteArray* file(const QString& name) const;

    QString folder_;
    const FormControl* form_;
    QHash<QString, QString> userControls_;
    QByteArray codePage_ = kDefaultCodePage;
    // The user controls beside the form, by the key of their names, once looked for.
    mutable std::optional<QHash<QString, QString>> besideControls_;
    mutable QHash<QString, std::shared_ptr<const FormControl>> loadedControls_; // by file
    // Each file read once, by the name as the form writes it; nothing when it cannot be read.
    mutable QHash<QString, std::optional<QByteArray>> files_;
};

} // namespace host
