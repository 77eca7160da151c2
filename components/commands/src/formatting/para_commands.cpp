// Handlers of the paragraph formatting commands: alignment, direction,
// indents, spacing, line spacing, flow options, outline level, East Asian
// typography, reset, the property overlay, borders, shading and tab stops.
#include "formatting/para_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>
#include <engine/prop_edits.h>
#include <native/native_value_read.h>

#include <commands/args.h>

#include "support.h"

namespace inkwright::commands::formatting {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;

CommandResult apply_to_selected_paragraphs(Session& session, const doc::ParaChange& change) {
  const doc::StoryRef story = session.selection.focus.story;
  for (const doc::Path& path : engine::selected_paragraphs(session)) {
    auto para = doc::locate_paragraph(session.document, story, path);
    if (!para) return std::unexpected(engine::cmd_error_from_edit(para.error()));
    change((*para)->props);
    (*para)->rev = doc::next_rev();
  }
  return engine::selection_result(session);
}

doc::EffectiveParaFormat caret_para_format(const Session& session) {
  auto [start, end] = engine::selection_bounds(session);
  doc::Pos where = session.selection.focus;
  if (where == end && where.off == 0 && start.path != end.path) {
    auto touched = doc::selected_paragraph_paths(session.document, start, end);
    if (!touched.empty()) where.path = touched.back();
  }
  const doc::Paragraph* para = doc::paragraph_at(session.document, where.story, where.path);
  return doc::resolve_para_props(session.document.styles, para ? para->props : doc::ParaProps{}, nullptr);
}

namespace {

std::unexpected<CommandError> bad_params(std::string text) {
  return std::unexpected(CommandError::bad_parameters(std::move(text)));
}

// ---- Alignment ------------------------------------------------------------

constexpr std::uint8_t kLeft = 0, kCenter = 1, kRight = 2, kJustify = 3, kDistribute = 4;

// The page value a button stores: start/end edge buttons switch between
// their edge and the start, the others between their value and the start.
std::uint8_t button_value(std::uint8_t button, const doc::EffectiveParaFormat& caret) {
  const bool rtl = caret.bidi;
  const doc::Align a = caret.align;
  switch (button) {
    case kLeft: return rtl && a == doc::Align::Right ? engine::kAlignToStart : kLeft;
    case kRight:
      if (rtl) return kRight;
      return a == doc::Align::Right ? engine::kAlignToStart : kRight;
    case kCenter: return a == doc::Align::Center ? engine::kAlignToStart : kCenter;
    case kJustify: return a == doc::Align::Justify ? engine::kAlignToStart : kJustify;
    default: return a == doc::Align::Distribute ? engine::kAlignToStart : kDistribute;
  }
}

struct AlignButton {
  std::string_view id;
  std::uint8_t value;
};

constexpr AlignButton kAlignButtons[] = {
    {"para.alignLeft", kLeft},   {"para.alignCenter", kCenter},       {"para.alignRight", kRight},
    {"para.justify", kJustify}, {"para.distribute", kDistribute},
};

template <std::size_t I>
CommandResult align_button(Session& session, const base::JsonValue&) {
  const auto caret = caret_para_format(session);
  const std::uint8_t value = button_value(kAlignButtons[I].value, caret);
  const bool rtl = caret.bidi;
  return apply_to_selected_paragraphs(session,
                                      [value, rtl](doc::ParaProps& p) { engine::para_align_visual(p, value, rtl); });
}

std::expected<std::optional<std::uint8_t>, CommandError> page_align_name(std::string_view name) {
  struct Name {
    std::string_view text;
    std::uint8_t value;
  };
  static constexpr Name kNames[] = {{"left", kLeft},       {"center", kCenter},         {"right", kRight},
                                    {"justify", kJustify}, {"both", kJustify},         {"distribute", kDistribute}};
  for (const Name& n : kNames)
    if (n.text == name) return std::optional<std::uint8_t>(n.value);
  return bad_params("unknown alignment `" + std::string(name) + "`");
}

CommandResult align(Session& session, const base::JsonValue& args) {
  auto value = require_string(args, "value");
  if (!value) return std::unexpected(std::move(value.error()));
  if (*value == "start") return apply_to_selected_paragraphs(session, &engine::para_align_start);
  if (*value == "end") return apply_to_selected_paragraphs(session, &engine::para_align_end);
  auto visual = page_align_name(*value);
  if (!visual) return std::unexpected(std::move(visual.error()));
  const std::uint8_t v = **visual;
  const bool rtl = caret_para_format(session).bidi;
  return apply_to_selected_paragraphs(session, [v, rtl](doc::ParaProps& p) { engine::para_align_visual(p, v, rtl); });
}

CommandResult rtl(Session& session, const base::JsonValue& args) {
  const bool on = json_get_bool(args, "value").value_or(true);
  return apply_to_selected_paragraphs(session, [on](doc::ParaProps& p) { engine::para_set_bidi(p, on); });
}

CommandResult ltr(Session& session, const base::JsonValue& args) {
  const bool on = !json_get_bool(args, "value").value_or(true);
  return apply_to_selected_paragraphs(session, [on](doc::ParaProps& p) { engine::para_set_bidi(p, on); });
}

// ---- Indents --------------------------------------------------------------

CommandResult indent_step(Session& session, bool in) {
  auto [start, end] = engine::selection_bounds(session);
  const doc::StoryRef story = start.story;
  const float step = std::max(1.0F, std::isfinite(session.document.settings.defaultTab)
                                        ? session.document.settings.defaultTab
                                        : 36.0F);
  for (const doc::Path& path : engine::selected_paragraphs(session)) {
    if (!doc::paragraph_at(session.document, story, path)) continue;
    auto para = doc::locate_paragraph(session.document, story, path);
    if (!para) return std::unexpected(engine::cmd_error_from_edit(para.error()));
    doc::ParaProps& props = (*para)->props;
    if (props.numbering && props.numbering->num != 0) {
      const int level = props.numbering->level + (in ? 1 : -1);
      props.numbering->level = static_cast<std::uint8_t>(std::clamp(level, 0, 8));
    } else {
      const float current = doc::resolve_para_props(session.document.styles, props, nullptr).indent_left;
      const float next = in ? (std::floor(current / step) + 1) * step
                            : std::max(0.0F, (std::ceil(current / step) - 1) * step);
      props.indent_left = std::clamp(next, -engine::kMaxIndent, engine::kMaxIndent);
      props.indent_left_chars = 0;
    }
    (*para)->rev = doc::next_rev();
  }
  return engine::selection_result(session);
}

CommandResult indent(Session& s, const base::JsonValue&) { return indent_step(s, true); }
CommandResult outdent(Session& s, const base::JsonValue&) { return indent_step(s, false); }
CommandResult hanging_indent(Session& s, const base::JsonValue&) {
  return apply_to_selected_paragraphs(s, &engine::para_hanging_indent);
}
CommandResult remove_hanging(Session& s, const base::JsonValue&) {
  return apply_to_selected_paragraphs(s, &engine::para_remove_hanging);
}

CommandResult indents(Session& session, const base::JsonValue& args) {
  engine::IndentValues values{json_get_f32(args, "left"), json_get_f32(args, "right"), json_get_f32(args, "firstLine")};
  return apply_to_selected_paragraphs(session, [values](doc::ParaProps& p) { engine::para_set_indents(p, values); });
}

// ---- Spacing --------------------------------------------------------------

CommandResult line_spacing(Session& session, const base::JsonValue& args) {
  doc::LineSpacing spacing;
  if (auto at_least = json_get_clamped(args, "atLeast", 0, 1584)) {
    spacing = doc::LineSpacing::at_least(*at_least);
  } else if (auto exactly = json_get_clamped(args, "exactly", 0.7F, 1584)) {
    spacing = doc::LineSpacing::exactly(*exactly);
  } else {
    auto value = require_number(args, "value");
    if (!value) return std::unexpected(std::move(value.error()));
    spacing = doc::LineSpacing::multiple(std::clamp(*value, 0.06F, 132.0F));
  }
  return apply_to_selected_paragraphs(session,
                                      [spacing](doc::ParaProps& p) { engine::para_set_line_spacing(p, spacing); });
}

struct FixedSpacing {
  std::string_view id;
  float multiple;
};
constexpr FixedSpacing kFixedSpacing[] = {{"para.single", 1.0F}, {"para.double", 2.0F}, {"para.oneAndHalf", 1.5F}};

template <std::size_t I>
CommandResult fixed_spacing(Session& session, const base::JsonValue&) {
  const auto spacing = doc::LineSpacing::multiple(kFixedSpacing[I].multiple);
  return apply_to_selected_paragraphs(session,
                                      [spacing](doc::ParaProps& p) { engine::para_set_line_spacing(p, spacing); });
}

CommandResult spacing(Session& session, const base::JsonValue& args) {
  engine::SpacingValues values{json_get_clamped(args, "before", 0, 1584), json_get_clamped(args, "after", 0, 1584),
                               json_get_bool(args, "beforeAuto"), json_get_bool(args, "afterAuto")};
  const auto caret = caret_para_format(session);
  // An explicit value must show, so automatic spacing gives way to it.
  if (!values.before_auto && values.before && caret.space_before_auto) values.before_auto = false;
  if (!values.after_auto && values.after && caret.space_after_auto) values.after_auto = false;
  return apply_to_selected_paragraphs(session, [values](doc::ParaProps& p) { engine::para_set_spacing(p, values); });
}

CommandResult add_space_before(Session& session, const base::JsonValue&) {
  const auto caret = caret_para_format(session);
  const bool has = caret.space_before > 0;
  const bool is_auto = caret.space_before_auto;
  return apply_to_selected_paragraphs(
      session, [has, is_auto](doc::ParaProps& p) { engine::para_add_space_before(p, has, is_auto); });
}

CommandResult remove_space_after(Session& session, const base::JsonValue&) {
  const auto caret = caret_para_format(session);
  const bool has = caret.space_after > 0;
  const bool is_auto = caret.space_after_auto;
  return apply_to_selected_paragraphs(
      session, [has, is_auto](doc::ParaProps& p) { engine::para_remove_space_after(p, has, is_auto); });
}

// ---- Flow options ---------------------------------------------------------

struct FlowOption {
  std::string_view id;
  std::optional<bool> doc::ParaProps::*field;
};
constexpr FlowOption kFlowOptions[] = {
    {"para.keepNext", &doc::ParaProps::keep_next},
    {"para.keepLines", &doc::ParaProps::keep_lines},
    {"para.pageBreakBefore", &doc::ParaProps::page_break_before},
    {"para.widowControl", &doc::ParaProps::widow_control},
};

template <std::size_t I>
CommandResult flow_option(Session& session, const base::JsonValue& args) {
  constexpr auto field = kFlowOptions[I].field;
  std::optional<bool> value = json_get_bool(args, "value");
  if (!value) {
    // Toggles the paragraph's own setting; what a style gives is not asked.
    const doc::Pos& focus = session.selection.focus;
    const doc::Paragraph* para = doc::paragraph_at(session.document, focus.story, focus.path);
    value = !(para && (para->props.*field).value_or(false));
  }
  const bool v = *value;
  return apply_to_selected_paragraphs(session, [v](doc::ParaProps& p) { p.*field = v; });
}

// ---- Outline level, typography, reset -------------------------------------

CommandResult outline_level(Session& session, const base::JsonValue& args) {
  std::optional<std::uint8_t> level;
  if (auto n = json_get_u64(args, "level")) level = static_cast<std::uint8_t>(std::min<std::uint64_t>(*n, 9));
  return apply_to_selected_paragraphs(session,
                                      [level](doc::ParaProps& p) { engine::para_set_outline_level(p, level); });
}

struct TypographyKey {
  std::string_view key;
  std::optional<bool> engine::AsianTypography::*flag;
  bool doc::EffectiveParaFormat::*effective;
};
constexpr TypographyKey kTypography[] = {
    {"kinsoku", &engine::AsianTypography::kinsoku, &doc::EffectiveParaFormat::kinsoku},
    {"wordWrap", &engine::AsianTypography::word_wrap, &doc::EffectiveParaFormat::word_wrap},
    {"overflowPunct", &engine::AsianTypography::overflow_punct, &doc::EffectiveParaFormat::overflow_punct},
    {"topLinePunct", &engine::AsianTypography::top_line_punct, &doc::EffectiveParaFormat::top_line_punct},
    {"autoSpaceDE", &engine::AsianTypography::auto_space_de, &doc::EffectiveParaFormat::auto_space_de},
    {"autoSpaceDN", &engine::AsianTypography::auto_space_dn, &doc::EffectiveParaFormat::auto_space_dn},
};

CommandResult asian_typography(Session& session, const base::JsonValue& args) {
  engine::AsianTypography flags;
  bool any = false;
  for (const TypographyKey& k : kTypography) {
    flags.*(k.flag) = json_get_bool(args, k.key);
    any = any || (flags.*(k.flag)).has_value();
  }
  if (any) {
    auto done = apply_to_selected_paragraphs(
        session, [flags](doc::ParaProps& p) { engine::para_set_asian_typography(p, flags); });
    if (!done) return done;
  }
  const auto caret = caret_para_format(session);
  base::JsonValue state = base::JsonValue::object();
  for (const TypographyKey& k : kTypography) state.set(std::string(k.key), caret.*(k.effective));
  base::JsonValue result = engine::selection_result(session);
  result.set("asianTypography", std::move(state));
  return result;
}

CommandResult reset(Session& session, const base::JsonValue&) {
  return apply_to_selected_paragraphs(session, &engine::para_reset);
}

// ---- The overlay ----------------------------------------------------------

CommandResult set_props(Session& session, const base::JsonValue& args) {
  static const base::JsonValue kNull;
  const base::JsonValue* value = member(args, "props");
  auto props = native::para_props_from_value(value && value->is_object() ? *value : kNull);
  if (!props) return bad_params(props.error());
  std::optional<std::uint8_t> page_align;
  std::optional<float> page_left;
  std::optional<float> page_right;
  if (const base::JsonValue* on_page = member(args, "onPage"); on_page && on_page->is_object()) {
    if (auto name = json_get_str(*on_page, "align")) {
      auto visual = page_align_name(*name);
      if (!visual) return std::unexpected(std::move(visual.error()));
      page_align = *visual;
    }
    page_left = json_get_clamped(*on_page, "left", -engine::kMaxIndent, engine::kMaxIndent);
    page_right = json_get_clamped(*on_page, "right", -engine::kMaxIndent, engine::kMaxIndent);
  }
  const doc::ParaProps overlay = std::move(*props);
  const doc::StyleSheet& sheet = session.document.styles;
  return apply_to_selected_paragraphs(session, [&](doc::ParaProps& p) {
    doc::para_props_apply(p, overlay);
    const bool para_rtl = doc::resolve_para_props(sheet, p, nullptr).bidi;
    if (page_align) engine::para_align_visual(p, *page_align, para_rtl);
    if (page_left) {
      (para_rtl ? p.indent_right : p.indent_left) = *page_left;
      (para_rtl ? p.indent_right_chars : p.indent_left_chars) = 0;
    }
    if (page_right) {
      (para_rtl ? p.indent_left : p.indent_right) = *page_right;
      (para_rtl ? p.indent_left_chars : p.indent_right_chars) = 0;
    }
  });
}

CommandResult dialog(Session& session, const base::JsonValue&) {
  engine::session_request_ui(session, object({{"open", "paragraph"}}));
  return engine::selection_result(session);
}

// ---- Shading, borders, tabs -----------------------------------------------

CommandResult shading(Session& session, const base::JsonValue& args) {
  std::optional<doc::Rgb> colour;
  if (auto text = json_get_str(args, "color")) colour = doc::color_from_hex(*text);
  return apply_to_selected_paragraphs(session, [colour](doc::ParaProps& p) { engine::para_set_shading(p, colour); });
}

}  // namespace

doc::BorderStyle border_style_from_name(std::string_view name) {
  if (name == "nil" || name == "none") return doc::BorderStyle::None;
  if (name == "double") return doc::BorderStyle::Double;
  if (name == "dotted") return doc::BorderStyle::Dotted;
  if (name == "dashed" || name == "dashSmallGap") return doc::BorderStyle::Dashed;
  if (name == "thick") return doc::BorderStyle::Thick;
  if (name == "triple") return doc::BorderStyle::Triple;
  if (name == "dotDash" || name == "dotDotDash") return doc::BorderStyle::DotDash;
  if (name == "wave" || name == "doubleWave") return doc::BorderStyle::Wave;
  return doc::BorderStyle::Single;
}

namespace {

// One border from {style, width, color}, every member optional.
doc::Border border_from_args(const base::JsonValue& args, float space) {
  doc::Border border;
  border.style = border_style_from_name(json_get_str(args, "style").value_or("single"));
  border.width = json_get_clamped(args, "width", 0.25F, 6).value_or(0.5F);
  if (auto text = json_get_str(args, "color")) border.color = doc::color_from_hex(*text);
  border.space = space;
  return border;
}

}  // namespace

std::expected<doc::Borders, CommandError> parse_border_sides(const base::JsonValue& value, float space_tb,
                                                             float space_lr) {
  if (!value.is_object()) return bad_params("`sides` is an object");
  doc::Borders borders;
  struct Side {
    std::string_view key;
    std::optional<doc::Border> doc::Borders::*side;
    bool left_right;
  };
  static constexpr Side kSides[] = {{"top", &doc::Borders::top, false},
                                    {"left", &doc::Borders::left, true},
                                    {"bottom", &doc::Borders::bottom, false},
                                    {"right", &doc::Borders::right, true},
                                    {"between", &doc::Borders::between, false}};
  for (const Side& s : kSides) {
    const base::JsonValue* side = value.find(s.key);
    if (side && side->is_object()) borders.*(s.side) = border_from_args(*side, s.left_right ? space_lr : space_tb);
  }
  return borders;
}

namespace {

CommandResult borders(Session& session, const base::JsonValue& args) {
  if (const base::JsonValue* sides = member(args, "sides")) {
    auto parsed = parse_border_sides(*sides, 1, 4);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    const doc::Borders b = *parsed;
    return apply_to_selected_paragraphs(session, [b](doc::ParaProps& p) { engine::para_set_borders(p, b); });
  }
  const std::string kind(json_get_str(args, "kind").value_or("bottom"));
  const doc::Border border = border_from_args(args, kind == "left" || kind == "right" ? 4.0F : 1.0F);
  if (kind == "horizontalLine") {
    return apply_to_selected_paragraphs(session, [border](doc::ParaProps& p) {
      engine::para_horizontal_line(p, border.style, border.color);
    });
  }
  return apply_to_selected_paragraphs(session,
                                      [kind, border](doc::ParaProps& p) { engine::para_border_kind(p, kind, border); });
}

CommandResult tabs(Session& session, const base::JsonValue& args) {
  engine::TabEdit edit;
  auto replace = engine::tab_stops_param(args, "tabs");
  if (!replace) return bad_params(replace.error());
  edit.replace = std::move(*replace);
  auto set = engine::tab_stops_param(args, "set");
  if (!set) return bad_params(set.error());
  if (*set) edit.set = std::move(**set);
  if (const base::JsonValue* clear = member(args, "clear"); clear && !clear->is_null()) {
    const base::JsonArray* list = clear->as_array();
    if (!list) return bad_params("`clear`: expected an array of numbers");
    const std::string too_many = "`clear` is at most " + std::to_string(engine::kMaxTabStops) + " positions in points";
    if (list->size() > engine::kMaxTabStops) return bad_params(too_many);
    for (const base::JsonValue& item : *list) {
      if (!item.is_number()) return bad_params("`clear`: expected a number");
      const double pos = item.as_f64().value_or(0);
      if (!std::isfinite(pos) || std::fabs(pos) > 3.4e38) return bad_params(too_many);
      edit.clear.push_back(static_cast<float>(pos));
    }
  }
  edit.clear_all = json_get_bool(args, "clearAll").value_or(false);
  if (auto tab = json_get_clamped(args, "default", 1, 1584)) session.document.settings.defaultTab = *tab;
  if (!edit.replace && !set->has_value() && edit.clear.empty() && !edit.clear_all)
    return engine::selection_result(session);
  const doc::StyleSheet& sheet = session.document.styles;
  return apply_to_selected_paragraphs(session, [&edit, &sheet](doc::ParaProps& p) {
    engine::para_edit_tabs(p, edit, engine::inherited_tab_stops(sheet, p));
  });
}

template <std::size_t... I>
constexpr auto align_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kAlignButtons[I].id, &align_button<I>}...};
}
template <std::size_t... I>
constexpr auto spacing_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kFixedSpacing[I].id, &fixed_spacing<I>}...};
}
template <std::size_t... I>
constexpr auto flow_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kFlowOptions[I].id, &flow_option<I>}...};
}

constexpr HandlerRow kRows[] = {
    {"para.align", &align},
    {"para.rtl", &rtl},
    {"para.ltr", &ltr},
    {"para.indent", &indent},
    {"para.outdent", &outdent},
    {"para.hangingIndent", &hanging_indent},
    {"para.removeHanging", &remove_hanging},
    {"para.indents", &indents},
    {"para.lineSpacing", &line_spacing},
    {"para.spacing", &spacing},
    {"para.addSpaceBefore", &add_space_before},
    {"para.removeSpaceAfter", &remove_space_after},
    {"para.reset", &reset},
    {"para.asianTypography", &asian_typography},
    {"para.outlineLevel", &outline_level},
    {"para.set", &set_props},
    {"para.dialog", &dialog},
    {"para.shading", &shading},
    {"para.borders", &borders},
    {"para.tabs", &tabs},
};

}  // namespace

void install_para_commands(engine::CommandRegistry& registry) {
  static constexpr auto kAlign = align_rows(std::make_index_sequence<std::size(kAlignButtons)>{});
  static constexpr auto kSpacing = spacing_rows(std::make_index_sequence<std::size(kFixedSpacing)>{});
  static constexpr auto kFlow = flow_rows(std::make_index_sequence<std::size(kFlowOptions)>{});
  install_rows(registry, kAlign);
  install_rows(registry, kSpacing);
  install_rows(registry, kFlow);
  install_rows(registry, kRows);
}

}  // namespace inkwright::commands::formatting
