// Chart data carried by chart drawings: type, categories, series and the
// normalisation every producer of chart data goes through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class ChartKind : std::uint8_t { Column, ColumnStacked, Bar, BarStacked, Line, Area, Pie, Doughnut, Scatter };
enum class LegendPos : std::uint8_t { Right, Left, Top, Bottom };

struct ChartSeries {
  std::string name;
  std::vector<std::optional<double>> values;  ///< none = missing point
  friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

struct ChartSpec {
  INKWRIGHT_RECORD_OUT_OF_LINE(ChartSpec);
  ChartKind kind = ChartKind::Column;
  std::vector<std::string> categories;
  std::vector<ChartSeries> series;
  std::optional<std::string> title;
  std::optional<LegendPos> legend;
  bool data_labels = false;
  friend bool operator==(const ChartSpec&, const ChartSpec&) = default;
};

inline constexpr std::size_t kChartMaxSeries = 255;
inline constexpr std::size_t kChartMaxPoints = 4000;
inline constexpr std::size_t kChartMaxValues = 100000;
inline constexpr std::size_t kChartMaxTextChars = 255;

/// The data a new chart of that kind starts with.
[[nodiscard]] ChartSpec default_chart_data(ChartKind kind);
/// Bounds series, points and texts; every series ends with one slot per category.
void normalize_chart(ChartSpec& chart);
[[nodiscard]] ChartSpec normalized_chart(ChartSpec chart);
/// Control characters to spaces, trimmed, at most 255 characters.
[[nodiscard]] std::string chart_text(std::string_view text);
/// "right", "left", "top", "bottom" (trimmed, ASCII case ignored); else none.
[[nodiscard]] std::optional<LegendPos> parse_legend_pos(std::string_view word);
[[nodiscard]] std::optional<ChartKind> parse_chart_kind(std::string_view word);

}  // namespace inkwright::doc
