// Table, row and cell formatting: optional fields (unset means inherited from the
// table style or not given) mixed with plain fields that always hold a value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/para_props.h>
#include <doc/prop_change.h>
#include <doc/record_fields.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// Four lengths in points, in the order top, left, bottom, right.
using Margins = std::array<float, 4>;
/// Margins given side by side, each of which may be missing (top, left, bottom, right).
using PartialMargins = std::array<std::optional<float>, 4>;

/// Which conditional regions of the table style apply.
struct TableLook {
  bool header_row = false;
  bool total_row = false;
  bool banded_rows = false;
  bool first_column = false;
  bool last_column = false;
  bool banded_columns = false;
  static constexpr auto fields = FieldList{
      field("headerRow", &TableLook::header_row), field("totalRow", &TableLook::total_row),
      field("bandedRows", &TableLook::banded_rows), field("firstColumn", &TableLook::first_column),
      field("lastColumn", &TableLook::last_column), field("bandedColumns", &TableLook::banded_columns)};
  friend bool operator==(const TableLook&, const TableLook&) = default;
};

/// What a floating position is measured from (tables, images and shapes).
enum class AnchorRel : std::uint8_t {
  Column, Margin, Page, Paragraph, LeftMargin, RightMargin, TopMargin, BottomMargin,
  InsideMargin, OutsideMargin, Character, Line,
};
inline constexpr std::array<std::string_view, 12> kAnchorRelNames = {
    "column", "margin", "page", "paragraph", "leftMargin", "rightMargin", "topMargin",
    "bottomMargin", "insideMargin", "outsideMargin", "character", "line"};
constexpr std::span<const std::string_view> enum_names(AnchorRel) { return kAnchorRelNames; }

/// A relative position that takes the place of an offset.
enum class AnchorAlign : std::uint8_t { Start, Center, End, Inside, Outside };
inline constexpr std::array<std::string_view, 5> kAnchorAlignNames = {"start", "center", "end", "inside", "outside"};
constexpr std::span<const std::string_view> enum_names(AnchorAlign) { return kAnchorAlignNames; }

struct TableFloat {
  AnchorRel h_rel = AnchorRel::Column;
  AnchorRel v_rel = AnchorRel::Column;
  float x = 0;
  float y = 0;
  std::optional<AnchorAlign> h_align;
  std::optional<AnchorAlign> v_align;
  std::array<float, 4> dist{};  ///< left, top, right, bottom
  bool overlap = false;
  static constexpr auto fields = FieldList{
      field("hRel", &TableFloat::h_rel), field("vRel", &TableFloat::v_rel),
      field("x", &TableFloat::x), field("y", &TableFloat::y),
      field("hAlign", &TableFloat::h_align), field("vAlign", &TableFloat::v_align),
      field("dist", &TableFloat::dist), field("overlap", &TableFloat::overlap)};
  friend bool operator==(const TableFloat& a, const TableFloat& b);
};

struct TableProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(TableProps);
  std::optional<std::string> style;
  std::optional<float> width;
  std::optional<float> width_pct;
  std::optional<Align> align;
  std::optional<float> indent;
  std::optional<Borders> borders;
  std::optional<Margins> cell_margins;
  bool fixed = false;
  TableLook look;
  std::optional<Rgb> shading;
  std::optional<std::string> caption;
  std::optional<std::string> description;
  std::optional<TableFloat> floating;  ///< set when the table floats with text around it
  Box<PropChange<TableProps>> fmt_change;
  bool bidi_visual = false;

  static constexpr auto fields = FieldList{
      field("style", &TableProps::style),
      field("width", &TableProps::width),
      field("widthPct", &TableProps::width_pct),
      field("align", &TableProps::align),
      field("indent", &TableProps::indent),
      field("borders", &TableProps::borders),
      field("cellMargins", &TableProps::cell_margins),
      field("fixed", &TableProps::fixed),
      field("look", &TableProps::look),
      field("shading", &TableProps::shading),
      field("caption", &TableProps::caption),
      field<kJsonOmitUnset>("description", &TableProps::description),
      field<kJsonOmitUnset>("float", &TableProps::floating),
      doc::field<kJsonOmitUnset>("fmtChange", &TableProps::fmt_change),
      field<kJsonOmitFalse>("bidiVisual", &TableProps::bidi_visual)};
  friend bool operator==(const TableProps& a, const TableProps& b);
};

enum class HeightRule : std::uint8_t { Auto, AtLeast, Exact };
inline constexpr std::array<std::string_view, 3> kHeightRuleNames = {"auto", "atLeast", "exact"};
constexpr std::span<const std::string_view> enum_names(HeightRule) { return kHeightRuleNames; }

struct RowProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(RowProps);
  std::optional<float> height;
  HeightRule height_rule = HeightRule::Auto;
  bool header = false;
  bool cant_split = false;
  Box<TableProps> exceptions;  ///< table properties for this row only
  std::uint32_t grid_before = 0;
  std::optional<float> w_before;
  std::uint32_t grid_after = 0;
  std::optional<float> w_after;
  Box<PropChange<RowProps>> fmt_change;

  static constexpr auto fields = FieldList{
      field("height", &RowProps::height),
      field("heightRule", &RowProps::height_rule),
      field("header", &RowProps::header),
      field("cantSplit", &RowProps::cant_split),
      field<kJsonOmitUnset>("exceptions", &RowProps::exceptions),
      field<kJsonOmitZero>("gridBefore", &RowProps::grid_before),
      field<kJsonOmitUnset>("wBefore", &RowProps::w_before),
      field<kJsonOmitZero>("gridAfter", &RowProps::grid_after),
      field<kJsonOmitUnset>("wAfter", &RowProps::w_after),
      doc::field<kJsonOmitUnset>("fmtChange", &RowProps::fmt_change)};
  friend bool operator==(const RowProps& a, const RowProps& b);
};

enum class VMerge : std::uint8_t { None, Restart, Continue };
inline constexpr std::array<std::string_view, 3> kVMergeNames = {"none", "restart", "continue"};
constexpr std::span<const std::string_view> enum_names(VMerge) { return kVMergeNames; }

enum class CellVAlign : std::uint8_t { Top, Center, Bottom };
inline constexpr std::array<std::string_view, 3> kCellVAlignNames = {"top", "center", "bottom"};
constexpr std::span<const std::string_view> enum_names(CellVAlign) { return kCellVAlignNames; }

/// Text direction of cells and sections.
enum class TextDirection : std::uint8_t { Horizontal, Down, Up };
inline constexpr std::array<std::string_view, 3> kTextDirectionNames = {"horizontal", "down", "up"};
constexpr std::span<const std::string_view> enum_names(TextDirection) { return kTextDirectionNames; }

struct CellProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(CellProps);
  std::optional<float> width;
  std::optional<float> width_pct;
  std::uint32_t span = 1;
  VMerge vmerge = VMerge::None;
  std::optional<Rgb> shading;
  std::optional<Borders> borders;
  std::optional<CellVAlign> valign;
  std::optional<Margins> margins;  ///< takes precedence over partial_margins
  std::optional<PartialMargins> partial_margins;
  TextDirection text_direction = TextDirection::Horizontal;
  bool text_direction_set = false;
  bool no_wrap = false;
  bool hide_mark = false;
  Box<PropChange<CellProps>> fmt_change;

  static constexpr auto fields = FieldList{
      field("width", &CellProps::width),
      field<kJsonOmitUnset>("widthPct", &CellProps::width_pct),
      field("span", &CellProps::span),
      field("vmerge", &CellProps::vmerge),
      field("shading", &CellProps::shading),
      field("borders", &CellProps::borders),
      field<kJsonOmitUnset>("valign", &CellProps::valign),
      field("margins", &CellProps::margins),
      field<kJsonOmitUnset>("partialMargins", &CellProps::partial_margins),
      field("textDirection", &CellProps::text_direction),
      field<kJsonOmitFalse>("textDirectionSet", &CellProps::text_direction_set),
      field("noWrap", &CellProps::no_wrap),
      field<kJsonOmitFalse>("hideMark", &CellProps::hide_mark),
      doc::field<kJsonOmitUnset>("fmtChange", &CellProps::fmt_change)};
  friend bool operator==(const CellProps& a, const CellProps& b);
};

[[nodiscard]] inline TableProps table_props_clone(const TableProps& p) { return p; }
[[nodiscard]] inline RowProps row_props_clone(const RowProps& p) { return p; }
[[nodiscard]] inline CellProps cell_props_clone(const CellProps& p) { return p; }
[[nodiscard]] bool table_props_eq(const TableProps& a, const TableProps& b);
[[nodiscard]] bool row_props_eq(const RowProps& a, const RowProps& b);
[[nodiscard]] bool cell_props_eq(const CellProps& a, const CellProps& b);

/// OOXML text direction names, compared exactly: vertical top-to-bottom names give
/// Down, "btLr" and "lr" give Up, anything else Horizontal.
[[nodiscard]] TextDirection text_direction_from_name(std::string_view name);

}  // namespace inkwright::doc
