// Paragraph and run property edits.
#include <engine/prop_edits.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include <doc/record_fields.h>
#include <doc/style_resolution.h>
#include <native/native_json.h>

namespace inkwright::engine {

namespace {

constexpr float kHangingStep = 36;
constexpr float kMaxSpacing = 1584;
constexpr float kNearTab = 0.5F;

float clamp_indent(float v) { return std::clamp(v, -kMaxIndent, kMaxIndent); }

bool near(float a, float b) { return std::fabs(a - b) < kNearTab; }

// The IEEE total order of 32-bit floats as an unsigned key.
std::uint32_t total_order_key(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return (bits & 0x80000000U) ? ~bits : bits | 0x80000000U;
}

doc::TabStop clear_stop(float pos) { return doc::TabStop{pos, doc::TabAlign::Clear, doc::TabLeader::None}; }

void remove_near(std::vector<doc::TabStop>& stops, float pos) {
  std::erase_if(stops, [pos](const doc::TabStop& s) { return near(s.pos, pos); });
}

void unset_list_indents(doc::ParaProps& props) {
  props.indent_left.reset();
  props.indent_first.reset();
  props.indent_left_chars.reset();
  props.indent_first_chars.reset();
}

bool is_never_stripped(std::string_view key) {
  return key == "style" || key == "link" || key == "ins" || key == "del" || key == "fmtChange";
}

}  // namespace

doc::Align page_alignment(std::uint8_t visual, bool rtl) {
  switch (visual) {
    case 0: return rtl ? doc::Align::Right : doc::Align::Left;
    case 1: return doc::Align::Center;
    case 2: return rtl ? doc::Align::Left : doc::Align::Right;
    case 3: return doc::Align::Justify;
    case 4: return doc::Align::Distribute;
    default: return doc::Align::Left;
  }
}

void para_align_visual(doc::ParaProps& props, std::uint8_t visual, bool default_rtl) {
  if (visual != kAlignToStart && visual > 4) return;
  props.align = page_alignment(visual, props.bidi.value_or(default_rtl));
}

void para_align_start(doc::ParaProps& props) { props.align = doc::Align::Left; }
void para_align_end(doc::ParaProps& props) { props.align = doc::Align::Right; }
void para_set_bidi(doc::ParaProps& props, bool rtl) { props.bidi = rtl; }

void para_hanging_indent(doc::ParaProps& props) {
  props.indent_left = props.indent_left.value_or(0) + kHangingStep;
  props.indent_first = -kHangingStep;
  props.indent_left_chars = 0;
  props.indent_first_chars = 0;
}

void para_remove_hanging(doc::ParaProps& props) {
  props.indent_left = props.indent_left ? std::max(*props.indent_left - kHangingStep, 0.0F) : 0.0F;
  props.indent_first = 0;
  props.indent_left_chars = 0;
  props.indent_first_chars = 0;
}

void para_set_indents(doc::ParaProps& props, const IndentValues& values) {
  auto apply = [](std::optional<float> value, std::optional<float>& points, std::optional<float>& chars) {
    if (!value || !std::isfinite(*value)) return;
    points = clamp_indent(*value);
    chars = 0;
  };
  apply(values.left, props.indent_left, props.indent_left_chars);
  apply(values.right, props.indent_right, props.indent_right_chars);
  apply(values.first, props.indent_first, props.indent_first_chars);
}

void para_set_spacing(doc::ParaProps& props, const SpacingValues& values) {
  // A NaN from a caller never reaches the document.
  if (values.before && std::isfinite(*values.before)) props.space_before = std::clamp(*values.before, 0.0F, kMaxSpacing);
  if (values.after && std::isfinite(*values.after)) props.space_after = std::clamp(*values.after, 0.0F, kMaxSpacing);
  if (values.before_auto) props.space_before_auto = values.before_auto;
  if (values.after_auto) props.space_after_auto = values.after_auto;
}

void para_add_space_before(doc::ParaProps& props, bool has_space, bool is_auto) {
  props.space_before = has_space ? 0.0F : 12.0F;
  if (is_auto) props.space_before_auto = false;
}

void para_remove_space_after(doc::ParaProps& props, bool has_space, bool is_auto) {
  props.space_after = has_space ? 0.0F : 8.0F;
  if (is_auto) props.space_after_auto = false;
}

void para_set_line_spacing(doc::ParaProps& props, const doc::LineSpacing& spacing) { props.line_spacing = spacing; }

void para_set_asian_typography(doc::ParaProps& props, const AsianTypography& flags) {
  if (flags.kinsoku) props.kinsoku = flags.kinsoku;
  if (flags.word_wrap) props.word_wrap = flags.word_wrap;
  if (flags.overflow_punct) props.overflow_punct = flags.overflow_punct;
  if (flags.top_line_punct) props.top_line_punct = flags.top_line_punct;
  if (flags.auto_space_de) props.auto_space_de = flags.auto_space_de;
  if (flags.auto_space_dn) props.auto_space_dn = flags.auto_space_dn;
}

void para_set_list_level(doc::ParaProps& props, std::uint8_t level) {
  if (props.numbering && level <= 8) props.numbering->level = level;
}

void para_set_shading(doc::ParaProps& props, const std::optional<doc::Rgb>& colour) { props.shading = colour; }

void para_set_outline_level(doc::ParaProps& props, std::optional<std::uint8_t> level) {
  if (level && *level > 9) return;
  props.outline_level = level;
}

void para_apply_style(doc::ParaProps& props, std::string_view style, bool style_numbered) {
  props.style = std::string(style);
  if (style_numbered) {
    props.numbering.reset();
    return;
  }
  const bool plain = style.starts_with("Heading") || style == "Normal" || style == "Title";
  if (plain && props.numbering && props.numbering->num != 0) props.numbering.reset();
}

void para_list_on(doc::ParaProps& props, std::uint32_t list) {
  const std::uint8_t level = props.numbering && props.numbering->num != 0 ? props.numbering->level : 0;
  props.numbering = doc::NumRef{list, level};
  unset_list_indents(props);
  if (!props.style || *props.style == "Normal") props.style = "ListParagraph";
}

void para_list_off(doc::ParaProps& props, bool list_paragraph_numbered) {
  props.numbering = doc::NumRef{0, 0};
  unset_list_indents(props);
  if (props.style && *props.style == "ListParagraph" && !list_paragraph_numbered) props.style.reset();
}

std::vector<doc::TabStop> inherited_tab_stops(const doc::StyleSheet& sheet, const doc::ParaProps& props) {
  doc::ParaProps without = props;
  without.tabs.reset();
  return doc::resolve_para_props(sheet, without, nullptr).tabs;
}

void para_edit_tabs(doc::ParaProps& props, const TabEdit& edit, const std::vector<doc::TabStop>& inherited) {
  std::vector<doc::TabStop> stops = edit.replace ? *edit.replace : props.tabs.value_or(std::vector<doc::TabStop>{});
  if (edit.clear_all) {
    stops.clear();
    for (const auto& stop : inherited) {
      remove_near(stops, stop.pos);
      stops.push_back(clear_stop(stop.pos));
    }
  }
  for (float pos : edit.clear) {
    remove_near(stops, pos);
    if (std::any_of(inherited.begin(), inherited.end(), [pos](const doc::TabStop& s) { return near(s.pos, pos); }))
      stops.push_back(clear_stop(pos));
  }
  for (const auto& stop : edit.set) {
    remove_near(stops, stop.pos);
    stops.push_back(stop);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const doc::TabStop& a, const doc::TabStop& b) {
    return total_order_key(a.pos) < total_order_key(b.pos);
  });
  if (stops.size() > kMaxTabStops) stops.resize(kMaxTabStops);
  props.tabs = std::move(stops);
}

bool border_shown(const std::optional<doc::Border>& side) {
  return side && side->style != doc::BorderStyle::None && side->width > 0;
}

void para_set_borders(doc::ParaProps& props, const doc::Borders& borders) { props.borders = borders; }

void para_horizontal_line(doc::ParaProps& props, doc::BorderStyle style, const std::optional<doc::Rgb>& colour) {
  doc::Borders borders;
  borders.bottom = doc::Border{style, 1.5F, colour, 1};
  props.borders = borders;
}

void para_border_kind(doc::ParaProps& props, std::string_view kind, const doc::Border& border) {
  doc::Borders sides = props.borders.value_or(doc::Borders{});
  auto toggle = [&](std::optional<doc::Border>& side) {
    if (border_shown(side)) {
      side.reset();
    } else {
      side = border;
    }
  };
  if (kind == "all") {
    sides.top = sides.left = sides.bottom = sides.right = sides.between = sides.inside_v = border;
  } else if (kind == "outside") {
    sides.top = sides.left = sides.bottom = sides.right = border;
  } else if (kind == "inside") {
    sides.between = border;
  } else if (kind == "top") {
    toggle(sides.top);
  } else if (kind == "left") {
    toggle(sides.left);
  } else if (kind == "bottom") {
    toggle(sides.bottom);
  } else if (kind == "right") {
    toggle(sides.right);
  } else if (kind == "none") {
    sides = doc::Borders{};
  }
  const bool any = border_shown(sides.top) || border_shown(sides.left) || border_shown(sides.bottom) ||
                   border_shown(sides.right) || border_shown(sides.between) || border_shown(sides.inside_v);
  if (!any) sides = doc::Borders{};
  props.borders = sides;
}

void para_reset(doc::ParaProps& props) {
  doc::ParaProps fresh;
  fresh.style = std::move(props.style);
  fresh.numbering = props.numbering;
  fresh.drop_cap = props.drop_cap;
  fresh.drop_cap_margin = props.drop_cap_margin;
  fresh.drop_cap_distance = props.drop_cap_distance;
  fresh.drop_cap_font = std::move(props.drop_cap_font);
  props = std::move(fresh);
}

void run_set_style(doc::CharProps& props, std::string_view style) { props.style = std::string(style); }

void run_clear_direct_fonts(doc::CharProps& props) {
  props.font.reset();
  props.font_cs.reset();
  props.font_ea.reset();
  props.size.reset();
  props.size_cs.reset();
  props.color.reset();
}

doc::CharProps strip_style_matching_props(const doc::CharProps& run, const doc::CharProps& style) {
  const base::JsonValue run_value = native::docjson_char_props_to_value(run);
  const base::JsonValue style_value = native::docjson_char_props_to_value(style);
  const base::JsonObject* run_object = run_value.as_object();
  const base::JsonObject* style_object = style_value.as_object();
  if (!run_object || !style_object) return run;
  doc::CharProps out = run;
  doc::for_each_field<doc::CharProps>([&](const auto& fd) {
    if (is_never_stripped(fd.name)) return;
    const base::JsonValue* mine = run_object->find(fd.name);
    const base::JsonValue* theirs = style_object->find(fd.name);
    using Member = typename std::decay_t<decltype(fd)>::Member;
    if (mine && theirs && *mine == *theirs) out.*(fd.member) = Member{};
  });
  return out;
}

namespace {

template <class E>
std::optional<E> enum_from_name(std::string_view name) {
  const auto names = enum_names(E{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

std::expected<std::vector<doc::TabStop>, std::string> read_tab_stops(const base::JsonValue& value) {
  const base::JsonArray* list = value.as_array();
  if (!list) return std::unexpected(std::string("expected an array of tab stops"));
  std::vector<doc::TabStop> stops;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const base::JsonValue& item = (*list)[i];
    const std::string where = "tab stop " + std::to_string(i);
    if (!item.as_object()) return std::unexpected(where + ": expected an object");
    doc::TabStop stop;
    const base::JsonValue* pos = item.find("pos");
    if (!pos || !pos->as_f64()) return std::unexpected(where + ": `pos` must be a number");
    stop.pos = static_cast<float>(*pos->as_f64());
    if (const base::JsonValue* align = item.find("align"); align && !align->is_null()) {
      const std::string* name = align->as_string();
      auto parsed = name ? enum_from_name<doc::TabAlign>(*name) : std::nullopt;
      if (!parsed) return std::unexpected(where + ": unknown `align`");
      stop.align = *parsed;
    }
    if (const base::JsonValue* leader = item.find("leader"); leader && !leader->is_null()) {
      const std::string* name = leader->as_string();
      auto parsed = name ? enum_from_name<doc::TabLeader>(*name) : std::nullopt;
      if (!parsed) return std::unexpected(where + ": unknown `leader`");
      stop.leader = *parsed;
    }
    stops.push_back(stop);
  }
  return stops;
}

}  // namespace

std::expected<std::optional<std::vector<doc::TabStop>>, std::string> tab_stops_param(const base::JsonValue& params,
                                                                                   std::string_view key) {
  if (!params.as_object()) return std::nullopt;
  const base::JsonValue* value = params.find(key);
  if (!value || value->is_null()) return std::nullopt;
  auto stops = read_tab_stops(*value);
  if (!stops) return std::unexpected("`" + std::string(key) + "`: " + stops.error());
  if (stops->size() > kMaxTabStops) return std::unexpected("at most " + std::to_string(kMaxTabStops) + " tab stops");
  for (const auto& stop : *stops)
    if (!std::isfinite(stop.pos) || std::fabs(stop.pos) > kMaxIndent)
      return std::unexpected(std::string("tab positions are points within \u00b11584"));
  return std::optional<std::vector<doc::TabStop>>(std::move(*stops));
}

bool list_level_matches_request(const doc::ListPreset& preset, const doc::NumRef& numbering,
                                const base::JsonValue& params, const doc::Level& current) {
  const std::vector<doc::Level> levels = doc::list_preset_levels(preset);
  if (numbering.level >= levels.size()) return false;
  const doc::Level& wanted = levels[numbering.level];
  const bool wanted_bullet = wanted.format == doc::NumFormat::Bullet;
  const bool current_bullet = current.format == doc::NumFormat::Bullet;
  if (wanted_bullet != current_bullet) return false;
  const base::JsonValue* kind = params.as_object() ? params.find("kind") : nullptr;
  if (kind && kind->as_string()) return wanted.text == current.text && wanted.format == current.format;
  return true;
}

}  // namespace inkwright::engine
