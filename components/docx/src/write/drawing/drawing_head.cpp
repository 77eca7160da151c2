// Shared DrawingML pieces: units, transforms, non-visual properties, drawing
// ids, and the wp:inline / wp:anchor head every drawing run starts with.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <doc/inline_object.h>

#include "docx/xml_writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/write_state.h"

namespace inkwright::docx {

DrawingState& drawing_state(WriterState& state) {
  if (!state.drawing) state.drawing = std::make_shared<DrawingState>();
  return *state.drawing;
}

namespace drawing {

namespace {

std::int64_t round_away(double v) { return static_cast<std::int64_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

constexpr std::string_view kDecorativeNs = "http://schemas.microsoft.com/office/drawing/2017/decorative";

constexpr std::string_view kRelH[] = {"column",        "margin",      "page",        "column",
                                      "leftMargin",    "rightMargin", "column",      "column",
                                      "insideMargin",  "outsideMargin", "character", "column"};
constexpr std::string_view kRelV[] = {"paragraph",    "margin",        "page",      "paragraph",
                                      "paragraph",    "paragraph",     "topMargin", "bottomMargin",
                                      "insideMargin", "outsideMargin", "paragraph", "line"};
constexpr std::string_view kAlignH[] = {"left", "center", "right", "inside", "outside"};
constexpr std::string_view kAlignV[] = {"top", "center", "bottom", "inside", "outside"};
constexpr std::string_view kWrapSides[] = {"bothSides", "left", "right", "largest"};

template <std::size_t N>
std::string_view pick(const std::string_view (&names)[N], std::size_t i) {
  return names[i < N ? i : 0];
}

float clamp_finite(float v, float lo, float hi) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, lo, hi);
}

void write_position(std::string& out, std::string_view element, std::string_view rel,
                    const std::optional<doc::FloatAlign>& align, const std::string_view (&names)[5], float offset) {
  xml_write_start(out, element, {{"relativeFrom", rel}});
  if (align) {
    xml_write_text_element(out, "wp:align", {}, pick(names, static_cast<std::size_t>(*align)));
  } else {
    xml_write_text_element(out, "wp:posOffset", {}, emu(offset, -14400.0f, 14400.0f));
  }
  xml_write_end(out, element);
}

void write_wrap_polygon(std::string& out, const doc::Float& f) {
  std::vector<std::pair<std::int32_t, std::int32_t>> points{{0, 0}, {0, 21600}, {21600, 21600}, {21600, 0}};
  bool edited = false;
  if (f.wrap_polygon && f.wrap_polygon->points.size() > 2) {
    points = f.wrap_polygon->points;
    edited = f.wrap_polygon->edited;
  }
  xml_write_start(out, "wp:wrapPolygon", {{"edited", edited ? "1" : "0"}});
  for (std::size_t i = 0; i <= points.size(); ++i) {
    const auto& p = points[i == points.size() ? 0 : i];
    xml_write_empty(out, i == 0 ? "wp:start" : "wp:lineTo",
                    {{"x", std::to_string(p.first)}, {"y", std::to_string(p.second)}});
  }
  xml_write_end(out, "wp:wrapPolygon");
}

void write_wrap(std::string& out, const doc::Float& f) {
  const std::string_view side = pick(kWrapSides, static_cast<std::size_t>(f.wrap_text));
  switch (f.wrap) {
    case doc::WrapKind::Inline: break;
    case doc::WrapKind::Square: xml_write_empty(out, "wp:wrapSquare", {{"wrapText", side}}); break;
    case doc::WrapKind::Tight:
    case doc::WrapKind::Through: {
      const std::string_view name = f.wrap == doc::WrapKind::Tight ? "wp:wrapTight" : "wp:wrapThrough";
      xml_write_start(out, name, {{"wrapText", side}});
      write_wrap_polygon(out, f);
      xml_write_end(out, name);
      break;
    }
    case doc::WrapKind::TopAndBottom: xml_write_empty(out, "wp:wrapTopAndBottom"); break;
    case doc::WrapKind::BehindText:
    case doc::WrapKind::InFrontOfText: xml_write_empty(out, "wp:wrapNone"); break;
  }
}

}  // namespace

std::array<std::string, 4> effect_extent_values(const doc::Float& f, float width, float height) {
  const double angle = normal_rotation(f.rot) * 0.017453292;
  const auto box = [](float v) { return std::isfinite(v) && v > 0 ? std::min(v, 4000.0f) : 0.0f; };
  const double w = box(width);
  const double h = box(height);
  const double c = std::fabs(std::cos(angle));
  const double s = std::fabs(std::sin(angle));
  const double dw = angle == 0 ? 0 : w * c + h * s - w;
  const double dh = angle == 0 ? 0 : w * s + h * c - h;
  const auto side = [&](std::size_t i, double grow) {
    return emu(static_cast<float>(clamp_finite(f.effect[i], 0.0f, 1584.0f) + grow / 2), -14400.0f, 14400.0f);
  };
  return {side(0, dw), side(1, dh), side(2, dw), side(3, dh)};
}

namespace {
void write_effect_extent(std::string& out, const doc::Float& f, float width, float height) {
  const auto v = effect_extent_values(f, width, height);
  xml_write_empty(out, "wp:effectExtent", {{"l", v[0]}, {"t", v[1]}, {"r", v[2]}, {"b", v[3]}});
}
}  // namespace

double normal_rotation(float degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double r = std::fmod(static_cast<double>(degrees), 360.0);
  if (r < 0) r += 360.0;
  return r >= 0 && r < 360.0 ? r : 0.0;
}

std::string emu(float points, float lo, float hi) {
  if (std::isnan(points)) return "0";
  return std::to_string(round_away(static_cast<double>(std::clamp(points, lo, hi)) * 12700.0));
}

std::vector<XmlAttr> xfrm_rot_flip_attrs(float degrees, bool flip_h, bool flip_v) {
  std::vector<XmlAttr> attrs;
  const std::int64_t rot = round_away(normal_rotation(degrees) * 60000.0) % 21600000;
  if (rot != 0) attrs.push_back({"rot", std::to_string(rot)});
  if (flip_h) attrs.push_back({"flipH", "1"});
  if (flip_v) attrs.push_back({"flipV", "1"});
  return attrs;
}

void write_xfrm(std::string& out, float x, float y, float w, float h, float degrees, bool flip_h, bool flip_v) {
  xml_write_start(out, "a:xfrm", std::span<const XmlAttr>(xfrm_rot_flip_attrs(degrees, flip_h, flip_v)));
  xml_write_empty(out, "a:off", {{"x", emu(x, -14400.0f, 14400.0f)}, {"y", emu(y, -14400.0f, 14400.0f)}});
  xml_write_empty(out, "a:ext", {{"cx", emu(w, 0.0f, 14400.0f)}, {"cy", emu(h, 0.0f, 14400.0f)}});
  xml_write_end(out, "a:xfrm");
}

void write_nv_props(std::string& out, std::string_view element, std::string_view id, std::string_view name,
                    std::string_view descr, const doc::Float& placement) {
  std::vector<XmlAttrView> attrs{{"id", id}, {"name", name}};
  const std::string& title = placement.alt.title;
  if (descr.empty() || descr != title) attrs.emplace_back("descr", descr);
  if (!title.empty()) attrs.emplace_back("title", title);
  if (placement.hidden) attrs.emplace_back("hidden", "1");
  if (!placement.alt.decorative) {
    xml_write_empty(out, element, std::span<const XmlAttrView>(attrs));
    return;
  }
  xml_write_start(out, element, std::span<const XmlAttrView>(attrs));
  out += "<a:extLst>";
  xml_write_start(out, "a:ext", {{"uri", "{C183D7F6-B498-43B3-948B-1728B52AA6E4}"}});
  xml_write_empty(out, "adec:decorative", {{"xmlns:adec", kDecorativeNs}, {"val", "1"}});
  out += "</a:ext></a:extLst>";
  xml_write_end(out, element);
}

std::string next_drawing_id(WriterState& state) {
  if (state.drawingIdCounter != std::numeric_limits<std::uint32_t>::max()) ++state.drawingIdCounter;
  return std::to_string(state.drawingIdCounter);
}

std::string shape_drawing_id(WriterState& state, std::uint32_t kept) {
  if (kept != 0 && drawing_state(state).usedShapeIds.insert(kept).second) return std::to_string(kept);
  return next_drawing_id(state);
}

std::string relative_target(std::string_view source, std::string_view target) {
  std::vector<std::string_view> from;
  for (std::size_t start = 0, slash; (slash = source.find('/', start)) != std::string_view::npos; start = slash + 1) {
    from.push_back(source.substr(start, slash - start));
  }
  std::vector<std::string_view> to;
  std::size_t start = 0;
  for (std::size_t slash; (slash = target.find('/', start)) != std::string_view::npos; start = slash + 1) {
    to.push_back(target.substr(start, slash - start));
  }
  const std::string_view leaf = target.substr(start);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string out;
  for (std::size_t i = common; i < from.size(); ++i) out += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    out += to[i];
    out += '/';
  }
  out += leaf;
  return out;
}

void write_drawing_head(WriterState& state, std::string& out, const doc::Float& f, float w, float h,
                        std::string_view id, std::string_view name, std::string_view descr) {
  const std::string cx = emu(w, 0.0f, 14400.0f);
  const std::string cy = emu(h, 0.0f, 14400.0f);
  if (f.wrap == doc::WrapKind::Inline) {
    out += R"(<wp:inline distT="0" distB="0" distL="0" distR="0">)";
    xml_write_empty(out, "wp:extent", {{"cx", cx}, {"cy", cy}});
    write_effect_extent(out, f, w, h);
    write_nv_props(out, "wp:docPr", id, name, descr, f);
    return;
  }
  std::uint32_t height = f.z;
  if (height == 0) {
    height = state.relativeHeightCounter == std::numeric_limits<std::uint32_t>::max()
                 ? state.relativeHeightCounter
                 : state.relativeHeightCounter + 1;
  }
  state.relativeHeightCounter = height;
  const std::string dist = emu(f.dist, 0.0f, 1584.0f);
  xml_write_start(out, "wp:anchor",
                  {{"distT", emu(f.dist_top, 0.0f, 1584.0f)},
                   {"distB", emu(f.dist_bottom, 0.0f, 1584.0f)},
                   {"distL", dist},
                   {"distR", dist},
                   {"simplePos", "0"},
                   {"relativeHeight", std::to_string(height)},
                   {"behindDoc", f.wrap == doc::WrapKind::BehindText ? "1" : "0"},
                   {"locked", "0"},
                   {"layoutInCell", f.outside_cell ? "0" : "1"},
                   {"allowOverlap", "1"}});
  out += R"(<wp:simplePos x="0" y="0"/>)";
  write_position(out, "wp:positionH", pick(kRelH, static_cast<std::size_t>(f.h_rel)), f.h_align, kAlignH, f.x);
  write_position(out, "wp:positionV", pick(kRelV, static_cast<std::size_t>(f.v_rel)), f.v_align, kAlignV, f.y);
  xml_write_empty(out, "wp:extent", {{"cx", cx}, {"cy", cy}});
  write_effect_extent(out, f, w, h);
  write_wrap(out, f);
  write_nv_props(out, "wp:docPr", id, name, descr, f);
}

void close_drawing_head(std::string& out, const doc::Float& placement) {
  out += placement.wrap == doc::WrapKind::Inline ? "</wp:inline>" : "</wp:anchor>";
}

void write_drawing(WriterState& state, std::string& out, const doc::Float& placement, float w, float h,
                   std::string_view id, std::string_view name, std::string_view descr, const XmlElement& graphic) {
  out += "<w:drawing>";
  write_drawing_head(state, out, placement, w, h, id, name, descr);
  out += "<wp:cNvGraphicFramePr/>";
  xml_write_element(graphic, out);
  close_drawing_head(out, placement);
  out += "</w:drawing>";
}

}  // namespace drawing
}  // namespace inkwright::docx
