// Writers of the WordprocessingML property elements (w:rPr, w:pPr, w:tblPr,
// w:trPr, w:tcPr, w:sectPr and note properties), the Word 2010 text effects,
// list levels, and the numbering and styles parts built from them. Every
// writer appends to the output text of the part being written and never fails:
// values are clamped into their ranges and unset properties are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <doc/char_props.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

namespace inkwright::doc {
struct Document;
struct Level;
struct Run;
struct StyleSheet;
}  // namespace inkwright::doc

namespace inkwright::docx {

/// One attribute of a tracked-change element: a fixed name and an owned value
/// ("w:id", "w:author", then "w:date" when the revision has a date).
struct ChangeAttr {
  std::string_view name;
  std::string value;
  friend bool operator==(const ChangeAttr&, const ChangeAttr&) = default;
};
using ChangeAttrList = std::vector<ChangeAttr>;
// Writers taking `const ChangeAttrList*` write the tracked change only when the
// list is given (not null); an empty list gives the element without attributes.

// ---- Shared small elements -------------------------------------------------

/// A start tag carrying the attributes in list order (none for an empty list).
void xml_write_start_with(std::string& out, std::string_view name, std::span<const ChangeAttr> attrs);
/// The same writer under the name the tracked-change writers use.
inline void write_change_start(std::string& out, std::string_view name, std::span<const ChangeAttr> attrs) {
  xml_write_start_with(out, name, attrs);
}

/// One border line: the empty element with w:val, w:sz, w:space, w:color.
void write_border(std::string& out, std::string_view name, const doc::Border& border);
/// The element with its set lines w:top, w:left, w:bottom, w:right, then
/// `between` under `fifth_name` when one is given, then w:insideV only when
/// `fifth_name` is "w:insideH". Written even when no line is set.
void write_border_set(std::string& out, std::string_view name, const doc::Borders& borders,
                      std::string_view fifth_name, std::span<const ChangeAttr> attrs = {});
/// `write_border_set` without attributes on the element.
void write_table_borders(std::string& out, std::string_view name, const doc::Borders& borders,
                         std::string_view between_name);
/// The element with the set sides w:top, w:left, w:bottom, w:right as
/// w:w (twentieths of a point, 0..1584 pt) and w:type "dxa".
void write_cell_margins(std::string& out, std::string_view name, const doc::PartialMargins& margins);
void write_cell_margins(std::string& out, std::string_view name, const doc::Margins& margins);
inline void write_margins(std::string& out, std::string_view name, const doc::PartialMargins& margins) {
  write_cell_margins(out, name, margins);
}
inline void write_margins(std::string& out, std::string_view name, const doc::Margins& margins) {
  write_cell_margins(out, name, margins);
}
/// `<w:shd w:val="clear" w:color="auto" w:fill="RRGGBB"/>`.
void write_shading(std::string& out, doc::Rgb fill);

// ---- Runs and paragraphs ---------------------------------------------------

/// The children of w:rPr (no w:rPr tags, never w:rPrChange).
void write_run_props(std::string& out, const doc::CharProps& props);
/// A whole w:rPr element; nothing when the properties, with link, ins, del and
/// fmt_change cleared, set nothing.
void write_rpr(std::string& out, const doc::CharProps& props);
inline void write_run_props_element(std::string& out, const doc::CharProps& props) { write_rpr(out, props); }

/// The children of w:pPr (no w:pPr tags, no w:rPr, w:sectPr or w:pPrChange).
/// With `allow_drop_cap` a drop cap is written as a w:framePr with w:dropCap;
/// `numbering_change`, when given, goes on w:numberingChange inside w:numPr.
void write_para_props(std::string& out, const doc::ParaProps& props, bool allow_drop_cap = false,
                      const ChangeAttrList* numbering_change = nullptr);

/// One stretch of a paragraph's text and the run properties it is written with.
struct RunSegment {
  std::size_t start = 0;  ///< byte offsets into the paragraph text
  std::size_t end = 0;
  doc::CharProps props;
  friend bool operator==(const RunSegment&, const RunSegment&) = default;
};

/// Stretches covering the runs in order (the first run starts at `first_offset`).
/// Without right-to-left characters in the text, one stretch per run with the
/// run's own properties; otherwise runs whose `rtl` is unset are cut where the
/// resolved bidirectional level changes direction, and right-to-left stretches
/// get `rtl` and, when no complex-script language is given, `lang_bidi`.
[[nodiscard]] std::vector<RunSegment> segment_runs(std::string_view text, std::span<const doc::Run> runs,
                                                   bool paragraph_rtl, bool style_has_bidi_language,
                                                   const doc::StyleSheet& sheet, std::size_t first_offset = 0);
[[nodiscard]] inline std::vector<RunSegment> split_runs_by_direction(std::string_view text,
                                                                     std::span<const doc::Run> runs,
                                                                     bool paragraph_rtl,
                                                                     bool style_has_bidi_language,
                                                                     const doc::StyleSheet& sheet,
                                                                     std::size_t first_offset = 0) {
  return segment_runs(text, runs, paragraph_rtl, style_has_bidi_language, sheet, first_offset);
}
/// The language a right-to-left text most likely is in ("he-IL", "ar-SA", ...),
/// from the script of its first strong right-to-left character; none without one.
[[nodiscard]] std::optional<std::string> guess_bidi_language(std::string_view text);

/// The id of the first character style named "annotation reference" (ASCII case
/// ignored), else "CommentReference".
[[nodiscard]] std::string comment_reference_style(const doc::Document& document);

// ---- Tables ----------------------------------------------------------------

/// The children of w:tblPr.
void write_table_props(std::string& out, const doc::TableProps& props);
/// The whole w:tblPr; ends with w:tblPrChange holding the former properties
/// when `change` is given and the record has a formatting change.
void write_table_props(std::string& out, const doc::TableProps& props, const ChangeAttrList* change);
inline void write_tbl_pr(std::string& out, const doc::TableProps& props, const ChangeAttrList* change = nullptr) {
  write_table_props(out, props, change);
}
/// The children of w:trPr.
void write_row_props(std::string& out, const doc::RowProps& props);
/// The row's w:tblPrEx (when it has exceptions) and w:trPr (when anything is
/// to be written), with w:trPrChange when `change` is given.
void write_row_props(std::string& out, const doc::RowProps& props, const ChangeAttrList* change);
inline void write_row_start_props(std::string& out, const doc::RowProps& props,
                                  const ChangeAttrList* change = nullptr) {
  write_row_props(out, props, change);
}
/// The children of w:tcPr.
void write_cell_props(std::string& out, const doc::CellProps& props);
/// The whole w:tcPr, with w:tcPrChange when `change` is given.
void write_cell_props(std::string& out, const doc::CellProps& props, const ChangeAttrList* change);
inline void write_tc_pr(std::string& out, const doc::CellProps& props, const ChangeAttrList* change = nullptr) {
  write_cell_props(out, props, change);
}

// ---- Sections and notes ----------------------------------------------------

/// Every child of w:sectPr after the header and footer references, from
/// w:footnotePr to w:docGrid.
void write_section_props(std::string& out, const doc::SectionProps& props);
/// The children of w:footnotePr or w:endnotePr.
void write_note_props(std::string& out, const doc::NoteProps& notes);

// ---- Word 2010 text effects ------------------------------------------------

/// `w14:srgbClr`, holding `w14:alpha` when the transparency is above 0.
void write_w14_srgb_color(std::string& out, doc::Rgb color, float transparency);
/// The w14 glow, shadow, reflection, outline and fill elements of the effects.
void write_w14_effects(std::string& out, const doc::TextEffects& effects);
inline void write_text_effects(std::string& out, const doc::TextEffects& effects) { write_w14_effects(out, effects); }

// ---- Lists and whole parts -------------------------------------------------

/// One w:lvl element of a list definition.
void write_num_level(std::string& out, std::uint32_t index, const doc::Level& level);
inline void write_level(std::string& out, std::uint32_t index, const doc::Level& level) {
  write_num_level(out, index, level);
}
/// The complete numbering part of the document's lists.
[[nodiscard]] std::string write_numbering_xml(const doc::Document& document);
[[nodiscard]] inline std::string write_numbering_part(const doc::Document& document) {
  return write_numbering_xml(document);
}
/// The complete styles part of the document's style sheet.
[[nodiscard]] std::string write_styles_part(const doc::Document& document);
/// The same for a bare style sheet (the glossary document has its own).
[[nodiscard]] std::string write_styles_part(const doc::StyleSheet& sheet);

}  // namespace inkwright::docx
