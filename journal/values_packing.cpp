#include "journal/values_packing.h"

#include <zlib.h>

#include <array>

namespace journal {

namespace {

// Part of the file format: every packed value was made against these very bytes, so that they
// never change. The texts most repeated come last, where deflate reaches them most cheaply.
constexpr char kDictionary[] =
    "{\"clock\":{\"date\":\"2026-01-01\",\"summer_time\":false,\"time\":\"00:00:00\","
    "\"weekday\":1},\"drift_s\":null}"
    "\"T1-T1-T1-T1\",\"T2-T2-T2-T2\",\"T1-T2-T1-T2\",\"T1-T2-T3-T1\","
    "{\"energy_kwh\":{\"t1\":1000.5,\"t2\":2000.25,\"t3\":300.75,\"t4\":400,\"total\":3701.5},"
    "\"times\":[\"07:00\",\"10:00\",\"17:00\",\"21:00\"],\"week\":[\"T1-T2-T3-T4\","
    "\"T1-T2-T3-T4\",\"T1-T2-T3-T4\",\"T1-T2-T3-T4\",\"T1-T2-T3-T4\",\"T2-T2-T2-T4\","
    "\"T2-T2-T2-T4\"]}";

// Raw deflate, with no header or checksum, which the record's own file has, and a window that
// just holds the dictionary and a record's values: the state set up for each record stays small.
constexpr int kWindowBits = -10;
constexpr int kMemoryLevel = 2;

const Bytef* dictionary()
{
    return reinterpret_cast<const Bytef*>(kDictionary);
}

constexpr uInt kDictionarySize = sizeof kDictionary - 1;

} // namespace

QByteArray packValues(const QByteArray& json)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kWindowBits, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    deflateSetDictionary(&stream, dictionary(), kDictionarySize);
    QByteArray packed(int(deflateBound(&stream, uLong(json.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.constData()));
    stream.avail_in = uInt(json.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.truncate(done ? qsizetype(stream.total_out) : 0);
    deflateEnd(&stream);
    return packed;
}

QByteArray unpackValues(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit2(&stream, kWindowBits) != Z_OK)
        return {};
    inflateSetDictionary(&stream, dictionary(), kDictionarySize);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    QByteArray json;
    std::array<char, 4096> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        json.append(chunk.data(), qsizetype(chunk.size() - stream.avail_out));
        // Input used up before the end of the stream: cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? json : QByteArray();
}

struct ValuesHeads::Stream {
    z_stream z{};
    bool ready = false;
};

ValuesHeads::ValuesHeads() : stream_(std::make_unique<Stream>())
{
    stream_->ready = inflateInit2(&stream_->z, kWindowBits) == Z_OK;
}

ValuesHeads::~ValuesHeads()
{
    if (stream_->ready)
        inflateEnd(&stream_->z);
}

QByteArrayView ValuesHeads::head(const QByteArray& packed)
{
    z_stream& z = stream_->z;
    if (!stream_->ready || inflateReset(&z) != Z_OK ||
        inflateSetDictionary(&z, dictionary(), kDictionarySize) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(bytes_.data());
    z.avail_out = uInt(bytes_.size());
    const int status = inflate(&z, Z_SYNC_FLUSH);
    // A head cut off by the buffer's end is what was asked for.
    if (status != Z_STREAM_END && status != Z_OK && status != Z_BUF_ERROR)
        return {};
    return QByteArrayView(bytes_.data(), qsizetype(bytes_.size() - z.avail_out));
}

} // namespace journal
