// Word 2010 text effects of a run: glow, shadow, reflection, text outline and
// text fill from the w14 children of w:rPr. Other producers write these with
// many attributes left out, so every value has a default and nothing fails.
#include "docx/read_props.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <doc/text_effect_limits.h>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr float kEmuPerPoint = 12700.0f;
constexpr std::int64_t kFullTurn = 21'600'000;

// Used for scheme colours the document's theme does not define.
constexpr std::array<doc::Rgb, 12> kBuiltInPalette = {{
    {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x0E, 0x28, 0x41}, {0xE8, 0xE8, 0xE8},
    {0x15, 0x60, 0x82}, {0xE9, 0x71, 0x32}, {0x19, 0x6B, 0x24}, {0x0F, 0x9E, 0xD5},
    {0xA0, 0x2B, 0x93}, {0x4E, 0xA7, 0x2E}, {0x46, 0x78, 0x86}, {0x96, 0x60, 0x7D},
}};
constexpr doc::Rgb kAccent1 = {0x15, 0x60, 0x82};

/// An EMU length in points; absent, unreadable or not finite gives 0.
float emu_attr(const XmlElement& e, std::string_view name) {
  const auto raw = xml_attr(e, name);
  if (!raw) return 0;
  const auto v = parse_length_pt(*raw, kEmuPerPoint);
  return v && std::isfinite(*v) ? *v : 0.0f;
}

/// Thousandths of a percent as a percentage 0..100.
float percent_attr(const XmlElement& e, std::string_view name, float fallback) {
  const auto raw = xml_attr(e, name);
  if (!raw) return fallback;
  const auto v = parse_ooxml_int(*raw);
  if (!v) return fallback;
  return static_cast<float>(std::clamp<std::int64_t>(*v, 0, 100'000)) / 1000.0f;
}

/// 60000ths of a degree as degrees in [0, 360); none when absent or unreadable.
std::optional<float> angle_attr(const XmlElement& e, std::string_view name) {
  const auto raw = xml_attr(e, name);
  if (!raw) return std::nullopt;
  const auto v = parse_ooxml_int(*raw);
  if (!v) return std::nullopt;
  std::int64_t r = *v % kFullTurn;
  if (r < 0) r += kFullTurn;
  return static_cast<float>(static_cast<double>(r) / 60000.0);
}

std::optional<std::size_t> w14_scheme_slot(std::string_view name) {
  struct Entry {
    std::string_view name;
    std::size_t slot;
  };
  static constexpr Entry kSlots[] = {
      {"dk1", 0},     {"tx1", 0},     {"lt1", 1},     {"bg1", 1},     {"dk2", 2},
      {"tx2", 2},     {"lt2", 3},     {"bg2", 3},     {"accent1", 4}, {"accent2", 5},
      {"accent3", 6}, {"accent4", 7}, {"accent5", 8}, {"accent6", 9}, {"hlink", 10},
      {"folHlink", 11},
  };
  for (const Entry& e : kSlots) {
    if (e.name == name) return e.slot;
  }
  return std::nullopt;
}

/// A modifier's w14:val as a fraction, held to -10..10; 0 when unreadable.
double modifier_value(const XmlElement& e) {
  const auto raw = xml_attr(e, "w14:val");
  const auto v = raw ? parse_ooxml_int(*raw) : std::nullopt;
  if (!v) return 0;
  return std::clamp(static_cast<double>(*v) / 100000.0, -10.0, 10.0);
}

const XmlElement* first_child_named(const XmlElement& e, std::span<const std::string_view> names) {
  for (const XmlNode& node : e.children) {
    const XmlElement* c = node.element();
    if (c != nullptr && std::find(names.begin(), names.end(), c->name) != names.end()) return c;
  }
  return nullptr;
}

constexpr std::array<std::string_view, 3> kFillNames = {"w14:noFill", "w14:solidFill", "w14:gradFill"};

bool is_fill_name(std::string_view name) {
  return std::find(kFillNames.begin(), kFillNames.end(), name) != kFillNames.end();
}

/// Up to 10 w14:gs stops of a w14:gsLst; stops without a readable colour are skipped.
std::vector<doc::GradStop> collect_w14_gradient_stops(const XmlElement* list, const std::vector<doc::Rgb>& theme) {
  std::vector<doc::GradStop> stops;
  if (list == nullptr) return stops;
  std::size_t seen = 0;
  for (const XmlNode& node : list->children) {
    const XmlElement* gs = node.element();
    if (gs == nullptr || gs->name != "w14:gs") continue;
    if (seen++ >= 10) break;
    const auto color = read_w14_color(gs->children, theme);
    if (!color) continue;
    stops.push_back(doc::GradStop{percent_attr(*gs, "w14:pos", 0), color->first, color->second});
  }
  return stops;
}

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

void read_glow(const XmlElement& e, const std::vector<doc::Rgb>& theme, doc::TextEffects& effects) {
  const auto color = read_w14_color(e.children, theme);
  const float size = std::min(std::clamp(emu_attr(e, "w14:rad"), 0.0f, 2000.0f), 150.0f);
  if (!(size > 0)) {
    effects.glow.reset();
    return;
  }
  doc::Glow glow;
  glow.color = color ? color->first : kAccent1;
  glow.size = size;
  const float transparency = color ? color->second : 60.0f;
  glow.transparency = std::isfinite(transparency) ? std::clamp(transparency, 0.0f, 100.0f) : 60.0f;
  effects.glow = glow;
}

void read_shadow(const XmlElement& e, const std::vector<doc::Rgb>& theme, doc::TextEffects& effects) {
  const auto color = read_w14_color(e.children, theme);
  doc::Shadow shadow;
  shadow.color = color ? color->first : doc::Rgb{0, 0, 0};
  shadow.blur = std::min(std::clamp(emu_attr(e, "w14:blurRad"), 0.0f, 2000.0f), 100.0f);
  shadow.distance = finite_or(std::min(std::clamp(emu_attr(e, "w14:dist"), 0.0f, 2000.0f), 200.0f), 0.0f);
  const float angle = angle_attr(e, "w14:dir").value_or(0.0f);
  shadow.angle = std::isfinite(angle) && angle >= 0 && angle < 360 ? angle : 0.0f;
  const float transparency = color ? color->second : 60.0f;
  shadow.transparency = std::isfinite(transparency) ? std::clamp(transparency, 0.0f, 100.0f) : 60.0f;
  shadow.rot_with_shape = false;
  effects.shadow = shadow;
}

void read_reflection(const XmlElement& e, doc::TextEffects& effects) {
  doc::Reflection r;
  r.transparency = 100.0f - percent_attr(e, "w14:stA", 50.0f);
  r.size = percent_attr(e, "w14:endPos", 50.0f);
  r.distance = std::clamp(emu_attr(e, "w14:dist"), 0.0f, 2000.0f);
  r.blur = std::clamp(emu_attr(e, "w14:blurRad"), 0.0f, 2000.0f);
  effects.reflection = r;
}

/// The colour of the middle stop of a sorted gradient.
std::optional<doc::Rgb> text_fill_color(const doc::TextFillGradient& gradient) {
  if (gradient.stops.empty()) return std::nullopt;
  return gradient.stops[gradient.stops.size() / 2].color;
}

void read_outline(const XmlElement& e, const std::vector<doc::Rgb>& theme, doc::TextEffects& effects) {
  doc::TextOutline outline;
  const XmlElement* fill = first_child_named(e, kFillNames);
  if (fill == nullptr) {
    outline.color = doc::Rgb{0, 0, 0};
  } else if (fill->name == "w14:solidFill") {
    if (const auto color = read_w14_color(fill->children, theme)) {
      outline.color = color->first;
      outline.transparency = color->second;
    }
  } else if (fill->name == "w14:gradFill") {
    if (const auto read = read_w14_fill(*fill, theme)) {
      if (const auto* gradient = std::get_if<doc::TextFillGradient>(&*read)) outline.color = text_fill_color(*gradient);
    }
  }
  outline.width = std::clamp(emu_attr(e, "w14:w"), 0.0f, 2000.0f);
  effects.outline = outline;
}

}  // namespace

std::optional<std::pair<doc::Rgb, float>> read_w14_color(std::span<const XmlNode> children,
                                                          const std::vector<doc::Rgb>& theme_colors) {
  const XmlElement* element = nullptr;
  for (const XmlNode& node : children) {
    const XmlElement* c = node.element();
    if (c != nullptr && (c->name == "w14:srgbClr" || c->name == "w14:schemeClr")) {
      element = c;
      break;
    }
  }
  if (element == nullptr) return std::nullopt;
  const auto val = xml_attr(*element, "w14:val");
  if (!val) return std::nullopt;
  doc::Rgb color{};
  if (element->name == "w14:srgbClr") {
    const auto rgb = doc::color_from_hex(*val);
    if (!rgb) return std::nullopt;
    color = *rgb;
  } else {
    const auto slot = w14_scheme_slot(*val);
    if (!slot) return std::nullopt;
    color = *slot < theme_colors.size() ? theme_colors[*slot] : kBuiltInPalette[*slot];
  }
  float transparency = 0;
  for (const XmlNode& node : element->children) {
    const XmlElement* m = node.element();
    if (m == nullptr) continue;
    const double v = modifier_value(*m);
    if (m->name == "w14:alpha") {
      transparency = static_cast<float>(std::clamp(v, 0.0, 1.0) * 100.0);
    } else if (m->name == "w14:lumMod") {
      color = lum_mod(color, v);
    } else if (m->name == "w14:lumOff") {
      color = lum_off(color, v);
    }
  }
  return std::pair{color, transparency};
}

std::optional<doc::TextFill> read_w14_fill(const XmlElement& element, const std::vector<doc::Rgb>& theme_colors) {
  const XmlElement* fill = is_fill_name(element.name) ? &element : first_child_named(element, kFillNames);
  std::optional<doc::TextFill> out;
  if (fill == nullptr) return out;
  if (fill->name == "w14:noFill") {
    out.emplace(std::in_place_type<doc::TextFillNone>);
  } else if (fill->name == "w14:solidFill") {
    if (const auto color = read_w14_color(fill->children, theme_colors))
      out.emplace(std::in_place_type<doc::TextFillSolid>, color->first, color->second);
  } else {
    doc::TextFillGradient gradient;
    gradient.stops = collect_w14_gradient_stops(xml_child(*fill, "w14:gsLst"), theme_colors);
    const XmlElement* lin = xml_child(*fill, "w14:lin");
    gradient.angle = lin != nullptr ? angle_attr(*lin, "w14:ang").value_or(0.0f) : 90.0f;
    out = doc::text_fill_normalized(doc::TextFill(std::in_place_type<doc::TextFillGradient>, std::move(gradient)));
  }
  return out;
}

bool read_w14_effect(const XmlElement& element, const std::vector<doc::Rgb>& theme_colors,
                     doc::TextEffects& effects) {
  const std::string_view name = element.name;
  if (name == "w14:glow") {
    read_glow(element, theme_colors, effects);
  } else if (name == "w14:shadow") {
    read_shadow(element, theme_colors, effects);
  } else if (name == "w14:textFill") {
    effects.fill = read_w14_fill(element, theme_colors);
  } else if (name == "w14:reflection") {
    read_reflection(element, effects);
  } else if (name == "w14:textOutline") {
    read_outline(element, theme_colors, effects);
  } else {
    return false;
  }
  return true;
}

}  // namespace inkwright::docx
