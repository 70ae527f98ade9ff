#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// The host's form files, in either of two syntaxes read into one model.
//
// The host's own ("Version 1"):
//
//     Version 1
//     Begin Form Form1
//        Caption = "Anchors"
//        ClientWidth = 6000
//        Begin CommandButton Command1
//           Left = 120
//        End
//        Begin Tenbrace.Anchorel Anchorel1
//           BindTo = Picture1
//           BoundControls = "Command1;"
//        End
//     End
//
// and the classic one that the Windows form designer of the late 1990s wrote ("VERSION 5.00",
// "Begin VB.Form Form1", "BeginProperty Font", a code section after the form's End), in the
// ANSI code page of the machine that saved it or in UTF-8.
//
// Positions and sizes in the model are in twips, relative to the container's client area, as
// the files give them: a classic container's ScaleMode only sets the units of a line's ends and
// of the geometry that the form's code reads and writes at run time. An Anchorel block's Left,
// Top and BindTo lines (and in a classic file its extent and version lines) belong to the host;
// every other line of it is an entry of the control's property bag. BindTo names the container the
// control binds at run time: in a Version 1 file the form when missing or naming the form; in
// a classic file the picture box it sits in, or the form.
// Reading and writing are pure: bytes in, values out, no widgets.
namespace host {

enum class FormSyntax { Native, Classic };

enum class ControlKind {
    Form, // a form, MDI form, user control or property page
    CommandButton,
    TextBox,
    Label,
    ListBox,
    PictureBox,
    Anchorel,
    // Only in classic files:
    Frame,
    CheckBox,
    OptionButton,
    ComboBox,
    Image,
    Line,
    Shape,
    HScrollBar,
    VScrollBar,
    DriveListBox,
    DirListBox,
    FileListBox,
    Data,
    Timer,
    Ole,
    Menu,
    // A class the host does not know (a third-party control, a project's user control).
    Placeholder,
};

// Whether controls of this kind hold other controls in their client area.
bool holdsControls(ControlKind kind);

// How a container's coordinates map to twips: twips = (value - origin) * factor.
struct ContainerScale {
    int mode = 1; // the ScaleMode: 1 twips, 0 a user scale, 3 pixels, ...
    double factorX = 1;
    double factorY = 1;
    double originX = 0;
    double originY = 0;
    friend bool operator==(const ContainerScale&, const ContainerScale&) = default;
};

// The word that names a kind after "Begin".
QString kindKeyword(ControlKind kind);

// A value of the property bag: the file writes text quoted and numbers bare.
using BagValue = std::variant<QString, qint32>;

struct BagEntry {
    QString name;
    BagValue value;
    friend bool operator==(const BagEntry&, const BagEntry&) = default;
};

struct FormControl {
    ControlKind kind = ControlKind::CommandButton;
    // A control-array element's name carries its index: "Option1(2)".
    QString name;
    QString className; // classic: the class as the file writes it, "VB.Frame"
    int index = -1;    // classic: the element's Index in its control array
    bool visible = true;
    // For a form: its client area's position on the screen and size; for the others:
    // the position in the container's client area and the outer size.
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    QString caption;     // form, command button, label
    QString text;        // text box
    QStringList items;   // list box lines
    QString bindTo;      // Anchorel: the container it binds at run time; empty: the form
    QList<BagEntry> bag; // Anchorel: its saved state, in file order
    // Classic: every property line by its name with ASCII case folded, a property block's
    // lines under "block.name" ("font.size"), strings without their quotes.
    QHash<QString, QString> properties;
    ContainerScale scale;              // of the client area, for the run time's geometry
    std::vector<FormControl> children; // containers and menus
    friend bool operator==(const FormControl&, const FormControl&) = default;
};

// What a read gives: the form, or a message that names the line at fault.
struct FormReadResult {
    bool ok = false;
    FormControl form;
    FormSyntax syntax = FormSyntax::Native;
    QString error;
    // Mistakes that do not stop the form from opening, each "line N: ...".
    QStringList warnings;
    // The line of each control's Begin, by its name key.
    QHash<QString, int> lines;
    // The code page of the texts a classic form keeps in its .frx: the file's own, or for a
    // UTF-8 file the one its fonts' Charset names, since the .frx keeps the bytes the designer
    // wrote; empty for a UTF-8 file none of whose properties refers to the .frx.
    QByteArray textCodePage;
};

struct FormReadOptions {
    // The code page of a file that is not UTF-8; empty: the one its fonts' Charset names, or
    // else windows-1251.
    QByteArray codePage;
};

// Limits that keep a hostile file from exhausting the host. The largest forms the classic
// designer writes stay far below a megabyte; their pictures live in the .frx file beside them.
inline constexpr qsizetype kMaxFormFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxLineChars = 64 * 1024;
inline constexpr int kMaxNestingDepth = 32;
inline constexpr int kMaxControls = 20000;
inline constexpr qint32 kMaxTwips = 1'000'000;

// What keeps bytes from being read as a form in either syntax, before any decoding: too large,
// or binary. Empty when they may be form text.
QString formBytesFault(QByteArrayView bytes);

struct FormWriteResult {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// Reads either syntax: a file whose first line is "VERSION 5.00" is classic.
FormReadResult readFormFile(QByteArrayView bytes, const FormReadOptions& options = {});

// Refuses, with a message, a form that would not read back as the same form
// (an invalid or repeated name, a bag entry named like one of the host's lines).
FormWriteResult writeFormFile(const FormControl& form);

// A bag value as the file writes it after "= ": text quoted with escapes, a number bare.
QString bagValueText(const BagValue& value);

// Whether a line of an Anchorel block with this key belongs to the host rather than to the
// control's property bag.
bool isHostKeyOfAnchorel(QStringView key, FormSyntax syntax = FormSyntax::Native);

// The key under which control and entry names are found: names compare with ASCII case
// ignored, as the host's late-bound lookups do.
QString nameKey(QStringView name);

// Every control of the tree below form (the form itself not included), depth first.
std::vector<const FormControl*> allControls(const FormControl& form);

} // namespace host
