// The placement of a floating drawing: wrapping, reference frames, offsets,
// distances, stacking order and the wrap polygon of a "wp:anchor".
#include <algorithm>
#include <array>
#include <limits>

#include "docx/ooxml_values.h"
#include "docx/read_drawing.h"

namespace inkwright::docx {
namespace {

using Rel = doc::AnchorRel;

/// "relativeFrom" for each axis; a value the axis does not use gives its default.
struct RelRow {
  std::string_view name;
  Rel horizontal;
  Rel vertical;
};
constexpr RelRow kRelRows[] = {
    {"column", Rel::Column, Rel::Paragraph},
    {"margin", Rel::Margin, Rel::Margin},
    {"page", Rel::Page, Rel::Page},
    {"paragraph", Rel::Column, Rel::Paragraph},
    {"leftMargin", Rel::LeftMargin, Rel::Paragraph},
    {"rightMargin", Rel::RightMargin, Rel::Paragraph},
    {"topMargin", Rel::Column, Rel::TopMargin},
    {"bottomMargin", Rel::Column, Rel::BottomMargin},
    {"insideMargin", Rel::InsideMargin, Rel::InsideMargin},
    {"outsideMargin", Rel::OutsideMargin, Rel::OutsideMargin},
    {"character", Rel::Character, Rel::Paragraph},
    {"line", Rel::Column, Rel::Line},
};

Rel relative_from(std::optional<std::string_view> value, bool horizontal) {
  for (const RelRow& row : kRelRows)
    if (value && row.name == *value) return horizontal ? row.horizontal : row.vertical;
  return horizontal ? Rel::Column : Rel::Paragraph;
}

bool flag_attr(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  return v && !(*v == "0" || *v == "off" || *v == "false");
}

std::uint32_t read_z(std::string_view text) {
  text = ooxml_trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > std::numeric_limits<std::uint32_t>::max()) return 0;
  }
  return static_cast<std::uint32_t>(v);
}

float dist_attr(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  auto pt = v ? parse_length_pt(*v, 12700.0f) : std::nullopt;
  return std::clamp(pt.value_or(0.0f), 0.0f, 1584.0f);
}

doc::Shared<doc::WrapPolygon> read_polygon(const XmlElement& wrap) {
  const XmlElement* poly = xml_child(wrap, "wp:wrapPolygon");
  if (!poly) return {};
  std::vector<std::pair<std::int64_t, std::int64_t>> pts;
  std::size_t seen = 0;
  for (const XmlElement* c : xml_child_elements(poly->children)) {
    if (c->name != "wp:start" && c->name != "wp:lineTo") continue;
    if (++seen > 1025) break;
    auto x = parse_ooxml_int(xml_attr(*c, "x").value_or(""));
    auto y = parse_ooxml_int(xml_attr(*c, "y").value_or(""));
    if (x && y) pts.emplace_back(*x, *y);
  }
  if (pts.size() >= 4 && pts.back() == pts.front()) pts.pop_back();
  const bool edited = flag_attr(*poly, "edited");
  if (pts.size() == 4 && !edited) {
    auto sorted = pts;
    std::sort(sorted.begin(), sorted.end());
    constexpr std::array<std::pair<std::int64_t, std::int64_t>, 4> kSquare = {
        {{0, 0}, {0, 21600}, {21600, 0}, {21600, 21600}}};
    if (std::equal(sorted.begin(), sorted.end(), kSquare.begin())) return {};
  }
  if (pts.size() > 1024) pts.resize(1024);
  if (pts.size() < 3) return {};
  doc::WrapPolygon out;
  out.edited = edited;
  for (auto [x, y] : pts)
    out.points.emplace_back(static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -86400, 86400)),
                            static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -86400, 86400)));
  return doc::Shared<doc::WrapPolygon>(std::move(out));
}

void read_position(const XmlElement& pos, bool horizontal, doc::Float& f) {
  Rel rel = relative_from(xml_attr(pos, "relativeFrom"), horizontal);
  std::optional<doc::FloatAlign> align;
  if (const XmlElement* a = xml_child(pos, "wp:align")) align = parse_float_align(ooxml_trim(xml_element_text(*a)));
  float offset = 0;
  if (const XmlElement* o = xml_child(pos, "wp:posOffset"))
    offset = parse_length_pt(xml_element_text(*o), 12700.0f).value_or(0.0f);
  if (horizontal) {
    f.h_rel = rel;
    f.h_align = align;
    f.x = offset;
  } else {
    f.v_rel = rel;
    f.v_align = align;
    f.y = offset;
  }
}

void read_anchor_child(const XmlElement& c, bool behind, doc::Float& f) {
  const std::string_view n = c.name;
  if (n == "wp:wrapNone") {
    f.wrap = behind ? doc::WrapKind::BehindText : doc::WrapKind::InFrontOfText;
  } else if (n == "wp:wrapTopAndBottom") {
    f.wrap = doc::WrapKind::TopAndBottom;
  } else if (n == "wp:wrapSquare") {
    f.wrap = doc::WrapKind::Square;
    f.wrap_text = doc::parse_wrap_side(xml_attr(c, "wrapText").value_or("")).value_or(doc::WrapSide::BothSides);
  } else if (n == "wp:wrapTight" || n == "wp:wrapThrough") {
    f.wrap = n == "wp:wrapTight" ? doc::WrapKind::Tight : doc::WrapKind::Through;
    f.wrap_text = doc::parse_wrap_side(xml_attr(c, "wrapText").value_or("")).value_or(doc::WrapSide::BothSides);
    f.wrap_polygon = read_polygon(c);
  } else if (n == "wp:positionH" || n == "wp:positionV") {
    read_position(c, n == "wp:positionH", f);
  }
}

}  // namespace

std::optional<doc::FloatAlign> parse_float_align(std::string_view text) {
  if (text == "top" || text == "left") return doc::FloatAlign::Start;
  if (text == "center") return doc::FloatAlign::Center;
  if (text == "right" || text == "bottom") return doc::FloatAlign::End;
  if (text == "inside") return doc::FloatAlign::Inside;
  if (text == "outside") return doc::FloatAlign::Outside;
  return std::nullopt;
}

doc::Float read_anchor_float(const XmlElement& anchor) {
  doc::Float f;
  f.z = read_z(xml_attr(anchor, "relativeHeight").value_or(""));
  f.wrap = doc::WrapKind::Square;
  const bool behind = flag_attr(anchor, "behindDoc");
  for (const XmlElement* c : xml_child_elements(anchor.children)) {
    if (c->name == "mc:AlternateContent") {
      // Only the fallback is trusted for placement: choices may need features
      // the placement record cannot hold.
      if (const XmlElement* fb = xml_child(*c, "mc:Fallback")) {
        for (const XmlElement* inner : xml_child_elements(fb->children))
          if (inner->name != "mc:AlternateContent") read_anchor_child(*inner, behind, f);
      }
      continue;
    }
    read_anchor_child(*c, behind, f);
  }
  const float l = dist_attr(anchor, "distL");
  const float r = dist_attr(anchor, "distR");
  f.dist = std::max(l, r);
  f.dist_top = dist_attr(anchor, "distT");
  f.dist_bottom = dist_attr(anchor, "distB");
  auto in_cell = xml_attr(anchor, "layoutInCell");
  f.outside_cell = in_cell && (*in_cell == "0" || *in_cell == "off" || *in_cell == "false");
  return f;
}

}  // namespace inkwright::docx
