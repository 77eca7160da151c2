// Handlers of the character formatting commands: on/off toggles, size steps
// and value setters from tables, plus underline, font, colours, highlight,
// character style, the property overlay and the two clearing commands.
#include "formatting/char_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <base/ascii.h>
#include <doc/style_resolution.h>
#include <engine/edit_primitives.h>
#include <native/native_value_read.h>

#include <commands/args.h>

#include "formatting/char_target.h"
#include "support.h"

namespace inkwright::commands::formatting {

namespace {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;

std::unexpected<CommandError> bad_params(std::string text) {
  return std::unexpected(CommandError::bad_parameters(std::move(text)));
}

std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// ---- On/off toggles -------------------------------------------------------

struct ToggleRow {
  std::string_view id;
  bool (*has)(const doc::EffectiveCharFormat&);
  void (*write)(doc::CharProps&, bool);
};

constexpr ToggleRow kToggles[] = {
    {"format.bold", [](const doc::EffectiveCharFormat& f) { return f.bold; },
     [](doc::CharProps& p, bool on) { p.bold = p.bold_cs = on; }},
    {"format.italic", [](const doc::EffectiveCharFormat& f) { return f.italic; },
     [](doc::CharProps& p, bool on) { p.italic = p.italic_cs = on; }},
    {"format.strikethrough", [](const doc::EffectiveCharFormat& f) { return f.strike; },
     [](doc::CharProps& p, bool on) { p.strike = on; }},
    {"format.border", [](const doc::EffectiveCharFormat& f) { return f.border.has_value(); },
     [](doc::CharProps& p, bool on) {
       // Off removes the run's own border rather than writing "none".
       if (on)
         p.border = doc::Border{doc::BorderStyle::Single, 0.5F, std::nullopt, 0};
       else
         p.border.reset();
     }},
    {"format.doubleStrikethrough", [](const doc::EffectiveCharFormat& f) { return f.double_strike; },
     [](doc::CharProps& p, bool on) { p.double_strike = on; }},
    {"format.subscript", [](const doc::EffectiveCharFormat& f) { return f.vert_align == doc::VertAlign::Subscript; },
     [](doc::CharProps& p, bool on) { p.vert_align = on ? doc::VertAlign::Subscript : doc::VertAlign::Baseline; }},
    {"format.superscript",
     [](const doc::EffectiveCharFormat& f) { return f.vert_align == doc::VertAlign::Superscript; },
     [](doc::CharProps& p, bool on) { p.vert_align = on ? doc::VertAlign::Superscript : doc::VertAlign::Baseline; }},
    {"format.allCaps", [](const doc::EffectiveCharFormat& f) { return f.caps; },
     [](doc::CharProps& p, bool on) { p.caps = on; }},
    {"format.smallCaps", [](const doc::EffectiveCharFormat& f) { return f.small_caps; },
     [](doc::CharProps& p, bool on) { p.small_caps = on; }},
    {"format.hidden", [](const doc::EffectiveCharFormat& f) { return f.hidden; },
     [](doc::CharProps& p, bool on) { p.hidden = on; }},
    {"format.outline", [](const doc::EffectiveCharFormat& f) { return f.outline; },
     [](doc::CharProps& p, bool on) { p.outline = on; }},
    {"format.shadow", [](const doc::EffectiveCharFormat& f) { return f.shadow; },
     [](doc::CharProps& p, bool on) { p.shadow = on; }},
    {"format.emboss", [](const doc::EffectiveCharFormat& f) { return f.emboss; },
     [](doc::CharProps& p, bool on) { p.emboss = on; }},
    {"format.engrave", [](const doc::EffectiveCharFormat& f) { return f.engrave; },
     [](doc::CharProps& p, bool on) { p.engrave = on; }},
};

CommandResult run_toggle(Session& session, const base::JsonValue& args, const ToggleRow& row) {
  bool on = false;
  if (auto given = json_get_bool(args, "value")) {
    on = *given;
  } else {
    // On as soon as one run lacks the property; an empty list switches off.
    const auto formats = selection_char_formats(session);
    on = std::any_of(formats.begin(), formats.end(), [&](const auto& f) { return !row.has(f); });
  }
  auto write = row.write;
  return format_apply_char(session, [write, on](doc::CharProps& p) { write(p, on); });
}

template <std::size_t I>
CommandResult toggle_handler(Session& session, const base::JsonValue& args) {
  return run_toggle(session, args, kToggles[I]);
}

// ---- Clamped number setters -----------------------------------------------

struct NumberRow {
  std::string_view id;
  std::string_view key;
  float lo;
  float hi;
  std::optional<float> doc::CharProps::*field;
};

constexpr NumberRow kNumbers[] = {
    {"format.spacing", "points", -100, 100, &doc::CharProps::spacing},
    {"format.scale", "percent", 1, 600, &doc::CharProps::scale},
    {"format.position", "points", -1584, 1584, &doc::CharProps::position},
};

template <std::size_t I>
CommandResult number_handler(Session& session, const base::JsonValue& args) {
  constexpr const NumberRow& row = kNumbers[I];
  auto value = require_number(args, row.key);
  if (!value) return std::unexpected(std::move(value.error()));
  const float v = std::clamp(*value, row.lo, row.hi);
  constexpr auto field = kNumbers[I].field;
  return format_apply_char(session, [v](doc::CharProps& p) { p.*field = v; });
}

// ---- Size steps -----------------------------------------------------------

CommandResult size_by_one(Session& session, float delta) {
  const auto formats = selection_char_formats(session);
  float size = formats.empty() ? 12.0F + delta : formats.front().size + delta;
  size = std::clamp(size, 1.0F, 1638.0F);
  return format_apply_char(session, [size](doc::CharProps& p) { p.size = p.size_cs = size; });
}

CommandResult grow_font(Session& s, const base::JsonValue&) { return font_size_step(s, 1); }
CommandResult shrink_font(Session& s, const base::JsonValue&) { return font_size_step(s, -1); }
CommandResult grow_font1(Session& s, const base::JsonValue&) { return size_by_one(s, 1); }
CommandResult shrink_font1(Session& s, const base::JsonValue&) { return size_by_one(s, -1); }

// ---- Underline ------------------------------------------------------------

doc::Underline underline_from_name(std::string_view name) {
  struct Alias {
    std::string_view name;
    doc::Underline value;
  };
  static constexpr Alias kAliases[] = {
      {"none", doc::Underline::None},          {"single", doc::Underline::Single},
      {"words", doc::Underline::Words},        {"double", doc::Underline::Double},
      {"thick", doc::Underline::Thick},        {"dotted", doc::Underline::Dotted},
      {"dottedHeavy", doc::Underline::Dotted}, {"dash", doc::Underline::Dash},
      {"dashLong", doc::Underline::Dash},      {"dashedHeavy", doc::Underline::Dash},
      {"dashLongHeavy", doc::Underline::Dash}, {"thickDash", doc::Underline::Dash},
      {"dotDash", doc::Underline::DotDash},    {"dashDotHeavy", doc::Underline::DotDash},
      {"dotDotDash", doc::Underline::DotDotDash}, {"dashDotDotHeavy", doc::Underline::DotDotDash},
      {"wave", doc::Underline::Wave},          {"wavyHeavy", doc::Underline::Wave},
      {"wavyDouble", doc::Underline::DoubleWave},
  };
  for (const Alias& a : kAliases)
    if (a.name == name) return a.value;
  return doc::Underline::Single;
}

CommandResult underline(Session& session, const base::JsonValue& args) {
  std::optional<doc::Underline> chosen;
  if (auto style = json_get_str(args, "style")) chosen = underline_from_name(*style);
  if (auto value = json_get_bool(args, "value")) chosen = *value ? chosen.value_or(doc::Underline::Single)
                                                                  : doc::Underline::None;
  if (!chosen) {
    const auto formats = selection_char_formats(session);
    const bool all = std::all_of(formats.begin(), formats.end(),
                                 [](const auto& f) { return f.underline != doc::Underline::None; });
    chosen = all ? doc::Underline::None : doc::Underline::Single;
  }
  const doc::Underline u = *chosen;
  return format_apply_char(session, [u](doc::CharProps& p) { p.underline = u; });
}

CommandResult double_underline(Session& session, const base::JsonValue&) {
  return underline(session, object({{"style", "double"}}));
}

CommandResult word_underline(Session& session, const base::JsonValue&) {
  return underline(session, object({{"style", "words"}}));
}

// ---- Font, size and colours -----------------------------------------------

std::expected<std::optional<std::string>, CommandError> font_name_arg(const base::JsonValue& args,
                                                                      std::string_view key) {
  const base::JsonValue* value = member(args, key);
  if (!value) return std::optional<std::string>{};
  const std::string* text = value->as_string();
  std::string_view trimmed = text ? trim_blanks(*text) : std::string_view{};
  if (!text || trimmed.empty() || trimmed.size() > 128)
    return bad_params("bad font name `" + std::string(key) + "`");
  return std::optional<std::string>(std::string(trimmed));
}

CommandResult font(Session& session, const base::JsonValue& args) {
  auto name = font_name_arg(args, "name");
  if (!name) return std::unexpected(std::move(name.error()));
  auto east_asia = font_name_arg(args, "eastAsia");
  if (!east_asia) return std::unexpected(std::move(east_asia.error()));
  if (!*name && !*east_asia) return bad_params("`name` or `eastAsia` (string) is required");
  std::optional<std::string> latin = std::move(*name);
  std::optional<std::string> ea = std::move(*east_asia);
  if (latin && !ea) ea = east_asian_font_for(*latin);
  return format_apply_char(session, [latin, ea](doc::CharProps& p) {
    if (latin) p.font = p.font_cs = *latin;
    if (ea) p.font_ea = *ea;
  });
}

CommandResult size(Session& session, const base::JsonValue& args) {
  auto value = require_number(args, "size");
  if (!value) return std::unexpected(std::move(value.error()));
  if (!(*value >= 1 && *value <= 1638)) return bad_params("size must be between 1 and 1638");
  const float s = static_cast<float>(std::round(static_cast<double>(*value) * 2) / 2);
  return format_apply_char(session, [s](doc::CharProps& p) { p.size = p.size_cs = s; });
}

std::expected<doc::Color, CommandError> color_arg(const base::JsonValue& args) {
  auto text = require_string(args, "color");
  if (!text) return std::unexpected(std::move(text.error()));
  auto color = doc::color_from_str(trim_blanks(*text));
  if (!color) return bad_params("color must be RRGGBB or auto");
  return *color;
}

CommandResult color(Session& session, const base::JsonValue& args) {
  auto c = color_arg(args);
  if (!c) return std::unexpected(std::move(c.error()));
  const doc::Color value = *c;
  return format_apply_char(session, [value](doc::CharProps& p) { p.color = value; });
}

CommandResult underline_color(Session& session, const base::JsonValue& args) {
  auto c = color_arg(args);
  if (!c) return std::unexpected(std::move(c.error()));
  const doc::Color value = *c;
  return format_apply_char(session, [value](doc::CharProps& p) {
    if (value.is_auto())
      p.underline_color.reset();  // follows the text colour
    else
      p.underline_color = value.rgb;
  });
}

struct HighlightName {
  doc::Highlight value;
  std::string_view document_name;
  std::string_view label;
};

constexpr HighlightName kHighlights[] = {
    {doc::Highlight::None, "none", "No Color"},
    {doc::Highlight::Yellow, "yellow", "Yellow"},
    {doc::Highlight::BrightGreen, "green", "Bright Green"},
    {doc::Highlight::Turquoise, "cyan", "Turquoise"},
    {doc::Highlight::Pink, "magenta", "Pink"},
    {doc::Highlight::Blue, "blue", "Blue"},
    {doc::Highlight::Red, "red", "Red"},
    {doc::Highlight::DarkBlue, "darkBlue", "Dark Blue"},
    {doc::Highlight::Teal, "darkCyan", "Teal"},
    {doc::Highlight::Green, "darkGreen", "Green"},
    {doc::Highlight::Violet, "darkMagenta", "Violet"},
    {doc::Highlight::DarkRed, "darkRed", "Dark Red"},
    {doc::Highlight::DarkYellow, "darkYellow", "Dark Yellow"},
    {doc::Highlight::Gray50, "darkGray", "Gray-50%"},
    {doc::Highlight::Gray25, "lightGray", "Gray-25%"},
    {doc::Highlight::Black, "black", "Black"},
    {doc::Highlight::White, "white", "White"},
};

bool ascii_iequal(std::string_view a, std::string_view b) { return base::ascii_iequals(a, b); }

std::string without_separators(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '-' && c != ' ' && c != '%') out.push_back(c);
  return out;
}

CommandResult highlight(Session& session, const base::JsonValue& args) {
  const std::string requested(json_get_str(args, "color").value_or("yellow"));
  const std::string bare = without_separators(requested);
  std::optional<doc::Highlight> found;
  for (const HighlightName& h : kHighlights) {
    if (ascii_iequal(requested, h.document_name) || ascii_iequal(bare, without_separators(h.label)) ||
        ascii_iequal(requested, doc::kHighlightNames[static_cast<std::size_t>(h.value)])) {
      found = h.value;
      break;
    }
  }
  if (!found) return bad_params("unknown highlight colour `" + requested + "`");
  const doc::Highlight value = *found;
  return format_apply_char(session, [value](doc::CharProps& p) { p.highlight = value; });
}

CommandResult shading(Session& session, const base::JsonValue& args) {
  std::optional<doc::Rgb> colour;
  if (auto text = json_get_str(args, "color")) colour = doc::color_from_hex(*text);
  return format_apply_char(session, [colour](doc::CharProps& p) { p.shading = colour; });
}

// ---- Styles, overlay and clearing -----------------------------------------

CommandResult char_style(Session& session, const base::JsonValue& args) {
  auto name = require_string(args, "style");
  if (!name) return std::unexpected(std::move(name.error()));
  const doc::Style* style = doc::find_style(session.document.styles, *name);
  if (!style) return bad_params("no style `" + std::string(*name) + "`");
  std::string id = style->id;
  return format_apply_char(session, [id](doc::CharProps& p) { p.style = id; });
}

CommandResult set_props(Session& session, const base::JsonValue& args) {
  static const base::JsonValue kNull;
  const base::JsonValue* value = member(args, "props");
  auto props = native::char_props_from_value(value && value->is_object() ? *value : kNull);
  if (!props) return bad_params(props.error());
  doc::CharProps overlay = std::move(*props);
  if (!overlay.size_cs) overlay.size_cs = overlay.size;
  if (!overlay.bold_cs) overlay.bold_cs = overlay.bold;
  if (!overlay.italic_cs) overlay.italic_cs = overlay.italic;
  return format_apply_char(session, [overlay](doc::CharProps& p) { doc::char_props_apply(p, overlay); });
}

CommandResult reset_char(Session& session, const base::JsonValue&) {
  if (auto range = single_target(session)) {
    auto done = doc::format_range(session.document, range->first, range->second, &clear_run_direct_formatting);
    if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
  } else {
    session.pending_format = doc::CharProps{};
  }
  return engine::selection_result(session);
}

CommandResult clear_all(Session& session, const base::JsonValue&) {
  doc::Pos from = session.selection.focus;
  doc::Pos to = session.selection.focus;
  if (auto range = single_target(session)) {
    auto done = doc::format_range(session.document, range->first, range->second, &clear_run_all_formatting);
    if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
    from = range->first;
    to = range->second;
  } else {
    session.pending_format = doc::CharProps{};
  }
  auto done = doc::format_selected_paragraphs(session.document, from, to, &clear_paragraph_formatting);
  if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
  return engine::selection_result(session);
}

CommandResult font_dialog(Session& session, const base::JsonValue&) {
  engine::session_request_ui(session, object({{"open", "font"}}));
  return engine::selection_result(session);
}

template <std::size_t... I>
constexpr auto toggle_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kToggles[I].id, &toggle_handler<I>}...};
}

template <std::size_t... I>
constexpr auto number_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kNumbers[I].id, &number_handler<I>}...};
}

constexpr HandlerRow kValueRows[] = {
    {"format.underline", &underline},
    {"format.doubleUnderline", &double_underline},
    {"format.wordUnderline", &word_underline},
    {"format.font", &font},
    {"format.size", &size},
    {"format.growFont", &grow_font},
    {"format.shrinkFont", &shrink_font},
    {"format.growFont1", &grow_font1},
    {"format.shrinkFont1", &shrink_font1},
    {"format.color", &color},
    {"format.underlineColor", &underline_color},
    {"format.highlight", &highlight},
    {"format.shading", &shading},
    {"format.clear", &clear_all},
    {"format.resetChar", &reset_char},
    {"format.charStyle", &char_style},
    {"format.set", &set_props},
    {"format.fontDialog", &font_dialog},
    {"format.changeCase", &change_case},
    {"format.enclose", &enclose_chars},
};

}  // namespace

void install_char_commands(engine::CommandRegistry& registry) {
  static constexpr auto kToggleRows = toggle_rows(std::make_index_sequence<std::size(kToggles)>{});
  static constexpr auto kNumberRows = number_rows(std::make_index_sequence<std::size(kNumbers)>{});
  install_rows(registry, kToggleRows);
  install_rows(registry, kNumberRows);
  install_rows(registry, kValueRows);
}

}  // namespace inkwright::commands::formatting
