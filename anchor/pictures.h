// The control's two pictures as Windows BMP files, 4 bits per pixel with a 16-colour palette,
// drawn in code at first use: the 32 x 32 face and the 16 x 15 toolbox button.
#pragma once

#include <cstdint>
#include <vector>

namespace tenbrace {

const std::vector<std::uint8_t>& facePicture();
const std::vector<std::uint8_t>& toolboxPicture();

// Encodes a picture of palette indexes (row by row, top row first, values 0..15).
std::vector<std::uint8_t> encodeBmp4(int width, int height,
                                     const std::vector<std::uint8_t>& pixels);

} // namespace tenbrace
