// Freeform drawing limits, placement and hit distance.
#include <doc/freeform_ops.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace inkwright::doc {

namespace {

constexpr float kCoordLimit = 1'000'000.0f;

float clamp_coord(float v) { return std::min(std::max(v, -kCoordLimit), kCoordLimit); }

float sanitized_extent(float v) {
  if (!std::isfinite(v)) return 0;
  return std::max(clamp_coord(v), 0.0f);
}

float axis_scale(float box, float extent) {
  float s = extent > 0 ? box / extent : 1.0f;
  return std::isfinite(s) ? s : 1.0f;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

using Pt = std::pair<float, float>;

double segment_distance(const Pt& p, const Pt& a, const Pt& b) {
  double dx = static_cast<double>(b.first) - a.first, dy = static_cast<double>(b.second) - a.second;
  double len2 = dx * dx + dy * dy;
  double t = 0;
  if (len2 > 0) {
    t = ((static_cast<double>(p.first) - a.first) * dx + (static_cast<double>(p.second) - a.second) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
  }
  double ex = static_cast<double>(p.first) - (a.first + t * dx);
  double ey = static_cast<double>(p.second) - (a.second + t * dy);
  return std::hypot(ex, ey);
}

}  // namespace

Freeform freeform_sanitize(Freeform drawing) {
  drawing.w = sanitized_extent(drawing.w);
  drawing.h = sanitized_extent(drawing.h);
  drawing.alpha = std::isfinite(drawing.alpha) ? std::clamp(drawing.alpha, 0.0f, 1.0f) : 1.0f;
  if (drawing.paths.size() > kMaxFreeformPaths) drawing.paths.resize(kMaxFreeformPaths);
  for (FreePath& path : drawing.paths) {
    std::erase_if(path.pts, [](const Pt& p) { return !std::isfinite(p.first) || !std::isfinite(p.second); });
    if (path.pts.size() > kMaxFreeformPoints) path.pts.resize(kMaxFreeformPoints);
    for (Pt& p : path.pts) p = {clamp_coord(p.first), clamp_coord(p.second)};
  }
  std::erase_if(drawing.paths, [](const FreePath& path) { return path.pts.empty(); });
  return drawing;
}

std::optional<InkTool> ink_tool_from_name(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = ascii_lower(c);
  for (std::size_t i = 0; i < kInkToolNames.size(); ++i)
    if (lower == kInkToolNames[i]) return static_cast<InkTool>(i);
  return std::nullopt;
}

std::vector<FreePath> freeform_paths_in_box(const Freeform& drawing, float x0, float y0, float bw, float bh) {
  const float sx = axis_scale(bw, drawing.w);
  const float sy = axis_scale(bh, drawing.h);
  std::vector<FreePath> out;
  std::size_t paths = std::min(drawing.paths.size(), kMaxFreeformPaths);
  out.reserve(paths);
  for (std::size_t i = 0; i < paths; ++i) {
    const FreePath& src = drawing.paths[i];
    FreePath path;
    path.closed = src.closed;
    std::size_t points = std::min(src.pts.size(), kMaxFreeformPoints);
    path.pts.reserve(points);
    for (std::size_t k = 0; k < points; ++k)
      path.pts.emplace_back(src.pts[k].first * sx + x0, src.pts[k].second * sy + y0);
    out.push_back(std::move(path));
  }
  return out;
}

std::optional<float> freeform_distance(const Freeform& drawing, float x0, float y0, float bw, float bh, float px,
                                       float py) {
  const Pt p{px, py};
  std::optional<float> best;
  auto consider = [&](double d) {
    auto f = static_cast<float>(d);
    if (!std::isfinite(f)) return;
    if (!best || f < *best) best = f;
  };
  for (const FreePath& path : freeform_paths_in_box(drawing, x0, y0, bw, bh)) {
    const auto& pts = path.pts;
    if (pts.size() == 1) {
      consider(segment_distance(p, pts[0], pts[0]));
      continue;
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) consider(segment_distance(p, pts[i], pts[i + 1]));
    if (path.closed && pts.size() > 2) consider(segment_distance(p, pts.back(), pts.front()));
  }
  return best;
}

}  // namespace inkwright::doc
