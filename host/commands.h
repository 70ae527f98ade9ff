#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// The `run` and `design` commands of formhost. Each returns the process's exit code and
// writes its messages to the standard streams.
namespace host {

struct RunOptions {
    QString formPath;
    // Without any of these the form runs until the user closes it.
    QString grabBefore;  // PNG of the form as it first shows
    QSize resizeTo;      // new client size in pixels
    QString grabAfter;   // PNG after the resize
    bool dump = false;   // print every control's geometry
    QByteArray codePage; // of a form file that is not UTF-8; empty: from the file
};

struct DesignOptions {
    QString formPath;
    QStringList controls; // the Anchorels to select; empty: the first on the form
    QByteArray codePage;  // empty: from the file
    QString add;          // the name of an Anchorel to add to the form first and select
};

int runForm(const RunOptions& options);
int designForm(const DesignOptions& options);

} // namespace host
