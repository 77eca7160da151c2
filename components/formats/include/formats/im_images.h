// Pictures entering the intermediate model: recognised by their leading bytes,
// sized from their headers when the source gives no size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <formats/im_model.h>

namespace inkwright::formats {

/// "png", "jpeg", "gif", "webp" or "bmp" from the leading bytes; empty otherwise.
[[nodiscard]] std::string sniff_image_format(std::span<const std::uint8_t> bytes);

/// Width and height in pixels from the header, when it can be read.
[[nodiscard]] std::optional<std::pair<std::uint32_t, std::uint32_t>> image_pixel_size(
    std::span<const std::uint8_t> bytes);

/// An Image inline for recognised picture bytes, or nothing. A missing size is
/// taken from the other one by the picture's proportions, else from its pixels
/// (0.75 pt each), else 72 pt.
[[nodiscard]] std::optional<ImImage> im_image_from_bytes(std::vector<std::uint8_t> bytes, std::optional<float> width,
                                                         std::optional<float> height, std::string alt);

}  // namespace inkwright::formats
