#pragma once

#include <QString>

#include <cstdint>

// A day-schedule byte packs four 2-bit tariff codes, zone 1 in the low bits:
// byte = code(zone 1) + 4 code(zone 2) + 16 code(zone 3) + 64 code(zone 4).
namespace tariff {

struct Form3Members;

// "T1".."T4" for the codes 0..3.
QString tariffName(int code);

// 3 for "T4", 2 for "T3", 1 for "T2"; 0 for "T1" and for any other text, the empty one included.
int tariffCode(const QString& name);

// The tariff names of one day byte, each zone by its number.
struct DaySchedule {
    QString zone1, zone2, zone3, zone4;
    // "T1-T2-T3-T4": zones 1, 2, 3, 4 joined by "-".
    QString text() const;
};

DaySchedule decodeDayByte(std::uint8_t byte);
// The day byte of the four zones' names; a name other than "T2".."T4" counts as T1.
std::uint8_t encodeDayByte(const DaySchedule& day);

// Decodes the day byte l (0..255), leaves its names in form3.s1..s4 (zone 4 first) and
// returns the display text.
QString MyTarif(int l, Form3Members& form3);

// Encodes form3.A..D (zone 4 first) into form3.v.
void MyDayByte(Form3Members& form3);

} // namespace tariff
