#include <formats/im_images.h>

#include <cmath>

namespace inkwright::formats {

namespace {

std::uint32_t be16(std::span<const std::uint8_t> b, std::size_t i) { return (b[i] << 8) | b[i + 1]; }
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t i) { return b[i] | (b[i + 1] << 8); }
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t i) {
  return (std::uint32_t{b[i]} << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t i) {
  return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (std::uint32_t{b[i + 3]} << 24);
}

}  // namespace

std::string sniff_image_format(std::span<const std::uint8_t> b) {
  if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return "png";
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "jpeg";
  if (b.size() >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') return "gif";
  if (b.size() >= 12 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F' && b[8] == 'W' && b[9] == 'E' &&
      b[10] == 'B' && b[11] == 'P')
    return "webp";
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return "bmp";
  return {};
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> image_pixel_size(std::span<const std::uint8_t> b) {
  const std::string kind = sniff_image_format(b);
  if (kind == "png" && b.size() >= 24) return std::pair{be32(b, 16), be32(b, 20)};
  if (kind == "gif" && b.size() >= 10) return std::pair{le16(b, 6), le16(b, 8)};
  if (kind == "bmp" && b.size() >= 26) {
    const auto h = static_cast<std::int32_t>(le32(b, 22));
    return std::pair{le32(b, 18), static_cast<std::uint32_t>(h < 0 ? -static_cast<std::int64_t>(h) : h)};
  }
  if (kind == "jpeg") {
    std::size_t i = 2;
    // Walk the segments up to the first frame header; bounded by the input.
    while (i + 9 < b.size()) {
      if (b[i] != 0xFF) return std::nullopt;
      const std::uint8_t marker = b[i + 1];
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      const std::uint32_t len = be16(b, i + 2);
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
        return std::pair{be16(b, i + 7), be16(b, i + 5)};
      if (len < 2) return std::nullopt;
      i += 2 + len;
    }
  }
  return std::nullopt;
}

std::optional<ImImage> im_image_from_bytes(std::vector<std::uint8_t> bytes, std::optional<float> width,
                                           std::optional<float> height, std::string alt) {
  std::string kind = sniff_image_format(bytes);
  if (kind.empty()) return std::nullopt;
  auto valid = [](std::optional<float> v) { return v && std::isfinite(*v) && *v > 0; };
  if (!valid(width)) width.reset();
  if (!valid(height)) height.reset();
  float w = 72, h = 72;
  const auto px = image_pixel_size(bytes);
  const bool has_px = px && px->first > 0 && px->second > 0;
  if (width && height) {
    w = *width, h = *height;
  } else if (width) {
    w = *width;
    h = has_px ? w * static_cast<float>(px->second) / static_cast<float>(px->first) : w;
  } else if (height) {
    h = *height;
    w = has_px ? h * static_cast<float>(px->first) / static_cast<float>(px->second) : h;
  } else if (has_px) {
    w = static_cast<float>(px->first) * 0.75F;
    h = static_cast<float>(px->second) * 0.75F;
  }
  ImImage image;
  image.ext = kind == "jpeg" ? "jpg" : kind;
  image.alt = std::move(alt);
  image.data = doc::SharedBytes(std::move(bytes));
  image.width = w;
  image.height = h;
  return image;
}

}  // namespace inkwright::formats
