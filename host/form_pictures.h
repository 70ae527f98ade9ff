#pragma once

#include "host/form_file.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <optional>

// The pictures a classic form keeps in the binary file beside it (Picture, Icon, DownPicture
// ... = "Form1.frx":01A4). A picture that cannot be had (no such file, a reference outside the
// form's folder, a damaged entry, an image kind Qt does not decode such as a metafile) is no
// picture: the form still opens as it would without it.
namespace host {

class FormPictures {
public:
    // formFolder: the folder of the form file; empty for a form that has none.
    explicit FormPictures(QString formFolder);

    // The picture of the control's property under its folded key ("picture"); a null
    // pixmap when it has none that can be shown.
    QPixmap picture(const FormControl& c, const QString& key) const;

private:
    const QByteArray* file(const QString& name) const;

    QString folder_;
    // Each file read once, by the name as the form writes it; nothing when it cannot be read.
    mutable QHash<QString, std::optional<QByteArray>> files_;
};

} // namespace host
