// Custom geometry of DrawingML shapes as freeform polylines, and the pen and
// replay order that ink drawings carry in their names.
#include <algorithm>
#include <limits>

#include <base/unicode.h>
#include <doc/freeform_ops.h>

#include "docx/ooxml_values.h"
#include "docx/read_drawing.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxPaths = 256;
constexpr std::size_t kMaxPoints = 5000;
constexpr double kCoordLimit = 1e12;

using Point = std::pair<double, double>;

Point bezier_point(std::vector<Point> pts, double t) {
  if (pts.empty()) return {0, 0};
  while (pts.size() > 1) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      pts[i] = {pts[i].first + (pts[i + 1].first - pts[i].first) * t,
                pts[i].second + (pts[i + 1].second - pts[i].second) * t};
    pts.pop_back();
  }
  return pts.front();
}

struct SubPath {
  std::vector<Point> pts;
  bool closed = false;
};

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  auto white_at = [&](std::size_t at, std::size_t& len) {
    base::Utf8Char c = base::decode_utf8(text, at);
    len = c.length == 0 ? 1 : c.length;
    return c.valid && base::is_white_space(c.code_point);
  };
  std::size_t len = 0;
  while (i < text.size() && out.size() < 64) {
    while (i < text.size() && white_at(i, len)) i += len;
    const std::size_t start = i;
    while (i < text.size() && !white_at(i, len)) i += len;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

std::optional<doc::Freeform> custom_geometry_to_freeform(const XmlElement& sp_pr, float w, float h) {
  const XmlElement* cust = xml_child(sp_pr, "a:custGeom");
  const XmlElement* list = cust ? xml_child(*cust, "a:pathLst") : nullptr;
  if (!list) return std::nullopt;
  doc::Freeform out;
  out.w = w;
  out.h = h;
  std::size_t path_elements = 0;
  for (const XmlElement* path : xml_child_elements(list->children)) {
    if (path->name != "a:path") continue;
    if (++path_elements > kMaxPaths || out.paths.size() >= kMaxPaths) break;
    auto dim = [&](std::string_view name, float fallback) {
      auto v = parse_ooxml_int(xml_attr(*path, name).value_or(""));
      return v && *v > 0 ? static_cast<double>(*v) : static_cast<double>(fallback) * 12700.0;
    };
    const double pw = dim("w", w);
    const double ph = dim("h", h);
    const bool filled = xml_attr(*path, "fill").value_or("") != "none";
    std::vector<SubPath> done;
    std::vector<Point> open;
    auto finish = [&](bool closed) {
      if (!open.empty()) done.push_back(SubPath{std::move(open), closed});
      open.clear();
    };
    for (const XmlElement* cmd : xml_child_elements(path->children)) {
      if (open.size() > kMaxPoints - 1 || done.size() >= kMaxPaths) break;
      std::vector<Point> pts;
      for (const XmlElement* pt : xml_child_elements(cmd->children)) {
        if (pt->name != "a:pt" || pts.size() >= 8) continue;
        auto x = parse_ooxml_int(xml_attr(*pt, "x").value_or(""));
        auto y = parse_ooxml_int(xml_attr(*pt, "y").value_or(""));
        if (!x || !y) continue;
        pts.emplace_back(std::clamp(static_cast<double>(*x), -kCoordLimit, kCoordLimit),
                         std::clamp(static_cast<double>(*y), -kCoordLimit, kCoordLimit));
      }
      const std::string_view op = xml_local_name(*cmd);
      if (op == "moveTo") {
        finish(false);
        if (!pts.empty()) open.push_back(pts.front());
      } else if (op == "lnTo") {
        if (!pts.empty()) open.push_back(pts.front());
      } else if (op == "close") {
        finish(true);
      } else if (op == "cubicBezTo" || op == "quadBezTo") {
        if (open.empty()) {
          if (!pts.empty()) open.push_back(pts.back());
        } else {
          std::vector<Point> polygon{open.back()};
          polygon.insert(polygon.end(), pts.begin(), pts.end());
          for (int k = 1; k <= 8; ++k) open.push_back(bezier_point(polygon, k / 8.0));
        }
      }
    }
    if (!open.empty()) finish(open.size() >= 3 && open.front() == open.back());
    const double fx = pw > 0 ? static_cast<double>(w) / pw : 1.0 / 12700.0;
    const double fy = ph > 0 ? static_cast<double>(h) / ph : 1.0 / 12700.0;
    for (SubPath& sub : done) {
      if (out.paths.size() >= kMaxPaths) break;
      doc::FreePath fp;
      fp.closed = sub.closed && filled;
      const std::size_t n = std::min(sub.pts.size(), kMaxPoints);
      fp.pts.reserve(n);
      for (std::size_t i = 0; i < n; ++i)
        fp.pts.emplace_back(static_cast<float>(sub.pts[i].first * fx), static_cast<float>(sub.pts[i].second * fy));
      out.paths.push_back(std::move(fp));
    }
  }
  out = doc::freeform_sanitize(std::move(out));
  if (out.paths.empty()) return std::nullopt;
  return out;
}

float line_fill_alpha(const XmlElement* ln) {
  if (!ln) return 1.0f;
  const XmlElement* solid = xml_child(*ln, "a:solidFill");
  auto kids = solid ? xml_child_elements(solid->children) : std::vector<const XmlElement*>{};
  const XmlElement* alpha = kids.empty() ? nullptr : xml_child(*kids.front(), "a:alpha");
  auto v = alpha ? parse_ooxml_int(xml_attr(*alpha, "val").value_or("")) : std::nullopt;
  if (!v) return 1.0f;
  return static_cast<float>(std::clamp<std::int64_t>(*v, 0, 100000)) / 100000.0f;
}

std::optional<doc::InkTool> ink_tool_from_name(std::string_view name) {
  auto words = words_of(name);
  if (words.size() < 2 || words[0] != "Ink") return std::nullopt;
  std::string second(words[1]);
  for (char& c : second)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (second == "pen") return doc::InkTool::Pen;
  if (second == "pencil") return doc::InkTool::Pencil;
  if (second == "highlighter") return doc::InkTool::Highlighter;
  return std::nullopt;
}

std::optional<std::uint32_t> ink_order_from_name(std::string_view name) {
  auto words = words_of(name);
  for (std::size_t i = 3; i < words.size(); ++i) {
    std::string_view w = words[i];
    if (!w.starts_with('#')) continue;
    w.remove_prefix(1);
    if (w.starts_with('+')) w.remove_prefix(1);
    if (w.empty() || w.size() > 10) continue;
    std::uint64_t v = 0;
    bool ok = true;
    for (char c : w) {
      if (c < '0' || c > '9') {
        ok = false;
        break;
      }
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (ok && v <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(v);
  }
  return std::nullopt;
}

}  // namespace inkwright::docx
