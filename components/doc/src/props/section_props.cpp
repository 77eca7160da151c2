// Section property operations and the column and grid computations on a section.
#include <doc/section_props.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkwright::doc {

bool section_props_eq(const SectionProps& a, const SectionProps& b) { return value_eq(a, b); }

std::optional<DocGridType> doc_grid_type_from_name(std::string_view name) {
  return enum_from_name<DocGridType>(name);
}

namespace {
constexpr float kMinExtent = 18;

float text_width(const SectionProps& s) {
  return std::max(s.page_w - s.margin_left - s.margin_right - s.gutter, kMinExtent);
}

float text_height(const SectionProps& s) {
  return std::max(s.page_h - s.margin_top - s.margin_bottom, kMinExtent);
}

float char_pitch(const SectionProps& s, float font_size) {
  double c = 0;
  if (s.doc_grid) c = std::clamp<double>(s.doc_grid->char_space, -6488064.0, 6488064.0) / 4096.0;
  double f = std::isfinite(font_size) ? std::clamp<double>(font_size, 1.0, 1584.0) : 10.5;
  return static_cast<float>(std::clamp(c + f, 1.0, 1584.0));
}

// floor(extent / pitch + 0.001) as an unsigned count, at least 1. A NaN (a page
// size that is not a number) counts as 0 and so gives 1.
std::uint32_t count_fitting(double extent, double pitch) {
  double v = std::floor(extent / pitch + 0.001);
  std::uint32_t n = 0;
  if (!(v > 0)) n = 0;
  else if (v >= 4294967295.0) n = std::numeric_limits<std::uint32_t>::max();
  else n = static_cast<std::uint32_t>(v);
  return n == 0 ? 1 : n;
}
}  // namespace

std::vector<ColumnBox> section_column_boxes(const SectionProps& s) {
  std::uint32_t n = std::clamp<std::uint32_t>(s.columns.count, 1, 45);
  float w_total = text_width(s);
  std::vector<ColumnBox> boxes;
  boxes.reserve(n);
  if (!s.columns.widths.empty() && s.columns.widths.size() == n) {
    float x = 0;
    for (const auto& [width, space] : s.columns.widths) {
      boxes.push_back({x, std::max(width, kMinExtent)});
      x += width + space;
    }
  } else {
    float g = std::max(s.columns.space, 0.0f);
    float w = std::max((w_total - static_cast<float>(n - 1) * g) / static_cast<float>(n), kMinExtent);
    for (std::uint32_t i = 0; i < n; ++i) boxes.push_back({static_cast<float>(i) * (w + g), w});
  }
  if (s.rtl) {
    for (auto& b : boxes) b.x = w_total - b.x - b.width;
  }
  return boxes;
}

std::optional<float> section_char_pitch(const SectionProps& s, float font_size) {
  if (!s.doc_grid) return std::nullopt;
  if (s.doc_grid->kind != DocGridType::LinesAndChars && s.doc_grid->kind != DocGridType::SnapToChars)
    return std::nullopt;
  return char_pitch(s, font_size);
}

std::uint32_t section_chars_per_line(const SectionProps& s, float font_size) {
  return count_fitting(text_width(s), char_pitch(s, font_size));
}

std::uint32_t section_lines_per_page(const SectionProps& s) {
  double p = s.doc_grid ? s.doc_grid->line_pitch : 18.0;
  p = std::isfinite(p) ? std::clamp(p, 1.0, 1584.0) : 18.0;
  return count_fitting(text_height(s), p);
}

}  // namespace inkwright::doc
