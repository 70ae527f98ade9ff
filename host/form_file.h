#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <variant>
#include <vector>

// The host's form files: a text format of nested blocks,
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
// Positions and sizes are in twips. An Anchorel block's Left, Top and BindTo lines
// belong to the host; every other line of it is an entry of the control's property bag.
// BindTo names the container the control binds at run time, the form by default or when it
// names the form itself.
// Reading and writing are pure: bytes in, values out, no widgets.
namespace host {

enum class ControlKind { Form, CommandButton, TextBox, Label, ListBox, PictureBox, Anchorel };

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
    QString name;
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
    std::vector<FormControl> children; // form and picture box
    friend bool operator==(const FormControl&, const FormControl&) = default;
};

// What a read gives: the form, or a message that names the line at fault.
struct FormReadResult {
    bool ok = false;
    FormControl form;
    QString error;
};

// Limits that keep a hostile file from exhausting the host.
inline constexpr qsizetype kMaxFormFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxLineChars = 64 * 1024;
inline constexpr int kMaxNestingDepth = 32;
inline constexpr int kMaxControls = 20000;
inline constexpr qint32 kMaxTwips = 1'000'000;

struct FormWriteResult {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

FormReadResult readFormFile(QByteArrayView bytes);

// Refuses, with a message, a form that would not read back as the same form
// (an invalid or repeated name, a bag entry named like one of the host's lines).
FormWriteResult writeFormFile(const FormControl& form);

// A bag value as the file writes it after "= ": text quoted with escapes, a number bare.
QString bagValueText(const BagValue& value);

// Whether a line of an Anchorel block with this key belongs to the host rather than to the
// control's property bag.
bool isHostKeyOfAnchorel(QStringView key);

// The key under which control and entry names are found: names compare with ASCII case
// ignored, as the host's late-bound lookups do.
QString nameKey(QStringView name);

// Every control of the tree below form (the form itself not included), depth first.
std::vector<const FormControl*> allControls(const FormControl& form);

} // namespace host
