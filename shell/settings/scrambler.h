#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace shell {

// The scrambling state the splash window keeps for the whole run, also after its window has
// closed: the keys drawn at this start (rgb1..rgb4, 31 to 255), the keys read back from the
// settings file (LastNumb1..LastNumb4), the text in and out of the scrambler (word1) and the
// remainder bits of the last scrambling (Ostatky, one '0' or '1' per character).
//
// Character p (counting from 1) takes the key K(p mod 4), where K(0) is 0 and K(1..3) are the
// first three keys: every fourth character is shifted by no key at all, and the fourth key,
// though stored in the file, never takes part.
class Scrambler {
public:
    int rgb1 = 0;
    int rgb2 = 0;
    int rgb3 = 0;
    int rgb4 = 0;
    qint16 LastNumb1 = 0;
    qint16 LastNumb2 = 0;
    qint16 LastNumb3 = 0;
    qint16 LastNumb4 = 0;
    QByteArray word1;
    QByteArray Ostatky;

    // Scrambles word1 with rgb1..rgb3 and returns the result; leaves its remainder bits in
    // Ostatky. With keys of at least 31, printable text never scrambles to byte 10 or 13.
    QByteArray coder();

    // Unscrambles word1 with Ostatky and LastNumb1..LastNumb3 and returns the plain text. A bit
    // missing from a short Ostatky counts as 1. Keys or bits that do not belong to the text can
    // give codes outside 0..255: *inRange (when given) is then set to false and such a code
    // keeps only its low eight bits in the result; otherwise *inRange is set to true.
    QByteArray decoder(bool* inRange = nullptr);
};

} // namespace shell
