// Value readers shared by the property readers: theme colours with tint and
// shade, shading, borders, alignment words and style-id translation.
#include <algorithm>
#include <cmath>

#include <doc/colour.h>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {
namespace {

struct Hsl {
  double h = 0;
  double s = 0;
  double l = 0;
};

Hsl rgb_to_hsl(doc::Rgb c) {
  const double r = c.r / 255.0;
  const double g = c.g / 255.0;
  const double b = c.b / 255.0;
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  Hsl out;
  out.l = (mx + mn) / 2.0;
  if (mx == mn) return out;
  const double d = mx - mn;
  out.s = out.l <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
  double h = 0;
  if (mx == r) {
    h = (g - b) / d + (g < b ? 6.0 : 0.0);
  } else if (mx == g) {
    h = (b - r) / d + 2.0;
  } else {
    h = (r - g) / d + 4.0;
  }
  out.h = h / 6.0;
  return out;
}

doc::Rgb with_lightness(doc::Rgb c, double (*f)(double l, double x), double x) {
  const Hsl hsl = rgb_to_hsl(c);
  const double l = std::clamp(f(hsl.l, x), 0.0, 1.0);
  return doc::hsl_to_rgb(hsl.h, hsl.s, l);
}

std::optional<std::size_t> theme_slot(const ColorMap& map, std::string_view value) {
  struct Entry {
    std::string_view name;
    std::size_t fixed;     // slot for the fixed names
    int mapped;            // index into the colour map, -1 for a fixed slot
  };
  static constexpr Entry kEntries[] = {
      {"dark1", 0, -1},       {"light1", 1, -1},      {"dark2", 2, -1},       {"light2", 3, -1},
      {"text1", 0, 0},        {"background1", 1, 1},  {"text2", 2, 2},        {"background2", 3, 3},
      {"accent1", 4, 4},      {"accent2", 5, 5},      {"accent3", 6, 6},      {"accent4", 7, 7},
      {"accent5", 8, 8},      {"accent6", 9, 9},      {"hyperlink", 10, 10},  {"followedHyperlink", 11, 11},
  };
  for (const auto& e : kEntries) {
    if (e.name != value) continue;
    if (e.mapped < 0 || !map.present) return e.fixed;
    return map.slots[static_cast<std::size_t>(e.mapped)];
  }
  return std::nullopt;
}

}  // namespace

doc::Rgb lum_mod(doc::Rgb color, double factor) {
  return with_lightness(color, [](double l, double x) { return l * x; }, factor);
}

doc::Rgb lum_off(doc::Rgb color, double offset) {
  return with_lightness(color, [](double l, double x) { return l + x; }, offset);
}

std::optional<double> tint_fraction_attr(const XmlElement& element, std::string_view name) {
  const auto raw = xml_attr(element, name);
  if (!raw) return std::nullopt;
  const auto value = parse_ooxml_hex(*raw);
  if (!value || *value > 255) return std::nullopt;
  return *value / 255.0;
}

std::optional<doc::Rgb> resolve_theme_color(const DocxReadContext& ctx, const XmlElement& element,
                                            std::string_view color_attr, std::string_view tint_attr,
                                            std::string_view shade_attr) {
  const auto value = xml_attr(element, color_attr);
  if (!value) return std::nullopt;
  const auto slot = theme_slot(ctx.color_map, *value);
  if (!slot || *slot >= ctx.theme_colors.size()) return std::nullopt;
  doc::Rgb c = ctx.theme_colors[*slot];
  if (const auto t = tint_fraction_attr(element, tint_attr))
    c = with_lightness(c, [](double l, double x) { return (1.0 - x) + l * x; }, *t);
  if (const auto s = tint_fraction_attr(element, shade_attr))
    c = with_lightness(c, [](double l, double x) { return l * x; }, *s);
  return c;
}

std::optional<doc::Rgb> read_shading(const DocxReadContext& ctx, const XmlElement& shd) {
  if (auto c = resolve_theme_color(ctx, shd, "w:themeFill", "w:themeFillTint", "w:themeFillShade")) return c;
  const auto val = xml_attr(shd, "w:val");
  const bool solid = val && *val == "solid";
  const auto fill_attr = xml_attr(shd, "w:fill");
  const auto fill = fill_attr ? doc::color_from_hex(*fill_attr) : std::nullopt;
  if (solid && !fill) {
    if (auto c = resolve_theme_color(ctx, shd, "w:themeColor", "w:themeTint", "w:themeShade")) return c;
  }
  if (fill) return fill;
  if (solid) {
    if (const auto color = xml_attr(shd, "w:color")) return doc::color_from_hex(*color);
  }
  return std::nullopt;
}

doc::Border read_border(const XmlElement& element) {
  doc::Border b;
  const auto val = xml_attr(element, "w:val");
  b.style = doc::border_style_from_ooxml(val ? *val : std::string_view("single"));
  std::optional<float> width;
  if (const auto sz = xml_attr(element, "w:sz")) width = parse_length_pt(*sz, 8.0f);
  b.width = std::clamp(width.value_or(0.5f), 0.0f, 12.0f);
  if (const auto color = xml_attr(element, "w:color")) b.color = doc::color_from_hex(*color);
  std::optional<float> space;
  if (const auto sp = xml_attr(element, "w:space")) space = parse_length_pt(*sp, 1.0f);
  b.space = std::clamp(space.value_or(0.0f), 0.0f, 31.0f);
  return b;
}

doc::Borders read_borders(const XmlElement& container) {
  doc::Borders out;
  for (const auto& node : container.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const std::string_view local = xml_local_name(*child);
    std::optional<doc::Border>* slot = nullptr;
    if (local == "top") {
      slot = &out.top;
    } else if (local == "left" || local == "start") {
      slot = &out.left;
    } else if (local == "bottom") {
      slot = &out.bottom;
    } else if (local == "right" || local == "end") {
      slot = &out.right;
    } else if (local == "between" || local == "insideH") {
      slot = &out.between;
    } else if (local == "insideV") {
      slot = &out.inside_v;
    }
    if (slot != nullptr) *slot = read_border(*child);
  }
  return out;
}

doc::Align para_align_from_jc(std::string_view value) {
  if (value == "center") return doc::Align::Center;
  if (value == "right" || value == "end") return doc::Align::Right;
  if (value == "both" || value == "justify" || value == "lowKashida" || value == "mediumKashida" ||
      value == "highKashida")
    return doc::Align::Justify;
  if (value == "distribute" || value == "thaiDistribute") return doc::Align::Distribute;
  return doc::Align::Left;
}

std::optional<doc::AnchorAlign> table_pos_spec_from_str(std::string_view value) {
  if (value == "left" || value == "top") return doc::AnchorAlign::Start;
  if (value == "center") return doc::AnchorAlign::Center;
  if (value == "right" || value == "bottom") return doc::AnchorAlign::End;
  if (value == "inside") return doc::AnchorAlign::Inside;
  if (value == "outside") return doc::AnchorAlign::Outside;
  return std::nullopt;
}

std::string map_style_id(const DocxReadContext& ctx, std::string_view id) {
  const auto it = ctx.style_ids.find(id);
  if (it != ctx.style_ids.end()) return it->second;
  return std::string(id);
}

}  // namespace inkwright::docx
