// Small pure helpers of the document model used by other subsystems: SmartArt
// layout names and item texts, tab-stop removal near positions, custom dash
// lengths, the layers of a fading effect band and default chart rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/drawing.h>
#include <doc/para_props.h>

namespace inkwright::doc {

/// The layout a text names: the key (white space, "-" and "_" dropped) compared
/// without ASCII case with each layout's id and its display name without spaces;
/// "list" also gives BasicList. None when nothing matches.
[[nodiscard]] std::optional<SmartArtLayout> smart_art_layout_from_name(std::string_view text);

/// One line of at most 255 characters: leading blanks and controls removed,
/// other controls turned into spaces, trailing white space removed.
[[nodiscard]] std::string clean_item_text(std::string_view text);

/// Removes, keeping the order of the rest, every stop within 1.25 pt of any of
/// the positions.
void remove_tab_stops_near(std::vector<TabStop>& stops, std::span<const float> positions);

/// Dash and gap lengths in points for (dash, space) pairs given in
/// hundred-thousandths of the line width; at most 64 pairs are used.
[[nodiscard]] std::vector<float> custom_dash_lengths(std::span<const std::pair<std::uint32_t, std::uint32_t>> pairs,
                                                     float line_width);

/// One layer of a fading band: its distance and its own opacity (0 to 1).
struct EdgeLayer {
  float distance = 0;
  float opacity = 0;
  friend bool operator==(const EdgeLayer&, const EdgeLayer&) = default;
};

/// Layers `first` to `last` (both included) of a band `width` wide reaching in
/// from `outer` in `count` layers whose stack gives opacity `opacity` × i / count.
[[nodiscard]] std::vector<EdgeLayer> edge_layer_steps(float outer, float width, std::uint32_t count, float opacity,
                                                      std::uint32_t first, std::uint32_t last);

/// A row of constant chart data: a label and four numbers.
struct ChartConstRow {
  std::string_view label;
  std::array<double, 4> values{};
};
/// An owned chart row: the label and four present values.
struct ChartRow {
  std::string label;
  std::vector<std::optional<double>> values;
  friend bool operator==(const ChartRow&, const ChartRow&) = default;
};
[[nodiscard]] std::vector<ChartRow> chart_rows_from_constants(std::span<const ChartConstRow> rows);

}  // namespace inkwright::doc
