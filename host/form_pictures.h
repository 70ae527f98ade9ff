#pragma once

#include "host/form_file.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <optional>

// The pictures a classic form keeps in the binary file beside it (Picture, Icon, DownPicture
// ... = "Form1.frx":01A4), and the texts (Caption = $"Form1.frx":0000, List, ItemData). A picture
// that cannot be had (no such file, a reference outside the form's folder, a damaged entry, an
// image kind Qt does not decode such as a metafile) is no picture: the form still opens as it would
// without it.
namespace host {

class FormPictures {
public:
    // formFolder: the folder of the form file; empty for a form that has none. codePage: the
    // form's, which its texts there are in unless they are UTF-8.
    explicit FormPictures(QString formFolder, QByteArray codePage = {});

    // The picture of the control's property under its folded key ("picture"); a null
    // pixmap when it has none that can be shown.
    QPixmap picture(const FormControl& c, const QString& key) const;

    // The text of a property whose value refers to a string there; empty when it cannot be had.
    QString text(const QString& value) const;
    // The items of a List and the numbers of an ItemData there; empty when they cannot be had.
    QStringList list(const FormControl& c) const;
    QList<qint32> itemData(const FormControl& c) const;

private:
    const QByteArray* file(const QString& name) const;

    QString folder_;
    QByteArray codePage_;
    // Each file read once, by the name as the form writes it; nothing when it cannot be read.
    mutable QHash<QString, std::optional<QByteArray>> files_;
};

} // namespace host
