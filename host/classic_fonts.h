#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The fonts a classic form is shown in. Its faces are Windows' (MS Sans Serif, Arial, Tahoma,
// Times New Roman, Courier New ...), which a Linux desktop lacks; the fallback fontconfig picks
// for them is often wider, and the captions then run out of the boxes the designer sized for
// them. Each maps to a free face of the same metrics, and a font's Charset to a face that has
// its script: the face named is no help when it is a Chinese font the machine has no copy of.
namespace host {

// The families to ask for, best first, for the face and Charset a Font block gives; the face
// itself comes last, for a machine that has it.
QStringList classicFontFamilies(QStringView face, int charset);

// The face of a classic control whose file gives no Font block.
inline constexpr char16_t kClassicDefaultFace[] = u"MS Sans Serif";
inline constexpr double kClassicDefaultPointSize = 8.25;

} // namespace host
