// The VML objects of a run ("w:pict" and "w:object"): shapes, text boxes,
// pictures, groups and embedded objects, placed by their CSS-like style.
#include <algorithm>
#include <cmath>

#include <base/ascii.h>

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
    if (n == "v:shape") {
      std::string_view type = xml_attr(e, "type").value_or("");
      if (type.starts_with("#_x0000_t")) {
        if (auto spt = parse_u32(type.substr(9))) s.kind = vml_spt_to_preset(*spt).value_or(doc::ShapeKind::Rectangle);
      }
    }
    if (n != "v:line" && vml_flag(e, "filled", true)) {
      // VML fills white when a filled shape names no colour.
      doc::Rgb color = vml_color(xml_attr(e, "fillcolor").value_or("")).value_or(doc::Rgb{255, 255, 255});
      s.fill = doc::Fill{doc::SolidFill{color, 0}};
    }
    if (vml_flag(e, "stroked", true)) {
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

}  // namespace

std::optional<doc::InlineObject> read_vml_object(ReadContext& ctx, std::uint64_t nesting, const XmlElement& element,
                                                 std::span<const Relationship> rels) {
  VmlReader reader{ctx, nesting, rels};
  std::optional<doc::InlineObject> result;
  for (const XmlElement* c : xml_child_elements(element.children)) {
    if (c->name != "v:group" && !VmlReader::is_shape_name(c->name)) continue;
    result = reader.object(*c);
    if (result) break;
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
