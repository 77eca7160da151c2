// The Design tab: themes, theme fonts and colours, style sets, paragraph
// spacing presets, and the page background (watermark, page colour, page
// borders). Each works on the style sheet, the settings or the sections,
// never on the selection.
#include "design/design_commands.h"

#include <array>

#include <base/ascii.h>
#include <base/unicode.h>
#include <doc/document.h>
#include <doc/style_sheet.h>
#include <engine/edit_primitives.h>

#include <commands/args.h>

#include "formatting/para_commands.h"
#include "support.h"

namespace inkwright::commands::design {

using engine::CommandResult;
using engine::Session;

namespace {

constexpr doc::Rgb rgb(std::uint32_t hex) {
  return doc::Rgb{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                  static_cast<std::uint8_t>(hex)};
}

struct BuiltinTheme {
  std::string_view name;
  std::string_view heading;
  std::string_view body;
  std::array<std::uint32_t, 6> accents;
};

constexpr BuiltinTheme kThemes[] = {
    {"Vessa", "Aptos Display", "Aptos", {0x156082, 0xE97132, 0x196B24, 0x0F9ED5, 0xA02B93, 0x4EA72E}},
    {"Studio", "Georgia", "Georgia", {0x8C2F39, 0xC98B2E, 0x3E5C76, 0x6B8F71, 0x9A6FB0, 0x4A4A4A}},
    {"Gallery", "Helvetica Neue", "Helvetica Neue", {0x222222, 0xE63946, 0x457B9D, 0x1D3557, 0xA8DADC, 0xF4A261}},
    {"Atelier", "Palatino", "Palatino", {0x6D597A, 0xB56576, 0xE56B6F, 0xEAAC8B, 0x355070, 0x8E9AAF}},
    {"Darkroom", "Futura", "Avenir Next", {0x264653, 0x2A9D8F, 0xE9C46A, 0xF4A261, 0xE76F51, 0x5E548E}},
    {"Sketchbook", "Gill Sans", "Gill Sans", {0x588157, 0x3A5A40, 0xA3B18A, 0xDAD7CD, 0x344E41, 0xBC6C25}},
};

// Accent 1 sits after dk1, lt1, dk2 and lt2.
constexpr std::size_t kAccent1 = 4;
constexpr doc::Rgb kFallbackAccent = rgb(0x0F4761);

const BuiltinTheme* find_theme(std::string_view name) {
  for (const BuiltinTheme& theme : kThemes)
    if (base::ascii_iequals(theme.name, name)) return &theme;
  return nullptr;
}

bool heading_like(std::string_view id) { return (id.size() >= 7 && id.starts_with("Heading")) || id == "Title"; }

void apply_theme_fonts(doc::Document& document, const std::string& heading, const std::string& body) {
  document.settings.majorFont = heading;
  document.settings.minorFont = body;
  document.styles.defaultChr.font = body;
  for (doc::Style& style : document.styles.styles) {
    if (!style.chr.font) continue;
    if (*style.chr.font == "Aptos Display" || heading_like(style.id)) style.chr.font = heading;
    else if (*style.chr.font != heading) style.chr.font = body;
  }
}

bool takes_accent(std::string_view id) {
  if (id.size() == 8 && id.starts_with("Heading") && id.back() <= '5') return true;
  return id == "IntenseQuote" || id == "IntenseEmphasis" || id == "IntenseReference";
}

void apply_accent_color(doc::Document& document, doc::Rgb accent) {
  for (doc::Style& style : document.styles.styles) {
    if (!takes_accent(style.id)) continue;
    style.chr.color = doc::Color::from_rgb(accent);
    if (style.para.borders) {
      if (style.para.borders->top) style.para.borders->top->color = accent;
      if (style.para.borders->bottom) style.para.borders->bottom->color = accent;
    }
  }
  if (document.settings.themeColors.size() > kAccent1) document.settings.themeColors[kAccent1] = accent;
}

std::expected<const BuiltinTheme*, engine::CommandError> theme_arg(const base::JsonValue& args,
                                                                  std::string_view unknown) {
  auto name = require_string(args, "name");
  if (!name) return std::unexpected(std::move(name.error()));
  const BuiltinTheme* theme = find_theme(*name);
  if (!theme) return bad(std::string(unknown) + std::string(*name) + "`");
  return theme;
}

CommandResult theme(Session& session, const base::JsonValue& args) {
  auto found = theme_arg(args, "unknown theme `");
  if (!found) return std::unexpected(std::move(found.error()));
  const BuiltinTheme& t = **found;
  doc::Document& document = session.document;
  apply_theme_fonts(document, std::string(t.heading), std::string(t.body));
  apply_accent_color(document, rgb(t.accents[0]));
  document.settings.themeName = std::string(t.name);
  auto& colours = document.settings.themeColors;
  for (std::size_t i = 0; i < t.accents.size() && kAccent1 + i < colours.size(); ++i)
    colours[kAccent1 + i] = rgb(t.accents[i]);
  return engine::selection_result(session);
}

CommandResult theme_colors(Session& session, const base::JsonValue& args) {
  auto found = theme_arg(args, "unknown colours `");
  if (!found) return std::unexpected(std::move(found.error()));
  apply_accent_color(session.document, rgb((*found)->accents[0]));
  return engine::selection_result(session);
}

CommandResult theme_fonts(Session& session, const base::JsonValue& args) {
  auto heading = require_string(args, "heading");
  if (!heading) return std::unexpected(std::move(heading.error()));
  const std::string body(json_get_str(args, "body").value_or(*heading));
  apply_theme_fonts(session.document, std::string(*heading), body);
  return engine::selection_result(session);
}

// One look of the built-in styles.
struct StyleSetChange {
  std::string_view name;
  void (*change)(doc::Style& style, doc::Rgb accent);
};

void set_basic(doc::Style& s, doc::Rgb) {
  if (!heading_like(s.id)) return;
  s.chr.color = doc::Color::from_rgb(rgb(0x262626));
  s.chr.bold = true;
}
void set_lines(doc::Style& s, doc::Rgb accent) {
  if (s.id != "Title" && s.id != "Heading1") return;
  doc::Borders borders;
  borders.bottom = doc::Border{doc::BorderStyle::Single, 0.75F, accent, 1.0F};
  s.para.borders = borders;
}
void set_shaded(doc::Style& s, doc::Rgb accent) {
  if (s.id != "Heading1") return;
  s.para.shading = accent;
  s.chr.color = doc::Color::from_rgb(rgb(0xFFFFFF));
}
void set_casual(doc::Style& s, doc::Rgb) {
  if (heading_like(s.id)) s.chr.italic = true;
}
void set_centered(doc::Style& s, doc::Rgb) {
  if (heading_like(s.id)) s.para.align = doc::Align::Center;
}
void set_minimalist(doc::Style& s, doc::Rgb) {
  if (!heading_like(s.id)) return;
  s.chr.caps = true;
  s.chr.spacing = 1.0F;
  s.chr.color = doc::Color::from_rgb(rgb(0x404040));
}
void set_title(doc::Style& s, doc::Rgb) {
  if (s.id == "Title") s.chr.size = 36.0F;
}

constexpr StyleSetChange kStyleSets[] = {
    {"basic", &set_basic},       {"lines", &set_lines},           {"shaded", &set_shaded}, {"casual", &set_casual},
    {"centered", &set_centered}, {"minimalist", &set_minimalist}, {"title", &set_title},
};

CommandResult style_set(Session& session, const base::JsonValue& args) {
  auto name = require_string(args, "name");
  if (!name) return std::unexpected(std::move(name.error()));
  doc::Document& document = session.document;
  const auto& colours = document.settings.themeColors;
  const doc::Rgb accent = colours.size() > kAccent1 ? colours[kAccent1] : kFallbackAccent;

  doc::StyleSheet fresh = doc::default_style_sheet();
  for (const StyleSetChange& set : kStyleSets)
    if (set.name == *name)
      for (doc::Style& style : fresh.styles) set.change(style, accent);
  for (const doc::Style& style : document.styles.styles)
    if (!style.builtin) fresh.styles.push_back(style);
  document.styles = std::move(fresh);
  apply_theme_fonts(document, document.settings.majorFont, document.settings.minorFont);
  // White text on the accent shading stays white.
  std::optional<doc::Color> shaded_text;
  if (*name == "shaded")
    if (const doc::Style* h1 = [&]() -> const doc::Style* {
          for (const doc::Style& s : document.styles.styles)
            if (s.id == "Heading1") return &s;
          return nullptr;
        }())
      shaded_text = h1->chr.color;
  apply_accent_color(document, accent);
  if (shaded_text)
    for (doc::Style& s : document.styles.styles)
      if (s.id == "Heading1") s.chr.color = shaded_text;
  return engine::selection_result(session);
}

struct SpacingPreset {
  std::string_view name;
  float after;
  float line;
};
constexpr SpacingPreset kSpacing[] = {
    {"none", 0, 1.0F},   {"compact", 4, 1.0F}, {"tight", 6, 1.15F},   {"default", 8, 1.15F},
    {"open", 10, 1.15F}, {"relaxed", 6, 1.5F}, {"double", 8, 2.0F},
};

CommandResult paragraph_spacing(Session& session, const base::JsonValue& args) {
  auto value = require_string(args, "value");
  if (!value) return std::unexpected(std::move(value.error()));
  const SpacingPreset* preset = &kSpacing[3];
  for (const SpacingPreset& p : kSpacing)
    if (p.name == *value) preset = &p;
  doc::ParaProps& defaults = session.document.styles.defaultPara;
  defaults.space_before = 0.0F;
  defaults.space_after = preset->after;
  defaults.line_spacing = doc::LineSpacing::multiple(preset->line);
  return engine::selection_result(session);
}

CommandResult set_default(Session& session, const base::JsonValue&) {
  session.notice = "These settings will be used for new documents.";
  return engine::selection_result(session);
}

CommandResult themes(Session&, const base::JsonValue&) {
  base::JsonArray names;
  for (const BuiltinTheme& theme : kThemes) names.push_back(base::JsonValue(theme.name));
  return base::JsonValue(std::move(names));
}

// ---- Page background ------------------------------------------------------

constexpr std::size_t kMaxWatermarkChars = 200;
// Page borders keep this distance from the page edge content on every side.
constexpr float kPageBorderSpace = 24.0F;

doc::Watermark default_watermark() {
  doc::Watermark w;
  w.text = "DRAFT";
  w.font = "Aptos";
  w.color = rgb(0xC0C0C0);
  w.diagonal = true;
  w.semitransparent = true;
  return w;
}

// The first `count` scalar values of the text.
std::string first_chars(std::string_view text, std::size_t count) {
  std::size_t off = 0;
  for (std::size_t n = 0; n < count && off < text.size(); ++n) off += decode_at(text, off).second;
  return std::string(text.substr(0, off));
}

CommandResult watermark(Session& session, const base::JsonValue& args) {
  doc::Settings& settings = session.document.settings;
  if (flag(args, "remove")) {
    settings.watermark.reset();
    return engine::selection_result(session);
  }
  doc::Watermark w = settings.watermark.value_or(default_watermark());
  if (auto text = json_get_str(args, "text")) w.text = first_chars(*text, kMaxWatermarkChars);
  if (auto diagonal = json_get_bool(args, "diagonal")) w.diagonal = *diagonal;
  if (auto text = json_get_str(args, "color"))
    if (auto colour = doc::color_from_hex(*text)) w.color = *colour;
  settings.watermark = std::move(w);
  return engine::selection_result(session);
}

CommandResult page_color(Session& session, const base::JsonValue& args) {
  doc::Settings& settings = session.document.settings;
  settings.pageColor.reset();
  if (auto text = json_get_str(args, "color")) settings.pageColor = doc::color_from_hex(*text);
  settings.pagePicture.reset();
  return engine::selection_result(session);
}

bool side_visible(const std::optional<doc::Border>& side) {
  return side && side->style != doc::BorderStyle::None && side->width > 0;
}

std::expected<std::optional<doc::Borders>, engine::CommandError> page_borders_from(const base::JsonValue& args) {
  if (const base::JsonValue* sides = member(args, "sides")) {
    auto parsed = formatting::parse_border_sides(*sides, kPageBorderSpace, kPageBorderSpace);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    parsed->between.reset();
    if (!side_visible(parsed->top) && !side_visible(parsed->left) && !side_visible(parsed->bottom) &&
        !side_visible(parsed->right))
      return std::optional<doc::Borders>{};
    return std::optional<doc::Borders>{std::move(*parsed)};
  }
  if (json_get_str(args, "kind") == "none") return std::optional<doc::Borders>{};
  doc::Border side;
  side.width = json_get_clamped(args, "width", 0.25F, 6.0F).value_or(1.0F);
  if (auto text = json_get_str(args, "color")) side.color = doc::color_from_hex(*text);
  side.style = formatting::border_style_from_name(json_get_str(args, "style").value_or("single"));
  side.space = kPageBorderSpace;
  doc::Borders box;
  box.top = box.left = box.bottom = box.right = side;
  return std::optional<doc::Borders>{box};
}

CommandResult page_borders(Session& session, const base::JsonValue& args) {
  auto borders = page_borders_from(args);
  if (!borders) return std::unexpected(std::move(borders.error()));
  bool whole_document = false;
  if (auto target = json_get_str(args, "applyTo")) {
    if (*target == "document") whole_document = true;
    else if (*target != "section") return bad("unknown `applyTo` `" + std::string(*target) + "`");
  }
  doc::Document& document = session.document;
  if (whole_document) {
    for (const doc::SectionEntry& entry : doc::document_sections(document))
      doc::section_for_block(document, entry.last_block).page_borders = *borders;
  } else {
    const auto& path = session.selection.focus.path;
    doc::section_for_block(document, path.empty() ? 0 : path.front()).page_borders = *borders;
  }
  return engine::selection_result(session);
}

constexpr HandlerRow kRows[] = {
    {"design.theme", &theme},
    {"design.themeFonts", &theme_fonts},
    {"design.themeColors", &theme_colors},
    {"design.styleSet", &style_set},
    {"design.paragraphSpacing", &paragraph_spacing},
    {"design.watermark", &watermark},
    {"design.pageColor", &page_color},
    {"design.pageBorders", &page_borders},
    {"design.setDefault", &set_default},
    {"design.themes", &themes},
};

}  // namespace

void install_design_commands(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::design
