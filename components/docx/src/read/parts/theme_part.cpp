// The theme part reader and the roman-font list of the font table.
#include "docx/read_theme.h"

#include <array>

#include <doc/colour.h>

namespace inkwright::docx {
namespace {

constexpr std::size_t kThemeColorCount = 12;
constexpr std::size_t kMaxRomanFonts = 2000;
constexpr std::size_t kMaxFontName = 256;
constexpr std::size_t kMaxScriptFonts = 256;

std::optional<doc::Rgb> scheme_entry_color(const XmlElement& entry) {
  if (const XmlElement* srgb = xml_child(entry, "a:srgbClr")) {
    if (const auto v = xml_attr(*srgb, "val")) {
      if (auto c = doc::color_from_hex(*v)) return c;
    }
  }
  if (const XmlElement* sys = xml_child(entry, "a:sysClr")) {
    if (const auto v = xml_attr(*sys, "lastClr")) return doc::color_from_hex(*v);
  }
  return std::nullopt;
}

std::vector<ScriptFont> supplemental_fonts(const XmlElement& font_group) {
  std::vector<ScriptFont> out;
  for (const auto& node : font_group.children) {
    const XmlElement* f = node.element();
    if (f == nullptr || f->name != "a:font") continue;
    const auto script = xml_attr(*f, "script");
    const auto face = xml_attr(*f, "typeface");
    if (!script || !face || script->size() > 8 || face->empty() || face->size() > 255) continue;
    out.push_back({std::string(*script), std::string(*face)});
    if (out.size() >= kMaxScriptFonts) break;
  }
  return out;
}

std::string typeface_of(const XmlElement* group, std::string_view child) {
  if (group == nullptr) return {};
  const XmlElement* c = xml_child(*group, child);
  if (c == nullptr) return {};
  return std::string(xml_attr(*c, "typeface").value_or(""));
}

}  // namespace

ThemeStyleLists read_fmt_scheme(const XmlElement* fmt_scheme) {
  // Style references index at most three entries; a few more are kept for
  // themes that list extras, and no more so a hostile theme stays small.
  constexpr std::size_t kMaxStyles = 16;
  ThemeStyleLists out;
  if (fmt_scheme == nullptr) return out;
  auto take = [&](std::string_view list_name, std::vector<XmlElement>& into) {
    const XmlElement* list = xml_child(*fmt_scheme, list_name);
    if (list == nullptr) return;
    for (const XmlElement* e : xml_child_elements(list->children)) {
      if (into.size() >= kMaxStyles) break;
      into.push_back(clone_xml_element(*e));
    }
  };
  take("a:lnStyleLst", out.lines);
  take("a:fillStyleLst", out.fills);
  return out;
}

void seed_theme_context(DocxReadContext& ctx, const doc::Settings& settings) {
  ctx.theme_colors = settings.themeColors;
  ctx.major_latin = settings.majorFont;
  ctx.minor_latin = settings.minorFont;
}

void read_theme_xml(const XmlElement& root, DocxReadContext& ctx, doc::Settings& settings) {
  if (const auto name = xml_attr(root, "name"); name && !name->empty()) settings.themeName = std::string(*name);
  const XmlElement* elements = xml_child(root, "a:themeElements");
  if (elements == nullptr) return;
  if (const XmlElement* scheme = xml_child(*elements, "a:clrScheme")) {
    std::vector<doc::Rgb> colors = settings.themeColors;
    colors.resize(kThemeColorCount, doc::Rgb{0, 0, 0});
    static constexpr std::array<std::string_view, kThemeColorCount> kNames = {
        "a:dk1", "a:lt1", "a:dk2", "a:lt2", "a:accent1", "a:accent2",
        "a:accent3", "a:accent4", "a:accent5", "a:accent6", "a:hlink", "a:folHlink"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const XmlElement* entry = xml_child(*scheme, kNames[i]);
      if (entry == nullptr) continue;
      if (const auto c = scheme_entry_color(*entry)) colors[i] = *c;
    }
    settings.themeColors = colors;
  }
  if (const XmlElement* fonts = xml_child(*elements, "a:fontScheme")) {
    const XmlElement* major = xml_child(*fonts, "a:majorFont");
    const XmlElement* minor = xml_child(*fonts, "a:minorFont");
    if (auto f = typeface_of(major, "a:latin"); !f.empty()) settings.majorFont = std::move(f);
    if (auto f = typeface_of(minor, "a:latin"); !f.empty()) settings.minorFont = std::move(f);
    ctx.major_cs = typeface_of(major, "a:cs");
    ctx.minor_cs = typeface_of(minor, "a:cs");
    ctx.major_scripts = major ? supplemental_fonts(*major) : std::vector<ScriptFont>{};
    ctx.minor_scripts = minor ? supplemental_fonts(*minor) : std::vector<ScriptFont>{};
  }
  ThemeStyleLists styles = read_fmt_scheme(xml_child(*elements, "a:fmtScheme"));
  ctx.theme_line_styles = std::move(styles.lines);
  ctx.theme_fill_styles = std::move(styles.fills);
  ctx.theme_colors = settings.themeColors;
  ctx.major_latin = settings.majorFont;
  ctx.minor_latin = settings.minorFont;
}

void read_theme_part(const PartMap& parts, std::string_view part, DocxReadContext& ctx, doc::Settings& settings) {
  auto root = read_xml_part(parts, part);
  if (!root || !*root) return;
  read_theme_xml(**root, ctx, settings);
}

std::vector<std::string> roman_font_names(const XmlElement& root) {
  std::vector<std::string> out;
  for (const auto& node : root.children) {
    const XmlElement* font = node.element();
    if (font == nullptr || font->name != "w:font") continue;
    const XmlElement* family = xml_child(*font, "w:family");
    if (family == nullptr || xml_attr(*family, "w:val") != std::optional<std::string_view>("roman")) continue;
    const auto name = xml_attr(*font, "w:name");
    if (!name || name->empty() || name->size() > kMaxFontName) continue;
    out.emplace_back(*name);
    if (out.size() >= kMaxRomanFonts) break;
  }
  return out;
}

void read_font_table_part(const PartMap& parts, std::string_view part, doc::Settings& settings) {
  auto root = read_xml_part(parts, part);
  if (!root || !*root) return;
  settings.romanFonts = roman_font_names(**root);
}

}  // namespace inkwright::docx
