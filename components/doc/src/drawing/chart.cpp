// Chart data defaults, normalisation and word parsers.
#include <doc/chart.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "model/text_util.h"

namespace inkwright::doc {
namespace {

std::string_view trim_ascii_and_ws(std::string_view s) {
  // Words are compared after trimming Unicode white space.
  std::size_t b = 0, e = s.size();
  while (b < e) {
    std::size_t len = 1;
    const char32_t c = detail::decode_at(s, b, &len);
    if (!detail::is_white_space(c)) break;
    b += len;
  }
  while (e > b) {
    const std::size_t p = detail::prev_char_start(s, e);
    std::size_t len = 1;
    const char32_t c = detail::decode_at(s, p, &len);
    if (!detail::is_white_space(c)) break;
    e = p;
  }
  return s.substr(b, e - b);
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

ChartSeries series(std::string name, std::initializer_list<double> values) {
  ChartSeries s;
  s.name = std::move(name);
  for (double v : values) s.values.emplace_back(v);
  return s;
}

}  // namespace

ChartSpec default_chart_data(ChartKind kind) {
  ChartSpec chart;
  chart.kind = kind;
  chart.legend = LegendPos::Bottom;
  switch (kind) {
    case ChartKind::Pie:
    case ChartKind::Doughnut:
      chart.categories = {"North", "East", "South", "West"};
      chart.series.push_back(series("Share", {38, 24, 21, 17}));
      break;
    case ChartKind::Scatter:
      chart.categories = {"1", "2", "3", "4"};
      chart.series.push_back(series("Series 1", {2.1, 3.4, 3.0, 4.6}));
      chart.series.push_back(series("Series 2", {1.2, 1.9, 2.8, 3.1}));
      break;
    default:
      chart.categories = {"Q1", "Q2", "Q3", "Q4"};
      chart.series.push_back(series("Series 1", {3.2, 4.1, 3.6, 5.0}));
      chart.series.push_back(series("Series 2", {2.0, 2.7, 3.9, 3.3}));
      chart.series.push_back(series("Series 3", {1.5, 2.2, 2.4, 3.8}));
      break;
  }
  return chart;
}

std::string chart_text(std::string_view text) {
  std::u32string chars;
  for (std::size_t i = 0; i < text.size() && chars.size() < 1020;) {
    std::size_t len = 1;
    char32_t c = detail::decode_at(text, i, &len);
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) c = U' ';
    chars.push_back(c);
    i += len;
  }
  auto trim_end = [&] {
    while (!chars.empty() && detail::is_white_space(chars.back())) chars.pop_back();
  };
  trim_end();
  std::size_t start = 0;
  while (start < chars.size() && detail::is_white_space(chars[start])) ++start;
  chars.erase(0, start);
  if (chars.size() > kChartMaxTextChars) chars.resize(kChartMaxTextChars);
  trim_end();
  std::string out;
  for (char32_t c : chars) detail::append_utf8(out, c);
  return out;
}

void normalize_chart(ChartSpec& chart) {
  if (chart.series.size() > kChartMaxSeries) chart.series.resize(kChartMaxSeries);
  std::size_t points = chart.categories.size();
  for (const auto& s : chart.series) points = std::max(points, s.values.size());
  points = std::min(points, kChartMaxPoints);
  const std::size_t series_limit = points == 0 ? kChartMaxSeries : std::min(kChartMaxSeries, kChartMaxValues / points);
  if (chart.series.size() > series_limit) chart.series.resize(series_limit);

  if (chart.categories.size() > points) chart.categories.resize(points);
  for (auto& c : chart.categories) c = chart_text(c);
  chart.categories.resize(points);

  for (auto& s : chart.series) {
    s.name = chart_text(s.name);
    if (s.values.size() > points) s.values.resize(points);
    for (auto& v : s.values)
      if (v && !std::isfinite(*v)) v.reset();
    s.values.resize(points);
  }
  if (chart.title) {
    chart.title = chart_text(*chart.title);
    if (chart.title->empty()) chart.title.reset();
  }
}

ChartSpec normalized_chart(ChartSpec chart) {
  normalize_chart(chart);
  return chart;
}

std::optional<LegendPos> parse_legend_pos(std::string_view word) {
  static constexpr std::array<std::string_view, 4> kNames = {"right", "left", "top", "bottom"};
  const std::string w = ascii_lower(trim_ascii_and_ws(word));
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (w == kNames[i]) return static_cast<LegendPos>(i);
  return std::nullopt;
}

std::optional<ChartKind> parse_chart_kind(std::string_view word) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "column", "columnstacked", "bar", "barstacked", "line", "area", "pie", "doughnut", "scatter"};
  const std::string w = ascii_lower(trim_ascii_and_ws(word));
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (w == kNames[i]) return static_cast<ChartKind>(i);
  return std::nullopt;
}

}  // namespace inkwright::doc
