// The VML objects of a run ("w:pict" and "w:object"): shapes, text boxes,
// pictures, groups and embedded objects, placed by their CSS-like style.
#include <algorithm>
#include <cmath>

#include <base/ascii.h>
#include <doc/fill_limits.h>

#include "docx/ooxml_values.h"
#include "docx/read_body.h"
#include "docx/read_drawing.h"
#include "docx/short_texts.h"
#include "drawing_internal.h"

namespace inkwright::docx {
namespace {

using namespace drawing;

constexpr std::uint32_t kMaxVmlDepth = 8;
constexpr std::size_t kMaxVmlMembers = 1000;

std::optional<std::string_view> style_value(std::string_view style, std::string_view name) {
  std::size_t at = 0;
  while (at <= style.size()) {
    std::size_t end = style.find(';', at);
    if (end == std::string_view::npos) end = style.size();
    std::string_view piece = style.substr(at, end - at);
    at = end + 1;
    auto colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    if (base::ascii_iequals(ooxml_trim(piece.substr(0, colon)), name)) return ooxml_trim(piece.substr(colon + 1));
  }
  return std::nullopt;
}

std::optional<float> style_length(std::string_view style, std::string_view name) {
  auto v = style_value(style, name);
  return v ? parse_length_pt(*v, 1.0f) : std::nullopt;
}

struct RelWord {
  std::string_view word;
  doc::AnchorRel rel;
};
constexpr RelWord kHorizontalRel[] = {
    {"text", doc::AnchorRel::Column},          {"char", doc::AnchorRel::Character},
    {"page", doc::AnchorRel::Page},            {"margin", doc::AnchorRel::Margin},
    {"left-margin-area", doc::AnchorRel::LeftMargin}, {"right-margin-area", doc::AnchorRel::RightMargin},
    {"inner-margin-area", doc::AnchorRel::InsideMargin}, {"outer-margin-area", doc::AnchorRel::OutsideMargin},
};
constexpr RelWord kVerticalRel[] = {
    {"text", doc::AnchorRel::Paragraph},       {"line", doc::AnchorRel::Line},
    {"page", doc::AnchorRel::Page},            {"margin", doc::AnchorRel::Margin},
    {"top-margin-area", doc::AnchorRel::TopMargin}, {"bottom-margin-area", doc::AnchorRel::BottomMargin},
    {"inner-margin-area", doc::AnchorRel::InsideMargin}, {"outer-margin-area", doc::AnchorRel::OutsideMargin},
};

doc::AnchorRel rel_from(std::span<const RelWord> table, std::optional<std::string_view> v, doc::AnchorRel fallback) {
  std::string_view word = v.value_or("text");
  for (const RelWord& r : table)
    if (base::ascii_iequals(r.word, word)) return r.rel;
  return fallback;
}

float rotation_of(std::string_view style) {
  auto v = style_value(style, "rotation");
  if (!v) return 0;
  std::string_view t = *v;
  float scale = 1;
  if (t.ends_with("fd")) {
    t = ooxml_trim(t.substr(0, t.size() - 2));
    scale = 65536;
  }
  auto n = parse_length_pt(t, 1.0f);
  return normalize_rotation(n ? *n / scale : 0.0f);
}

doc::Float vml_style_float(const XmlElement& shape, std::string_view style) {
  doc::Float f;
  f.hidden = base::ascii_iequals(style_value(style, "visibility").value_or(""), "hidden");
  f.rot = rotation_of(style);
  std::string_view flip = style_value(style, "flip").value_or("");
  f.flip_h = flip.find('x') != std::string_view::npos;
  f.flip_v = flip.find('y') != std::string_view::npos;
  if (!base::ascii_iequals(style_value(style, "position").value_or(""), "absolute")) return f;
  f.wrap = doc::WrapKind::InFrontOfText;
  if (auto z = parse_ooxml_int(style_value(style, "z-index").value_or("")); z && *z < 0)
    f.wrap = doc::WrapKind::BehindText;
  if (const XmlElement* wrap = xml_child(shape, "w10:wrap")) {
    std::string_view type = xml_attr(*wrap, "type").value_or("");
    if (base::ascii_iequals(type, "square")) f.wrap = doc::WrapKind::Square;
    else if (base::ascii_iequals(type, "tight")) f.wrap = doc::WrapKind::Tight;
    else if (base::ascii_iequals(type, "through")) f.wrap = doc::WrapKind::Through;
    else if (base::ascii_iequals(type, "topAndBottom") || base::ascii_iequals(type, "top-and-bottom"))
      f.wrap = doc::WrapKind::TopAndBottom;
    f.wrap_text = doc::parse_wrap_side(xml_attr(*wrap, "side").value_or("")).value_or(doc::WrapSide::BothSides);
  }
  f.h_rel = rel_from(kHorizontalRel, style_value(style, "mso-position-horizontal-relative"), doc::AnchorRel::Column);
  f.v_rel = rel_from(kVerticalRel, style_value(style, "mso-position-vertical-relative"), doc::AnchorRel::Paragraph);
  f.x = std::clamp(style_length(style, "left").value_or(0) + style_length(style, "margin-left").value_or(0),
                   -14400.0f, 14400.0f);
  f.y = std::clamp(style_length(style, "top").value_or(0) + style_length(style, "margin-top").value_or(0),
                   -14400.0f, 14400.0f);
  f.h_align = parse_float_align(style_value(style, "mso-position-horizontal").value_or(""));
  f.v_align = parse_float_align(style_value(style, "mso-position-vertical").value_or(""));
  auto dist = [&](std::string_view name) {
    return std::clamp(style_length(style, name).value_or(0), 0.0f, 1584.0f);
  };
  f.dist = std::max(dist("mso-wrap-distance-left"), dist("mso-wrap-distance-right"));
  f.dist_top = dist("mso-wrap-distance-top");
  f.dist_bottom = dist("mso-wrap-distance-bottom");
  return f;
}

struct NamedColor {
  std::string_view name;
  doc::Rgb rgb;
};
constexpr NamedColor kVmlColors[] = {
    {"black", {0, 0, 0}},       {"white", {255, 255, 255}},   {"red", {255, 0, 0}},
    {"green", {0, 128, 0}},     {"lime", {0, 255, 0}},        {"blue", {0, 0, 255}},
    {"yellow", {255, 255, 0}},  {"aqua", {0, 255, 255}},      {"fuchsia", {255, 0, 255}},
    {"gray", {128, 128, 128}},  {"silver", {192, 192, 192}},  {"maroon", {128, 0, 0}},
    {"navy", {0, 0, 128}},      {"olive", {128, 128, 0}},     {"purple", {128, 0, 128}},
    {"teal", {0, 128, 128}},
};

/// "#RRGGBB", "#RGB" or a colour name, with any trailing "[index]" ignored.
std::optional<doc::Rgb> vml_color(std::string_view text) {
  text = ooxml_trim(text);
  if (auto space = text.find_first_of(" ["); space != std::string_view::npos) text = text.substr(0, space);
  if (text.starts_with("#")) {
    std::string_view hex = text.substr(1);
    if (hex.size() == 3) return doc::color_from_hex(text_double_chars(hex));
    return doc::color_from_hex(hex);
  }
  for (const NamedColor& c : kVmlColors)
    if (base::ascii_iequals(c.name, text)) return c.rgb;
  return std::nullopt;
}

/// A number, "n%" (hundredths) or "nf" (65536ths).
std::optional<float> vml_fraction(std::string_view text) {
  text = ooxml_trim(text);
  float div = 1;
  if (text.ends_with('%')) {
    div = 100;
    text.remove_suffix(1);
  } else if (text.ends_with('f')) {
    div = 65536;
    text.remove_suffix(1);
  }
  auto v = parse_length_pt(text, 1.0f);
  if (!v || !std::isfinite(*v / div)) return std::nullopt;
  return *v / div;
}

bool vml_false(std::optional<std::string_view> v) {
  if (!v) return false;
  std::string_view t = ooxml_trim(*v);
  return base::ascii_iequals(t, "false") || t == "0" || t == "f" || t == "F";
}

/// The fill of a VML shape: its "v:fill" child (or its shape type's) and the
/// fill attributes; none when the shape is not filled.
std::optional<doc::Fill> read_vml_fill(const XmlElement& shape, const XmlElement* type) {
  const XmlElement* fill = xml_child(shape, "v:fill");
  if (!fill && type) fill = xml_child(*type, "v:fill");
  auto filled = xml_attr(shape, "filled");
  if (!filled && type) filled = xml_attr(*type, "filled");
  if (vml_false(filled)) return std::nullopt;
  if (fill && vml_false(xml_attr(*fill, "on"))) return std::nullopt;
  std::optional<std::string_view> color_text = fill ? xml_attr(*fill, "color") : std::nullopt;
  if (!color_text) color_text = xml_attr(shape, "fillcolor");
  if (!color_text && type) color_text = xml_attr(*type, "fillcolor");
  std::optional<doc::Rgb> color = color_text ? vml_color(*color_text) : doc::Rgb{255, 255, 255};
  if (!color) return std::nullopt;
  if (!fill) return doc::normalize_fill(doc::Fill{doc::SolidFill{*color, 0}});
  const float t1 = 100.0f - vml_fraction(xml_attr(*fill, "opacity").value_or("")).value_or(1.0f) * 100.0f;
  std::string_view kind = xml_attr(*fill, "type").value_or("");
  if (kind != "gradient" && kind != "gradientRadial") return doc::normalize_fill(doc::Fill{doc::SolidFill{*color, t1}});
  const doc::Rgb color2 = vml_color(xml_attr(*fill, "color2").value_or("")).value_or(doc::Rgb{255, 255, 255});
  auto o2 = vml_fraction(xml_attr(*fill, "o:opacity2").value_or(""));
  const float t2 = o2 ? 100.0f - *o2 * 100.0f : 0.0f;
  doc::Gradient g;
  std::string_view colors = xml_attr(*fill, "colors").value_or("");
  std::size_t entries = 0;
  std::size_t at = 0;
  while (at <= colors.size() && entries < 10) {
    std::size_t end = colors.find(';', at);
    if (end == std::string_view::npos) end = colors.size();
    std::string_view entry = ooxml_trim(colors.substr(at, end - at));
    at = end + 1;
    ++entries;
    auto blank = entry.find(' ');
    if (blank == std::string_view::npos) continue;
    auto pos = vml_fraction(entry.substr(0, blank));
    auto c = vml_color(entry.substr(blank + 1));
    if (pos && c) g.stops.push_back(doc::GradStop{*pos * 100.0f, *c, t1});
  }
  if (g.stops.size() < 2) {
    const float f = std::clamp(vml_fraction(xml_attr(*fill, "focus").value_or("")).value_or(0.0f), -1.0f, 1.0f) * 100;
    const doc::GradStop a0{0, *color, t1}, a100{100, *color, t1}, b0{0, color2, t2}, b100{100, color2, t2};
    if (f <= -100) g.stops = {b0, a100};
    else if (f == 0 || f >= 100) g.stops = {a0, b100};
    else if (f > 0) g.stops = {a0, doc::GradStop{f, color2, t2}, a100};
    else g.stops = {b0, doc::GradStop{-f, *color, t1}, b100};
  }
  if (kind == "gradient") {
    auto angle = parse_length_pt(ooxml_trim(xml_attr(*fill, "angle").value_or("0")), 1.0f);
    g.kind = doc::LinearGradient{90.0f - angle.value_or(0.0f), false};
  } else {
    std::string_view fp = xml_attr(*fill, "focusposition").value_or("0.5,0.5");
    auto comma = fp.find(',');
    std::string_view xs = comma == std::string_view::npos ? fp : fp.substr(0, comma);
    std::string_view ys = comma == std::string_view::npos ? fp : fp.substr(comma + 1);
    const float x = vml_fraction(xs) ? *vml_fraction(xs) * 100.0f : 50.0f;
    const float y = vml_fraction(ys) ? *vml_fraction(ys) * 100.0f : 50.0f;
    g.kind = doc::PathGradient{doc::PathGradientShape::Circle, {x, y, 100.0f - x, 100.0f - y}};
  }
  g.rot_with_shape = true;
  return doc::normalize_fill(doc::Fill{doc::Shared<doc::Gradient>(std::move(g))});
}

bool vml_flag(const XmlElement& e, std::string_view name, bool fallback) {
  auto v = xml_attr(e, name);
  if (!v) return fallback;
  std::string_view t = ooxml_trim(*v);
  return !(t == "f" || t == "false" || t == "0" || t == "off");
}

struct VmlReader {
  ReadContext& ctx;
  std::uint64_t nesting;
  std::span<const Relationship> rels;
  const XmlElement* container = nullptr;  ///< the "w:pict" or "w:object" holding the shape types

  const XmlElement* find_shape_type(std::string_view id) const {
    if (!container) return nullptr;
    for (const XmlElement* c : xml_child_elements(container->children))
      if (c->name == "v:shapetype" && xml_attr(*c, "id").value_or("") == id) return c;
    return nullptr;
  }

  std::optional<std::string> picture_of(const XmlElement& shape) {
    const XmlElement* data = xml_child(shape, "v:imagedata");
    if (!data) return std::nullopt;
    auto id = xml_attr(*data, "r:id");
    if (!id) id = xml_attr(*data, "o:relid");
    if (!id) return std::nullopt;
    return media_key_for_rel(ctx, rels, *id);
  }

  std::optional<doc::InlineObject> shape(const XmlElement& e, doc::Float placement, float w, float h) {
    if (auto media = picture_of(e)) {
      doc::InlineObject::Image image;
      image.media = std::move(*media);
      image.w = w;
      image.h = h;
      image.alt = std::string(xml_attr(e, "alt").value_or(""));
      image.float_ = std::move(placement);
      return doc::InlineObject{std::move(image)};
    }
    doc::InlineObject::Shape s;
    s.w = w;
    s.h = h;
    const std::string_view n = e.name;
    s.kind = n == "v:oval"        ? doc::ShapeKind::Ellipse
             : n == "v:roundrect" ? doc::ShapeKind::RoundedRectangle
             : n == "v:line"      ? doc::ShapeKind::Line
                                  : doc::ShapeKind::Rectangle;
    bool no_fill = false;
    bool no_stroke = false;
    std::string_view type = xml_attr(e, "type").value_or("");
    const XmlElement* shape_type = type.starts_with("#") ? find_shape_type(type.substr(1)) : nullptr;
    if (n == "v:shape") {
      std::optional<doc::ShapeKind> preset;
      if (type.starts_with("#_x0000_t")) {
        if (auto spt = parse_u32(type.substr(9))) preset = vml_spt_to_preset(*spt);
      }
      // A shape drawn by its own path: from the shape, else from its type.
      std::optional<std::string_view> path = xml_attr(e, "path");
      if (!path && shape_type) path = xml_attr(*shape_type, "path");
      if (preset) {
        s.kind = *preset;
      } else if (path) {
        const XmlElement& space = xml_attr(e, "coordsize") || !shape_type ? e : *shape_type;
        if (auto free = vml_path_freeform(*path, xml_attr(space, "coordsize"), xml_attr(space, "coordorigin"), w, h)) {
          s.kind = doc::ShapeKind::Freeform;
          s.freeform = doc::Shared<doc::Freeform>(std::move(free->freeform));
          no_fill = free->no_fill;
          no_stroke = free->no_stroke;
        }
      }
    }
    if (n != "v:line" && !no_fill) s.fill = read_vml_fill(e, shape_type);
    if (!no_stroke && vml_flag(e, "stroked", true)) {
      s.stroke = vml_color(xml_attr(e, "strokecolor").value_or("")).value_or(doc::Rgb{0, 0, 0});
      s.stroke_width = 0.75f;
      if (auto wt = xml_attr(e, "strokeweight"))
        s.stroke_width = std::clamp(parse_length_pt(*wt, 1.0f).value_or(0.75f), 0.0f, 1584.0f);
    }
    if (const XmlElement* tb = xml_child(e, "v:textbox")) {
      if (const XmlElement* content = xml_child(*tb, "w:txbxContent"); content && nesting < kMaxTextBoxNesting) {
        std::uint32_t part = read_textbox_story(ctx, nesting, *content, rels);
        if (part != 0) {
          s.story = part;
          if (s.kind == doc::ShapeKind::Rectangle) s.kind = doc::ShapeKind::TextBox;
        }
      }
    }
    s.float_ = std::move(placement);
    return doc::InlineObject{std::move(s)};
  }

  static bool is_shape_name(std::string_view n) {
    return n == "v:shape" || n == "v:rect" || n == "v:roundrect" || n == "v:oval" || n == "v:line" ||
           n == "v:image" || n == "v:polyline" || n == "v:arc" || n == "v:curve";
  }

  std::optional<doc::InlineObject> object(const XmlElement& e) {
    std::string_view style = xml_attr(e, "style").value_or("");
    float w = std::clamp(style_length(style, "width").value_or(0), 0.0f, 14400.0f);
    float h = std::clamp(style_length(style, "height").value_or(0), 0.0f, 14400.0f);
    doc::Float placement = vml_style_float(e, style);
    if (e.name == "v:group") return group(e, std::move(placement), w, h);
    if (e.name == "v:image") {
      auto id = xml_attr(e, "r:id");
      auto media = id ? media_key_for_rel(ctx, rels, *id) : std::nullopt;
      if (!media) return std::nullopt;
      doc::InlineObject::Image image;
      image.media = std::move(*media);
      image.w = w;
      image.h = h;
      image.float_ = std::move(placement);
      return doc::InlineObject{std::move(image)};
    }
    return shape(e, std::move(placement), w, h);
  }

  /// Members are placed in the group's coordinate space ("coordsize" from
  /// "coordorigin"); nested groups are flattened into it.
  void members(const XmlElement& g, float ox, float oy, float sx, float sy, std::uint32_t depth,
               std::vector<doc::GroupChild>& out) {
    for (const XmlElement* c : xml_child_elements(g.children)) {
      if (out.size() >= kMaxVmlMembers) return;
      if (c->name != "v:group" && !is_shape_name(c->name)) continue;
      std::string_view style = xml_attr(*c, "style").value_or("");
      const float left = style_length(style, "left").value_or(0);
      const float top = style_length(style, "top").value_or(0);
      const float cw = style_length(style, "width").value_or(0);
      const float ch = style_length(style, "height").value_or(0);
      if (c->name == "v:group") {
        if (depth >= kMaxVmlDepth) continue;
        auto [csx, csy, cox, coy] = coord_space(*c, cw, ch);
        const float rx = cw / csx;
        const float ry = ch / csy;
        members(*c, (left - rx * cox) * sx + ox, (top - ry * coy) * sy + oy, rx * sx, ry * sy, depth + 1, out);
        continue;
      }
      auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
      const float mw = std::clamp(finite(cw * sx), 0.0f, 14400.0f);
      const float mh = std::clamp(finite(ch * sy), 0.0f, 14400.0f);
      doc::Float f;
      f.rot = rotation_of(style);
      auto obj = c->name == "v:image" ? object(*c) : shape(*c, f, mw, mh);
      if (!obj) continue;
      out.push_back(doc::GroupChild{std::clamp(finite(left * sx + ox), -14400.0f, 14400.0f),
                                    std::clamp(finite(top * sy + oy), -14400.0f, 14400.0f), std::move(*obj)});
    }
  }

  static std::array<float, 4> coord_space(const XmlElement& g, float w, float h) {
    float cw = std::max(w, 1.0f);
    float ch = std::max(h, 1.0f);
    float ox = 0;
    float oy = 0;
    auto pair = [](std::string_view text) -> std::optional<std::pair<float, float>> {
      auto comma = text.find(',');
      if (comma == std::string_view::npos) return std::nullopt;
      auto a = parse_ooxml_int(text.substr(0, comma));
      auto b = parse_ooxml_int(text.substr(comma + 1));
      return std::pair{a ? static_cast<float>(*a) : 0.0f, b ? static_cast<float>(*b) : 0.0f};
    };
    if (auto size = pair(xml_attr(g, "coordsize").value_or("")); size && size->first > 0 && size->second > 0)
      std::tie(cw, ch) = *size;
    if (auto origin = pair(xml_attr(g, "coordorigin").value_or(""))) std::tie(ox, oy) = *origin;
    return {cw, ch, ox, oy};
  }

  std::optional<doc::InlineObject> group(const XmlElement& g, doc::Float placement, float w, float h) {
    doc::InlineObject::Group out;
    auto [cw, ch, ox, oy] = coord_space(g, w, h);
    members(g, -ox, -oy, 1, 1, 0, out.children);
    if (out.children.empty()) return std::nullopt;
    out.w = w;
    out.h = h;
    out.ch_w = cw;
    out.ch_h = ch;
    out.float_ = std::move(placement);
    return doc::InlineObject{std::move(out)};
  }
};

/// A signature line: one "v:shape" (beside shape types only) holding
/// "o:signatureline".
bool is_signature_line(const XmlElement& pict) {
  const XmlElement* shape = nullptr;
  for (const XmlElement* c : xml_child_elements(pict.children)) {
    if (!c->name.starts_with("v:") || c->name == "v:shapetype") continue;
    if (shape || c->name != "v:shape") return false;
    shape = c;
  }
  return shape && xml_child(*shape, "o:signatureline");
}

}  // namespace

std::optional<doc::InlineObject> read_vml_object(ReadContext& ctx, std::uint64_t nesting, const XmlElement& element,
                                                 std::span<const Relationship> rels) {
  VmlReader reader{ctx, nesting, rels, &element};
  std::optional<doc::InlineObject> result;
  for (const XmlElement* c : xml_child_elements(element.children)) {
    if (c->name == "w:drawing" && element.name == "w:object") {
      // Newer embedded objects show themselves through a DrawingML picture.
      result = read_drawing(ctx, nesting, *c, rels);
    } else if (c->name == "v:group" || VmlReader::is_shape_name(c->name)) {
      result = reader.object(*c);
    }
    if (result) break;
  }
  if (element.name == "w:pict" && is_signature_line(element)) {
    // The signature's settings live in the markup; the picture shows it.
    if (auto* image = result ? result->get<doc::InlineObject::Image>() : nullptr)
      image->ole = capture_embedded(ctx, element, rels);
  }
  if (element.name == "w:object") {
    // The embedded object itself is kept as markup; its picture is what shows.
    auto* image = result ? result->get<doc::InlineObject::Image>() : nullptr;
    if (!image) return std::nullopt;
    image->ole = capture_embedded(ctx, element, rels);
  }
  return result;
}

}  // namespace inkwright::docx
