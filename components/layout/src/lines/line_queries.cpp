// Caret stops, caret x, hit offsets and spans on a laid-out line.
#include "layout/line_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkwright::layout {

namespace {

bool is_break(ClusterKind k) {
  return k == ClusterKind::LineBreak || k == ClusterKind::PageBreak || k == ClusterKind::ColumnBreak;
}

/// Position k of the first cluster of the line that the offset is at or before.
std::optional<std::size_t> caret_position(const ParaLayout& pl, const Line& line, std::uint64_t offset, bool skip_missing,
                                          bool& beyond) {
  beyond = false;
  for (auto c = line.c0; c < line.c1; ++c) {
    if (c >= pl.clusters.size()) {
      if (skip_missing) continue;
      beyond = true;
      return std::nullopt;
    }
    const auto& cl = pl.clusters[c];
    if (offset <= cl.start || offset < cl.end) return static_cast<std::size_t>(c - line.c0);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::uint64_t> line_caret_offsets(const ParaLayout& pl, std::size_t li) {
  std::vector<std::uint64_t> out;
  if (li >= pl.lines.size()) return out;
  const Line& line = pl.lines[li];
  for (auto c = line.c0; c < line.c1; ++c)
    if (c < pl.clusters.size()) out.push_back(pl.clusters[c].start);
  const bool last_line = li + 1 == pl.lines.size();
  if (line.c1 <= line.c0) {
    out.push_back(line.stop);
  } else if (line.c1 - 1 >= pl.clusters.size()) {
    if (line.end != LineEnd::Wrap || last_line) out.push_back(line.stop);
  } else {
    const bool brk = is_break(pl.clusters[line.c1 - 1].kind);
    if (line.end != LineEnd::Wrap ? !brk : (last_line && !brk)) out.push_back(line.stop);
  }
  return out;
}

std::optional<float> caret_x_in_line(const ParaLayout& pl, std::size_t li, std::uint64_t offset) {
  if (li >= pl.lines.size()) return std::nullopt;
  const Line& line = pl.lines[li];
  bool beyond = false;
  if (line.vis.empty()) {
    const auto k = caret_position(pl, line, offset, false, beyond);
    if (beyond) return std::nullopt;
    if (k) {
      if (*k >= line.xs.size()) return std::nullopt;
      return line.xs[*k];
    }
    if (line.xs.empty()) return std::nullopt;
    return line.xs.back();
  }
  const auto k = caret_position(pl, line, offset, true, beyond);
  auto leading = [](const VisCl& v) { return (v.level & 1) ? v.x + v.w : v.x; };
  auto trailing = [](const VisCl& v) { return (v.level & 1) ? v.x : v.x + v.w; };
  if (k) {
    if (*k >= line.vis.size()) return std::nullopt;
    const auto& cur = line.vis[*k];
    if (*k > 0 && offset <= pl.clusters[line.c0 + *k].start) {
      const auto& prev = line.vis[*k - 1];
      return prev.level > cur.level ? trailing(prev) : leading(cur);
    }
    return leading(cur);
  }
  const float h = line.hyphen ? line.hyphen->adv : 0.0f;
  const auto& lastv = line.vis.back();
  return (lastv.level & 1) ? lastv.x - h : lastv.x + lastv.w + h;
}

std::uint64_t offset_at_x_in_line(const ParaLayout& pl, std::size_t li, float x) {
  if (li >= pl.lines.size()) return pl.text_len;
  const Line& line = pl.lines[li];
  const auto offsets = line_caret_offsets(pl, li);
  std::uint64_t best = line.start;
  float dist = std::numeric_limits<float>::max();
  for (std::size_t k = 0; k < offsets.size(); ++k) {
    std::optional<float> cx;
    if (!line.vis.empty()) cx = caret_x_in_line(pl, li, offsets[k]);
    else if (k < line.xs.size()) cx = line.xs[k];
    else break;
    if (!cx) continue;
    const float d = std::fabs(*cx - x);
    if (d < dist) {
      dist = d;
      best = offsets[k];
    }
  }
  return best;
}

std::vector<Span> line_cluster_spans(const Line& line, std::uint64_t a, std::uint64_t b) {
  a = std::max(a, line.c0);
  b = std::min(b, line.c1);
  if (a >= b) return {};
  const std::size_t i = a - line.c0, j = b - line.c0;
  if (!line.vis.empty()) {
    if (j > line.vis.size()) return {};
    std::vector<Span> spans;
    for (std::size_t k = i; k < j; ++k)
      if (line.vis[k].w > 0) spans.emplace_back(line.vis[k].x, line.vis[k].x + line.vis[k].w);
    std::stable_sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.first < q.first; });
    std::vector<Span> merged;
    for (const auto& s : spans) {
      if (!merged.empty() && s.first <= merged.back().second + 0.01f) merged.back().second = std::max(merged.back().second, s.second);
      else merged.push_back(s);
    }
    return merged;
  }
  if (i >= line.xs.size()) return {};
  return {{line.xs[i], j < line.xs.size() ? line.xs[j] : line.xs.back()}};
}

std::vector<Span> line_byte_spans(const ParaLayout& pl, std::size_t li, std::uint64_t from, std::uint64_t to) {
  if (li >= pl.lines.size()) return {};
  const Line& line = pl.lines[li];
  if (!line.vis.empty()) {
    std::optional<std::uint64_t> first, last;
    for (auto c = line.c0; c < line.c1 && c < pl.clusters.size(); ++c) {
      const auto& cl = pl.clusters[c];
      if (cl.start < to && from < cl.end) {
        if (!first) first = c;
        last = c;
      }
    }
    if (!first) return {};
    return line_cluster_spans(line, *first, *last + 1);
  }
  const auto x0 = caret_x_in_line(pl, li, from), x1 = caret_x_in_line(pl, li, to);
  if (!x0 || !x1) return {};
  return {{*x0, *x1}};
}

std::vector<std::size_t> stretchable_spaces(const std::vector<Cluster>& items, const std::vector<float>& positions,
                                            std::size_t base, float limit, std::size_t first, std::size_t end) {
  std::vector<std::size_t> out;
  for (std::size_t i = first; i < end && i < items.size(); ++i) {
    if (items[i].kind != ClusterKind::Space) continue;
    const std::size_t rel = i - base;
    const float pos = (i >= base && rel < positions.size()) ? positions[rel] : std::numeric_limits<float>::max();
    if (pos < limit - 0.01f) out.push_back(i);
  }
  return out;
}

std::vector<std::pair<std::size_t, float>> shrinkable_spaces(const std::vector<Cluster>& items,
                                                             const std::vector<float>& positions, std::size_t base,
                                                             float limit, std::size_t first, std::size_t end) {
  std::vector<std::pair<std::size_t, float>> out;
  for (const auto i : stretchable_spaces(items, positions, base, limit, first, end)) out.emplace_back(i, items[i].adv);
  return out;
}

}  // namespace inkwright::layout
