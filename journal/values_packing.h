#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <memory>

// A record's values as the journal keeps them from schema version 2 on: their compact JSON
// deflated against a dictionary of the texts a reading's values repeat, some 25 bytes where the
// text takes 230. Schema 1 kept the text itself, which is still read as it is.
namespace journal {

QByteArray packValues(const QByteArray& json);
// The JSON again; empty where `packed` is not what packValues() makes.
QByteArray unpackValues(const QByteArray& packed);

// The opening bytes of many records' values, one after another, with one state kept between them:
// for a reader of a million readings that needs only the registers, which open a reading's JSON.
class ValuesHeads {
public:
    ValuesHeads();
    ~ValuesHeads();
    ValuesHeads(const ValuesHeads&) = delete;
    ValuesHeads& operator=(const ValuesHeads&) = delete;

    static constexpr int kSize = 192;
    // Up to kSize bytes of the JSON `packed` holds; empty where it holds none. Valid until the
    // next call.
    QByteArrayView head(const QByteArray& packed);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::array<char, kSize> bytes_{};
};

} // namespace journal
