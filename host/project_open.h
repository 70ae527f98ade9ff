#pragma once

#include "host/project_file.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A classic project on disk: its forms and user controls found in its folder, and the form it
// opens with.
namespace host {

struct ProjectForm {
    QString name;    // the form's own, from its file; empty when the file cannot be read
    QString path;    // on disk; empty when the project's name of it leads nowhere
    QString written; // as the project file names it
};

struct OpenedProject {
    ClassicProject project;
    QList<ProjectForm> forms;
    // The user controls' files, by the key of each one's name.
    QHash<QString, QString> userControls;
    qsizetype opened = -1; // the form to show, in forms
};

// Reads the project and picks the form named formName (by its name or its file's), else its
// startup form, else (a project that starts with Sub Main) its first. Nothing, with a message,
// when the project cannot be read or that form is not to be had.
std::optional<OpenedProject> openProject(const QString& path, const QString& formName,
                                         const QByteArray& codePage, QString* error);

} // namespace host
