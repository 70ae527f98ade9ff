#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A classic project file (.vbp) as the IDE writes it: one "Key=Value" line each, such as
//
//     Type=Exe
//     Form=frmMain.frm
//     Form=Forms\frmAbout.frm
//     UserControl=Gauge.ctl
//     Startup="frmMain"
//     Name="Meters"
//
// in the ANSI code page of the machine that saved it or in UTF-8. Only the lines the host uses
// are kept; the others (Reference, Object, Module, the compiler's settings) are skipped. Reading
// is pure: bytes in, values out.
namespace host {

// A project file is a page of text; this is far above any the IDE writes.
inline constexpr qsizetype kMaxProjectFileBytes = 1024 * 1024;
inline constexpr int kMaxProjectFiles = 1000;

struct ClassicProject {
    QString name;
    // The startup object's name: a form's, or "Sub Main"; empty when the file names none.
    QString startup;
    // Paths as the file writes them, relative to the project's folder, "\" between folders.
    QStringList forms;
    QStringList userControls;
};

struct ProjectReadResult {
    bool ok = false;
    ClassicProject project;
    QString error; // "line N: ..." when a line is at fault
};

ProjectReadResult readProjectFile(QByteArrayView bytes, QByteArrayView codePage);

} // namespace host
