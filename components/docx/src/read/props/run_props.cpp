// The run properties reader: one w:rPr into a fresh CharProps. Each recognised
// child writes every field it owns, so a later unreadable child clears what an
// earlier one set.
#include <algorithm>
#include <limits>

#include <doc/enclosed.h>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"
#include "on_off_flags.h"

namespace inkwright::docx {
namespace {

std::optional<std::string_view> non_empty_attr(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v || v->empty()) return std::nullopt;
  return v;
}

std::optional<float> val_length(const XmlElement& e, float divisor) {
  const auto v = xml_attr(e, "w:val");
  if (!v) return std::nullopt;
  return parse_length_pt(*v, divisor);
}

/// Font size in half-points: set only when above 0, then held to 1..1638.
std::optional<float> read_size(const XmlElement& e) {
  const auto v = val_length(e, 2.0f);
  if (!v || !(*v > 0)) return std::nullopt;
  return std::clamp(*v, 1.0f, 1638.0f);
}

std::optional<float> clamped(std::optional<float> v, float lo, float hi) {
  if (!v) return std::nullopt;
  return std::clamp(*v, lo, hi);
}

std::optional<float> read_scale(const XmlElement& e) {
  const auto raw = xml_attr(e, "w:val");
  if (!raw) return std::nullopt;
  std::string_view t = *raw;
  while (!t.empty() && t.back() == '%') t.remove_suffix(1);
  return clamped(parse_length_pt(t, 1.0f), 1.0f, 600.0f);
}

std::optional<std::string> font_name_limited(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v || v->empty() || v->size() > 255) return std::nullopt;
  return std::string(*v);
}

void read_fonts(const DocxReadContext& ctx, const XmlElement& e, doc::CharProps& p) {
  p.font.reset();
  if (const auto t = xml_attr(e, "w:asciiTheme")) p.font = resolve_theme_font(ctx, *t);
  if (!p.font) {
    if (const auto v = non_empty_attr(e, "w:ascii")) p.font = std::string(*v);
  }
  if (!p.font) {
    if (const auto t = xml_attr(e, "w:hAnsiTheme")) p.font = resolve_theme_font(ctx, *t);
  }
  if (!p.font) {
    if (const auto v = non_empty_attr(e, "w:hAnsi")) p.font = std::string(*v);
  }
  if (!p.font) {
    const auto hint = xml_attr(e, "w:hint");
    if (hint && *hint == "cs") {
      if (const auto v = non_empty_attr(e, "w:cs")) p.font = std::string(*v);
    } else if (hint && *hint == "eastAsia") {
      if (const auto v = non_empty_attr(e, "w:eastAsia")) p.font = std::string(*v);
    }
  }
  p.font_cs = font_name_limited(e, "w:cs");
  p.font_ea = font_name_limited(e, "w:eastAsia");
}

void read_color(const DocxReadContext& ctx, const XmlElement& e, doc::CharProps& p) {
  if (const auto theme = resolve_theme_color(ctx, e, "w:themeColor", "w:themeTint", "w:themeShade")) {
    p.color = doc::Color::from_rgb(*theme);
    return;
  }
  p.color.reset();
  const auto val = xml_attr(e, "w:val");
  if (!val) return;
  if (val->size() == 4 && ascii_lower(*val) == "auto") {
    p.color = doc::Color::automatic();
    return;
  }
  if (const auto rgb = doc::color_from_hex(*val)) p.color = doc::Color::from_rgb(*rgb);
}

void read_underline(const DocxReadContext& ctx, const XmlElement& e, doc::CharProps& p) {
  const auto val = xml_attr(e, "w:val");
  p.underline = val ? std::optional(doc::underline_from_ooxml(*val)) : std::nullopt;
  p.underline_color = resolve_theme_color(ctx, e, "w:themeColor", "w:themeTint", "w:themeShade");
  if (!p.underline_color) {
    if (const auto c = xml_attr(e, "w:color")) p.underline_color = doc::color_from_hex(*c);
  }
}

std::optional<std::string> lang_value(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  const std::string_view t = ooxml_trim(*v);
  if (t.empty() || t.size() > 63) return std::nullopt;
  return std::string(t);
}

std::optional<bool> strict_flag(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  const std::string_view t = ooxml_trim(*v);
  if (t == "1" || t == "on" || t == "true") return true;
  if (t == "0" || t == "off" || t == "false") return false;
  return std::nullopt;
}

std::optional<doc::EastAsianLayout> read_east_asian_layout(const XmlElement& e) {
  doc::EastAsianLayout layout;
  if (const auto raw = xml_attr(e, "w:id")) {
    // The model keeps the id unsigned: negative ids cannot be kept.
    const auto id = parse_ooxml_int(*raw);
    if (id && *id >= 0 && *id <= std::numeric_limits<std::int32_t>::max())
      layout.id = static_cast<std::uint32_t>(*id);
  }
  layout.combine = strict_flag(e, "w:combine");
  layout.vert = strict_flag(e, "w:vert");
  layout.vert_compress = strict_flag(e, "w:vertCompress");
  if (const auto b = xml_attr(e, "w:combineBrackets"))
    layout.combine_brackets = doc::combine_brackets_from_str(ooxml_trim(*b));
  if (!layout.id && !layout.combine && !layout.vert && !layout.vert_compress && !layout.combine_brackets)
    return std::nullopt;
  return layout;
}

void read_w14_child(const DocxReadContext& ctx, const XmlElement& e, doc::CharProps& p) {
  if (e.name == "w14:ligatures") {
    const auto v = xml_attr(e, "w14:val");
    p.ligatures = v ? doc::ligatures_from_str(*v) : std::nullopt;
    return;
  }
  if (!p.text_effects) p.text_effects = doc::TextEffects{};
  if (ctx.w14_effects) {
    ctx.w14_effects(e, ctx.theme_colors, *p.text_effects);
  } else {
    read_w14_effect(e, ctx.theme_colors, *p.text_effects);
  }
  if (doc::text_effects_eq(*p.text_effects, doc::TextEffects{})) p.text_effects.reset();
}

}  // namespace

doc::CharProps read_rpr(const DocxReadContext& ctx, const XmlElement& rpr) {
  doc::CharProps p;
  for (const auto& node : rpr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;

    if (read_on_off_flag(kRunOnOffFlags, e, p)) continue;

    if (name == "w:rStyle") {
      const auto v = non_empty_attr(e, "w:val");
      p.style = v ? std::optional(map_style_id(ctx, *v)) : std::nullopt;
    } else if (name == "w:rFonts") {
      read_fonts(ctx, e, p);
    } else if (name == "w:color") {
      read_color(ctx, e, p);
    } else if (name == "w:sz") {
      p.size = read_size(e);
    } else if (name == "w:szCs") {
      p.size_cs = read_size(e);
    } else if (name == "w:kern") {
      p.kern = clamped(val_length(e, 2.0f), 0.0f, 1638.0f);
    } else if (name == "w:spacing") {
      p.spacing = clamped(xml_attr_length_pt(e, "w:val"), -1584.0f, 1584.0f);
    } else if (name == "w:position") {
      p.position = clamped(val_length(e, 2.0f), -1584.0f, 1584.0f);
    } else if (name == "w:w") {
      p.scale = read_scale(e);
    } else if (name == "w:u") {
      read_underline(ctx, e, p);
    } else if (name == "w:highlight") {
      const auto v = xml_attr(e, "w:val");
      p.highlight = v ? std::optional(doc::highlight_from_ooxml(*v)) : std::nullopt;
    } else if (name == "w:vertAlign") {
      const auto v = xml_attr(e, "w:val");
      if (!v) {
        p.vert_align.reset();
      } else if (*v == "superscript") {
        p.vert_align = doc::VertAlign::Superscript;
      } else if (*v == "subscript") {
        p.vert_align = doc::VertAlign::Subscript;
      } else {
        p.vert_align = doc::VertAlign::Baseline;
      }
    } else if (name == "w:shd") {
      p.shading = read_shading(ctx, e);
    } else if (name == "w:bdr") {
      p.border = read_border(e);
    } else if (name == "w:lang") {
      p.lang = lang_value(e, "w:val");
      p.lang_bidi = lang_value(e, "w:bidi");
      p.lang_ea = lang_value(e, "w:eastAsia");
    } else if (name == "w:eastAsianLayout") {
      p.east_asian_layout = read_east_asian_layout(e);
    } else if (name.starts_with("w14:")) {
      read_w14_child(ctx, e, p);
    }
  }
  return p;
}

}  // namespace inkwright::docx
