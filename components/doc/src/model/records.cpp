// Computations that belong to the document-level records.
#include <doc/doc_records.h>

#include <algorithm>
#include <cmath>

#include "model/text_util.h"

namespace inkwright::doc {

std::pair<float, float> watermark_size(const Watermark& watermark, float page_w, float page_h) {
  if (watermark.size) {
    const auto [w, h] = *watermark.size;
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) return {std::min(w, 4000.0f), std::min(h, 4000.0f)};
  }
  auto page = [](float v) { return std::min(std::max(std::isfinite(v) ? v : 0.0f, 72.0f), 4000.0f); };
  const float pw = page(page_w);
  float base = pw;
  if (watermark.diagonal) {
    const float ph = page(page_h);
    base = std::sqrt(pw * pw + ph * ph);
  }
  const float box_w = std::min(std::max(base / 2, 36.0f), 2000.0f);
  std::size_t count = 0;
  for (std::size_t i = 0; i < watermark.text.size() && count < 200; ++count) {
    std::size_t len = 1;
    detail::decode_at(watermark.text, i, &len);
    i += len;
  }
  if (count == 0) count = 1;
  const float box_h = std::min(std::max(box_w / (static_cast<float>(count) * 0.55f), 12.0f), 400.0f);
  return {box_w, box_h};
}

}  // namespace inkwright::doc
