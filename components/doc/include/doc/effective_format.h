// Complete run and paragraph formats: a merged property record with every unset
// property given its default, numbers clamped and derived values worked out once.
// Layout, rendering and export read formatting through these records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/para_props.h>
#include <doc/record_fields.h>
#include <doc/text_effects.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// The font used when no layer names one, and the default run size in points.
inline constexpr std::string_view kDefaultFontName = "Aptos";
inline constexpr float kDefaultFontSize = 11;

/// A run's formatting with every property decided.
struct EffectiveCharFormat {
  INKWRIGHT_RECORD_OUT_OF_LINE(EffectiveCharFormat);
  std::string font;
  float size = kDefaultFontSize;
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;
  std::optional<Rgb> underline_color;
  bool strike = false;
  bool double_strike = false;
  Color color;
  std::optional<Rgb> highlight;
  std::optional<Rgb> shading;
  std::optional<Border> border;
  VertAlign vert_align = VertAlign::Baseline;
  bool caps = false;
  bool small_caps = false;
  bool hidden = false;
  float spacing = 0;
  float scale = 100;
  float position = 0;
  float kern = 0;
  std::optional<Ligatures> ligatures;
  bool outline = false;
  bool shadow = false;
  bool emboss = false;
  bool engrave = false;
  std::optional<TextEffects> text_effects;
  std::optional<std::string> lang;
  bool no_proof = false;
  bool rtl = false;
  bool cs = false;
  std::string font_cs;
  std::optional<std::string> font_ea;
  float size_cs = kDefaultFontSize;
  bool bold_cs = false;
  bool italic_cs = false;
  std::optional<std::string> lang_ea;
  std::optional<std::string> link;
  std::optional<std::uint32_t> ins;
  std::optional<std::uint32_t> del;
  std::optional<std::uint32_t> fmt_change;  ///< revision index of a tracked formatting change

  static constexpr auto fields = FieldList{
      field("font", &EffectiveCharFormat::font),
      field("size", &EffectiveCharFormat::size),
      field("bold", &EffectiveCharFormat::bold),
      field("italic", &EffectiveCharFormat::italic),
      field("underline", &EffectiveCharFormat::underline),
      field("underlineColor", &EffectiveCharFormat::underline_color),
      field("strike", &EffectiveCharFormat::strike),
      field("doubleStrike", &EffectiveCharFormat::double_strike),
      field("color", &EffectiveCharFormat::color),
      field("highlight", &EffectiveCharFormat::highlight),
      field("shading", &EffectiveCharFormat::shading),
      field("border", &EffectiveCharFormat::border),
      field("vertAlign", &EffectiveCharFormat::vert_align),
      field("caps", &EffectiveCharFormat::caps),
      field("smallCaps", &EffectiveCharFormat::small_caps),
      field("hidden", &EffectiveCharFormat::hidden),
      field("spacing", &EffectiveCharFormat::spacing),
      field("scale", &EffectiveCharFormat::scale),
      field("position", &EffectiveCharFormat::position),
      field("kern", &EffectiveCharFormat::kern),
      field("ligatures", &EffectiveCharFormat::ligatures),
      field("outline", &EffectiveCharFormat::outline),
      field("shadow", &EffectiveCharFormat::shadow),
      field("emboss", &EffectiveCharFormat::emboss),
      field("engrave", &EffectiveCharFormat::engrave),
      field("textEffects", &EffectiveCharFormat::text_effects),
      field("lang", &EffectiveCharFormat::lang),
      field("noProof", &EffectiveCharFormat::no_proof),
      field("rtl", &EffectiveCharFormat::rtl),
      field("cs", &EffectiveCharFormat::cs),
      field("fontCs", &EffectiveCharFormat::font_cs),
      field("fontEa", &EffectiveCharFormat::font_ea),
      field("sizeCs", &EffectiveCharFormat::size_cs),
      field("boldCs", &EffectiveCharFormat::bold_cs),
      field("italicCs", &EffectiveCharFormat::italic_cs),
      field("langEa", &EffectiveCharFormat::lang_ea),
      field("link", &EffectiveCharFormat::link),
      field("ins", &EffectiveCharFormat::ins),
      field("del", &EffectiveCharFormat::del),
      field("fmtChange", &EffectiveCharFormat::fmt_change)};
  /// Model equality (a NaN is never equal).
  friend bool operator==(const EffectiveCharFormat& a, const EffectiveCharFormat& b);
};

/// A paragraph's formatting with every property decided.
struct EffectiveParaFormat {
  INKWRIGHT_RECORD_OUT_OF_LINE(EffectiveParaFormat);
  std::string style;
  Align align = Align::Left;
  float indent_left = 0;
  float indent_right = 0;
  float indent_first = 0;
  float indent_left_chars = 0;
  float indent_right_chars = 0;
  float indent_first_chars = 0;
  float space_before = 0;
  float space_after = 0;
  bool space_before_auto = false;
  bool space_after_auto = false;
  LineSpacing line_spacing;
  bool contextual_spacing = false;
  bool mirror_indents = false;
  bool keep_next = false;
  bool keep_lines = false;
  bool page_break_before = false;
  bool widow_control = true;
  std::optional<std::uint8_t> outline_level;
  std::optional<NumRef> numbering;
  std::vector<TabStop> tabs;
  std::optional<Rgb> shading;
  std::optional<Borders> borders;
  bool suppress_hyphens = false;
  bool suppress_line_numbers = false;
  bool bidi = false;
  std::uint8_t drop_cap = 0;
  bool drop_cap_margin = false;
  float drop_cap_distance = 0;
  std::optional<std::string> drop_cap_font;
  std::optional<TextFrame> frame;
  bool kinsoku = true;
  bool word_wrap = true;
  bool overflow_punct = true;
  bool top_line_punct = false;
  bool auto_space_de = true;
  bool auto_space_dn = true;
  bool snap_to_grid = true;

  static constexpr auto fields = FieldList{
      field("style", &EffectiveParaFormat::style),
      field("align", &EffectiveParaFormat::align),
      field("indentLeft", &EffectiveParaFormat::indent_left),
      field("indentRight", &EffectiveParaFormat::indent_right),
      field("indentFirst", &EffectiveParaFormat::indent_first),
      field("indentLeftChars", &EffectiveParaFormat::indent_left_chars),
      field("indentRightChars", &EffectiveParaFormat::indent_right_chars),
      field("indentFirstChars", &EffectiveParaFormat::indent_first_chars),
      field("spaceBefore", &EffectiveParaFormat::space_before),
      field("spaceAfter", &EffectiveParaFormat::space_after),
      field("spaceBeforeAuto", &EffectiveParaFormat::space_before_auto),
      field("spaceAfterAuto", &EffectiveParaFormat::space_after_auto),
      field("lineSpacing", &EffectiveParaFormat::line_spacing),
      field("contextualSpacing", &EffectiveParaFormat::contextual_spacing),
      field("mirrorIndents", &EffectiveParaFormat::mirror_indents),
      field("keepNext", &EffectiveParaFormat::keep_next),
      field("keepLines", &EffectiveParaFormat::keep_lines),
      field("pageBreakBefore", &EffectiveParaFormat::page_break_before),
      field("widowControl", &EffectiveParaFormat::widow_control),
      field("outlineLevel", &EffectiveParaFormat::outline_level),
      field("numbering", &EffectiveParaFormat::numbering),
      field("tabs", &EffectiveParaFormat::tabs),
      field("shading", &EffectiveParaFormat::shading),
      field("borders", &EffectiveParaFormat::borders),
      field("suppressHyphens", &EffectiveParaFormat::suppress_hyphens),
      field("suppressLineNumbers", &EffectiveParaFormat::suppress_line_numbers),
      field("bidi", &EffectiveParaFormat::bidi),
      field("dropCap", &EffectiveParaFormat::drop_cap),
      field("dropCapMargin", &EffectiveParaFormat::drop_cap_margin),
      field("dropCapDistance", &EffectiveParaFormat::drop_cap_distance),
      field("dropCapFont", &EffectiveParaFormat::drop_cap_font),
      field("frame", &EffectiveParaFormat::frame),
      field("kinsoku", &EffectiveParaFormat::kinsoku),
      field("wordWrap", &EffectiveParaFormat::word_wrap),
      field("overflowPunct", &EffectiveParaFormat::overflow_punct),
      field("topLinePunct", &EffectiveParaFormat::top_line_punct),
      field("autoSpaceDE", &EffectiveParaFormat::auto_space_de),
      field("autoSpaceDN", &EffectiveParaFormat::auto_space_dn),
      field("snapToGrid", &EffectiveParaFormat::snap_to_grid)};
  /// Model equality (a NaN is never equal).
  friend bool operator==(const EffectiveParaFormat& a, const EffectiveParaFormat& b);
};

/// The colour a highlight value paints with; none for no highlight.
[[nodiscard]] std::optional<Rgb> highlight_rgb(Highlight h);

/// A merged run record made complete: defaults for unset properties, numbers
/// clamped (a NaN passes a range that has no rule of its own for it), the font
/// chosen (a symbol font that is not blank wins), text effects normalised.
[[nodiscard]] EffectiveCharFormat effective_char_format(const CharProps& merged);

/// A merged paragraph record made complete; `style_id` is stored as the style.
/// Clear stops and stops at a position that is not finite are dropped and the
/// rest sorted stably by position.
[[nodiscard]] EffectiveParaFormat effective_para_format(const ParaProps& merged, std::string_view style_id);

/// The format used to shape complex-script text: font, size, bold and italic
/// taken from their complex-script counterparts; everything else copied.
[[nodiscard]] EffectiveCharFormat complex_script_char_format(const EffectiveCharFormat& format);

}  // namespace inkwright::doc
