#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// The `run` and `design` commands of formhost. Each returns the process's exit code and
// writes its messages to the standard streams.
namespace host {

struct RunOptions {
    QString formPath; // a form file, or a classic project (.vbp)
    QString formName; // of a project: the form to show instead of its startup form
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
    // What the frame's offers start as; the user may tick or clear them before OK.
    bool sizable = false;        // BorderStyle 2 for a form its user cannot resize
    bool crlf = false;           // CRLF line breaks for a file with LF ones
    bool saveInCodePage = false; // a UTF-8 file saved in codePage
};

int runForm(const RunOptions& options);
int designForm(const DesignOptions& options);

} // namespace host
