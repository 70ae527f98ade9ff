/*
 * Draws an anchor button as palette indexes and packs it into a complete BMP file in memory.
 * Control runs from a picture getter through drawAnchor, which yields one index per pixel with the
 * top row first, to encodeBmp4, which adds headers and palette and stores the rows bottom first.
 * Each getter does this once and keeps the bytes in its own static, so later calls return the same
 * vector.
 */
#include "pictures.h"

#include <cmath>
#include <cstdlib>

namespace tenbrace {

namespace {

// The classic 16-colour palette as blue, green, red, reserved.
constexpr std::uint8_t kPalette[16][4] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kNavy = 4;
constexpr std::uint8_t kSilver = 7;
constexpr std::uint8_t kGrey = 8;
constexpr std::uint8_t kWhite = 15;

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 630 is stored as 76 02 00 00, the little-endian order BMP uses.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// An anchor on a raised button face, scaled to the picture: ring, shank, stock and the curved
// arms with their flukes.
std::vector<std::uint8_t> drawAnchor(int width, int height)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height), kSilver);
    auto set = [&](int x, int y, std::uint8_t c) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            px[static_cast<std::size_t>(y * width + x)] = c;
    };
    for (int x = 0; x < width; ++x) {
        set(x, 0, kWhite);
        set(x, height - 1, kBlack);
    }
    // Runs after the top and bottom edges and so decides two shared corners: bottom left ends
    // white, top right black.
    for (int y = 0; y < height; ++y) {
        set(0, y, kWhite);
        set(width - 1, y, kBlack);
    }
    // Pixel centres are mapped to one 32 x 32 design, so the same shape tests serve both sizes: at
    // width 16, sx is 0.5 and x = 7 gives u = 15.
    const double sx = width / 32.0;
    const double sy = height / 32.0;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const double u = (x + 0.5) / sx; // design coordinates on a 32 x 32 grid
            const double v = (y + 0.5) / sy;
            const double ringDistance = std::hypot(u - 16.0, v - 7.0);
            const bool ring = ringDistance >= 1.6 && ringDistance <= 3.4;
            const bool shank = std::abs(u - 16.0) <= 1.3 && v >= 10.0 && v <= 26.5;
            const bool stock = std::abs(v - 12.5) <= 1.2 && std::abs(u - 16.0) <= 6.5;
            const double armDistance = std::hypot(u - 16.0, v - 17.0);
            const bool arms = v >= 17.0 && armDistance >= 8.5 && armDistance <= 10.8;
            const bool flukes = v >= 15.0 && v <= 19.5 && std::abs(std::abs(u - 16.0) - 9.6) <= 1.8;
            if (ring || shank || stock || arms || flukes)
                set(x, y, kNavy);
        }
    }
    for (int x = 1; x < width - 1; ++x)
        set(x, height - 2, kGrey);
    for (int y = 1; y < height - 1; ++y)
        set(width - 2, y, kGrey);
    return px;
}

} // namespace

// The pixels vector must hold at least width * height entries, since the inner loop indexes it by
// y * width + x.
std::vector<std::uint8_t> encodeBmp4(int width, int height, const std::vector<std::uint8_t>& pixels)
{
    // Rows are padded to whole 32-bit units: width 32 needs 128 bits, so 16 bytes; width 17 needs
    // 68 bits, rounded up to 12 bytes.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(((width * 4 + 31) / 32) * 4);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    // The two headers and the palette come to 118 bytes, which is also the offset of the pixel
    // data; the face is 118 + 512 = 630 bytes.
    const std::uint32_t headerBytes = 14 + 40 + 16 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + imageBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height)); // positive: rows stored bottom first
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // no compression
    put32(out, imageBytes);
    put32(out, 3780); // 96 dpi in pixels per metre
    put32(out, 3780);
    put32(out, 16);
    put32(out, 0);
    for (const auto& entry : kPalette)
        out.insert(out.end(), entry, entry + 4);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            // Two pixels share a byte, the left one in the high half: indexes 7 and 4 become 0x74.
            // The mask keeps a larger value from spilling into its neighbour.
            const std::uint8_t index = pixels[static_cast<std::size_t>(y * width + x)] & 0x0F;
            row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? (index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

const std::vector<std::uint8_t>& facePicture()
{
    static const std::vector<std::uint8_t> picture = encodeBmp4(32, 32, drawAnchor(32, 32));
    return picture;
}

const std::vector<std::uint8_t>& toolboxPicture()
{
    static const std::vector<std::uint8_t> picture = encodeBmp4(16, 15, drawAnchor(16, 15));
    return picture;
}

} // namespace tenbrace
