// Small pure helpers shared by drawing, import and chart code.
#include <doc/small_routines.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <base/ascii.h>
#include <base/unicode.h>
#include <doc/text_filters.h>

namespace inkwright::doc {

namespace {

struct LayoutName {
  SmartArtLayout layout;
  std::string_view id;
  std::string_view display;
};
constexpr std::array<LayoutName, 8> kLayouts = {{
    {SmartArtLayout::BasicList, "basicList", "Basic List"},
    {SmartArtLayout::Process, "process", "Basic Process"},
    {SmartArtLayout::Cycle, "cycle", "Basic Cycle"},
    {SmartArtLayout::Hierarchy, "hierarchy", "Hierarchy"},
    {SmartArtLayout::Pyramid, "pyramid", "Basic Pyramid"},
    {SmartArtLayout::Radial, "radial", "Basic Radial"},
    {SmartArtLayout::Matrix, "matrix", "Basic Matrix"},
    {SmartArtLayout::Venn, "venn", "Basic Venn"},
}};

constexpr std::size_t kMaxItemChars = 255;
constexpr float kTabRemovalDistance = 1.25f;
constexpr std::size_t kMaxDashPairs = 64;

std::string without_spaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

/// The text without white space at its end.
std::string_view trim_end_white_space(std::string_view text) {
  std::string_view trimmed = base::trim_white_space(text);
  if (trimmed.empty()) return {};
  auto start = static_cast<std::size_t>(trimmed.data() - text.data());
  return text.substr(0, start + trimmed.size());
}

}  // namespace

std::optional<SmartArtLayout> smart_art_layout_from_name(std::string_view text) {
  std::string key = name_key(text);
  if (base::ascii_iequals(key, "list")) return SmartArtLayout::BasicList;
  for (const LayoutName& l : kLayouts)
    if (base::ascii_iequals(key, l.id) || base::ascii_iequals(key, without_spaces(l.display))) return l.layout;
  return std::nullopt;
}

std::string clean_item_text(std::string_view text) {
  std::string line = one_line_text(trim_start_blank_and_control(text), kMaxItemChars);
  return std::string(trim_end_white_space(line));
}

void remove_tab_stops_near(std::vector<TabStop>& stops, std::span<const float> positions) {
  if (positions.empty()) return;
  std::erase_if(stops, [&](const TabStop& t) {
    return std::any_of(positions.begin(), positions.end(),
                       [&](float p) { return std::fabs(t.pos - p) <= kTabRemovalDistance; });
  });
}

std::vector<float> custom_dash_lengths(std::span<const std::pair<std::uint32_t, std::uint32_t>> pairs,
                                       float line_width) {
  float scale = std::isfinite(line_width) ? std::min(std::max(line_width, 0.25f), 200.0f) : 0.75f;
  auto length = [&](std::uint32_t v) {
    double len = static_cast<double>(v) / 100000.0 * scale;
    return static_cast<float>(std::min(std::max(len, 0.01), 20000.0));
  };
  std::vector<float> out;
  std::size_t n = std::min(pairs.size(), kMaxDashPairs);
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(length(pairs[i].first));
    out.push_back(length(pairs[i].second));
  }
  return out;
}

std::vector<EdgeLayer> edge_layer_steps(float outer, float width, std::uint32_t count, float opacity,
                                        std::uint32_t first, std::uint32_t last) {
  std::vector<EdgeLayer> out;
  if (count == 0 || first > last) return out;
  double n = count;
  double c = opacity;
  for (std::uint64_t i = first; i <= last; ++i) {
    double k = static_cast<double>(i);
    double distance = outer - (k - 0.5) * width / n;
    double rest = 1.0 - (k - 1.0) * c / n;
    double own = rest > 0 ? 1.0 - (1.0 - c * k / n) / rest : 1.0;
    // NaN stays out of the result: a bad opacity gives a fully transparent layer.
    own = std::isnan(own) ? 0.0 : std::clamp(own, 0.0, 1.0);
    out.push_back(EdgeLayer{static_cast<float>(distance), static_cast<float>(own)});
  }
  return out;
}

std::vector<ChartRow> chart_rows_from_constants(std::span<const ChartConstRow> rows) {
  std::vector<ChartRow> out;
  out.reserve(rows.size());
  for (const ChartConstRow& r : rows)
    out.push_back(ChartRow{std::string(r.label), {r.values[0], r.values[1], r.values[2], r.values[3]}});
  return out;
}

}  // namespace inkwright::doc
