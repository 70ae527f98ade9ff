#pragma once

#include <QByteArray>

// A record's values as the journal keeps them from schema version 2 on: their compact JSON
// deflated against a dictionary of the texts a reading's values repeat, some 25 bytes where the
// text takes 230. Schema 1 kept the text itself, which is still read as it is.
namespace journal {

QByteArray packValues(const QByteArray& json);
// The JSON again; empty where `packed` is not what packValues() makes.
QByteArray unpackValues(const QByteArray& packed);

} // namespace journal
