// Readers that turn the property elements of a parsed DOCX part (w:rPr, w:pPr,
// w:tblPr, w:trPr, w:tcPr, w:sectPr, note properties) into fresh model records,
// with the small value readers they share and the reader state they consult.
// None of them fails: what cannot be read is left unset or at its default.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

#include "docx/xml.h"

namespace inkwright::docx {

/// One (script, typeface) pair of a theme font list.
struct ScriptFont {
  std::string script;
  std::string typeface;
  friend bool operator==(const ScriptFont&, const ScriptFont&) = default;
};

/// The colour map of the settings part: theme slots for text1, background1,
/// text2, background2, accent1..accent6, hyperlink, followedHyperlink.
struct ColorMap {
  bool present = false;
  std::array<std::uint8_t, 12> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
};

/// Receives a `w14:` child of a run's properties in place of the built-in
/// Word 2010 effect reader (`read_w14_effect`).
using W14EffectReader =
    std::function<void(const XmlElement& child, const std::vector<doc::Rgb>& theme_colors, doc::TextEffects& effects)>;

/// The reader state of one DOCX read, filled from the theme, settings and
/// styles parts before any story is read.
struct DocxReadContext {
  ColorMap color_map;
  /// Theme colours in slot order dk1, lt1, dk2, lt2, accent1..6, hlink, folHlink.
  std::vector<doc::Rgb> theme_colors;
  std::string major_latin;
  std::string minor_latin;
  std::string major_cs;
  std::string minor_cs;
  std::vector<ScriptFont> major_scripts;
  std::vector<ScriptFont> minor_scripts;
  /// Style id as written in the document to the id used in the model.
  std::map<std::string, std::string, std::less<>> style_ids;
  /// Script of the complex-script theme language, when the settings name one.
  std::optional<std::string> bidi_script;
  W14EffectReader w14_effects;
  /// The theme's outline styles ("a:ln") and fill styles (fill elements), in
  /// order; style references of shapes resolve through them by index.
  std::vector<XmlElement> theme_line_styles;
  std::vector<XmlElement> theme_fill_styles;
};

// ---- Shared value readers -------------------------------------------------

/// A theme colour reference (colour, tint and shade attribute names) resolved
/// through the colour map and the theme colour table; nothing when absent or
/// unknown.
[[nodiscard]] std::optional<doc::Rgb> resolve_theme_color(const DocxReadContext& ctx, const XmlElement& element,
                                                          std::string_view color_attr, std::string_view tint_attr,
                                                          std::string_view shade_attr);
/// A hexadecimal byte attribute (optional '+', at most 255) as a fraction 0..1.
[[nodiscard]] std::optional<double> tint_fraction_attr(const XmlElement& element, std::string_view name);
/// The colour a w:shd shows; nothing when it shows none.
[[nodiscard]] std::optional<doc::Rgb> read_shading(const DocxReadContext& ctx, const XmlElement& shd);
[[nodiscard]] doc::Border read_border(const XmlElement& element);
[[nodiscard]] doc::Borders read_borders(const XmlElement& container);
[[nodiscard]] doc::Align para_align_from_jc(std::string_view value);
[[nodiscard]] std::optional<doc::AnchorAlign> table_pos_spec_from_str(std::string_view value);
[[nodiscard]] std::string map_style_id(const DocxReadContext& ctx, std::string_view id);

/// The HSL lightness of a colour multiplied by a factor, held to 0..1.
[[nodiscard]] doc::Rgb lum_mod(doc::Rgb color, double factor);
/// The HSL lightness of a colour plus an offset, held to 0..1.
[[nodiscard]] doc::Rgb lum_off(doc::Rgb color, double offset);

// ---- Word 2010 text effects -------------------------------------------------

/// The first w14:srgbClr or w14:schemeClr among the nodes, with its lumMod and
/// lumOff applied, and its transparency (w14:alpha, 0 when absent).
[[nodiscard]] std::optional<std::pair<doc::Rgb, float>> read_w14_color(std::span<const XmlNode> children,
                                                                        const std::vector<doc::Rgb>& theme_colors);
/// The element itself when it is a w14 fill, else its first fill child.
[[nodiscard]] std::optional<doc::TextFill> read_w14_fill(const XmlElement& element,
                                                         const std::vector<doc::Rgb>& theme_colors);
/// Applies a w14:glow, w14:shadow, w14:reflection, w14:textOutline or
/// w14:textFill to the record; false (nothing changed) for any other element.
bool read_w14_effect(const XmlElement& element, const std::vector<doc::Rgb>& theme_colors,
                     doc::TextEffects& effects);

// ---- Theme fonts ----------------------------------------------------------

/// The family a theme font reference (majorHAnsi, minorBidi, ...) names.
[[nodiscard]] std::optional<std::string> resolve_theme_font(const DocxReadContext& ctx, std::string_view reference);
/// The four-letter script code of a language tag ("Latn" when nothing matches).
[[nodiscard]] std::string_view script_for_language(std::string_view tag);

// ---- Run and paragraph properties -----------------------------------------

[[nodiscard]] doc::CharProps read_rpr(const DocxReadContext& ctx, const XmlElement& rpr);
/// Other names under which callers know the same reader.
[[nodiscard]] inline doc::CharProps read_char_props(const DocxReadContext& ctx, const XmlElement& rpr) {
  return read_rpr(ctx, rpr);
}

/// One w:tab child; nothing without a readable position.
[[nodiscard]] std::optional<doc::TabStop> read_tab_stop(const XmlElement& tab);
/// The stops of the first 64 w:tab children of a w:tabs element.
[[nodiscard]] std::vector<doc::TabStop> collect_tab_stops(const XmlElement& tabs);

/// The paragraph properties and the paragraph mark's run properties.
[[nodiscard]] std::pair<doc::ParaProps, doc::CharProps> read_ppr(const DocxReadContext& ctx, const XmlElement& ppr);

/// The "no id given" value of NumRef::num.
inline constexpr std::uint32_t kNumIdFromStyle = 0xFFFFFFFFu;

/// Gives a level-only list reference the list id of the paragraph's style chain
/// (`fallback_style` when the paragraph names none), or drops it.
void complete_numbering_from_styles(const doc::StyleSheet& sheet, doc::ParaProps& props,
                                    std::string_view fallback_style);
inline void resolve_numbering_from_styles(const doc::StyleSheet& sheet, doc::ParaProps& props,
                                          std::string_view fallback_style) {
  complete_numbering_from_styles(sheet, props, fallback_style);
}

// ---- Tables ---------------------------------------------------------------

/// The look of a table with no w:tblLook (the pattern of 04A0).
[[nodiscard]] doc::TableLook default_table_look();
[[nodiscard]] doc::TableProps read_table_props(const DocxReadContext& ctx, const XmlElement& tbl_pr);
[[nodiscard]] doc::RowProps read_row_props(const XmlElement& tr_pr);

struct CellPropsRead {
  doc::CellProps props;
  /// The cell continues a horizontal merge and joins the cell before it.
  bool h_merge_continue = false;
};
[[nodiscard]] CellPropsRead read_cell_props(const DocxReadContext& ctx, const XmlElement& tc_pr);

/// Sides top, left, bottom, right of a margin container (absent sides unset).
[[nodiscard]] doc::PartialMargins read_margin_set(const XmlElement& container);
/// The same with absent sides 0.
[[nodiscard]] doc::Margins read_margin_array(const XmlElement& container);

// ---- Sections and notes ---------------------------------------------------

struct HeaderFooterRef {
  std::string type;  ///< "default", "first", "even" as written
  std::string rel_id;
  bool footer = false;
  friend bool operator==(const HeaderFooterRef&, const HeaderFooterRef&) = default;
};

struct SectionPropsRead {
  doc::SectionProps props;
  std::vector<HeaderFooterRef> refs;
};

enum class NoteNumFormats : std::uint8_t { Skip, Read };

[[nodiscard]] SectionPropsRead read_section_props(const XmlElement& sect_pr);
[[nodiscard]] doc::NoteProps read_note_props(const XmlElement& note_pr, NoteNumFormats formats);
/// (width, space) in points of the first 45 w:col children.
[[nodiscard]] std::vector<std::pair<float, float>> read_column_widths(const XmlElement& cols);

}  // namespace inkwright::docx
