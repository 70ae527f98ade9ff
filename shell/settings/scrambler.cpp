/*
 * Adds a key to each character and halves the sum, keeping the half as a byte and the parity as a
 * bit in Ostatky; decoding doubles the byte, subtracts the key and adds the bit. coder() takes its
 * keys from rgb1..rgb3 and decoder() from LastNumb1..LastNumb3, so both sets must agree for a text
 * to come back.
 */
#include "shell/settings/scrambler.h"

namespace shell {

namespace {

// K(p mod 4) for p counting from 1: the fourth, eighth, ... character takes no key.
int keyFor(qsizetype index, int key1, int key2, int key3)
{
    switch ((index + 1) % 4) {
    case 1:
        return key1;
    case 2:
        return key2;
    case 3:
        return key3;
    default:
        return 0;
    }
}

} // namespace

QByteArray Scrambler::coder()
{
    QByteArray result;
    QByteArray bits;
    result.reserve(word1.size());
    bits.reserve(word1.size());
    for (qsizetype i = 0; i < word1.size(); ++i) {
        // With key 31, 'B' (66) gives 97: byte 48, bit '1'. Decoding gives 2 * 48 - 31 + 1 = 66.
        // With keys up to 255 the largest sum, 510, halves to 255 and still fits a byte.
        const int s = keyFor(i, rgb1, rgb2, rgb3) + static_cast<unsigned char>(word1.at(i));
        result.append(static_cast<char>(s / 2));
        bits.append(s % 2 == 0 ? '0' : '1');
    }
    Ostatky = bits;
    return result;
}

QByteArray Scrambler::decoder(bool* inRange)
{
    bool allInRange = true;
    QByteArray result;
    result.reserve(word1.size());
    for (qsizetype i = 0; i < word1.size(); ++i) {
        const int q = static_cast<unsigned char>(word1.at(i));
        const int r = (i < Ostatky.size() && Ostatky.at(i) == '0') ? 0 : 1;
        const int c = 2 * q - keyFor(i, LastNumb1, LastNumb2, LastNumb3) + r;
        if (c < 0 || c > 255)
            allInRange = false;
        result.append(static_cast<char>(c & 0xFF));
    }
    if (inRange)
        *inRange = allInRange;
    return result;
}

} // namespace shell
