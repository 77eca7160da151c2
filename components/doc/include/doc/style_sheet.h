// The style sheet: named paragraph, character, table and numbering styles with the
// document default formatting; table-style regions; the operations that add and
// remove styles, the built-in sheet and the small set-up helpers around it.
// TableRegion and PartFormat are defined here for the table-style region lookups.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/para_props.h>
#include <doc/record_fields.h>
#include <doc/table_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class StyleKind : std::uint8_t { Paragraph, Character, Table, Numbering };
inline constexpr std::array<std::string_view, 4> kStyleKindNames = {"paragraph", "character", "table", "numbering"};
constexpr std::span<const std::string_view> enum_names(StyleKind) { return kStyleKindNames; }

/// Conditional regions of a table style, in region order.
enum class TableRegion : std::uint8_t {
  WholeTable, FirstRow, LastRow, FirstCol, LastCol, Band1Vert, Band2Vert, Band1Horz, Band2Horz,
  NeCell, NwCell, SeCell, SwCell,
};
inline constexpr std::array<std::string_view, 13> kTableRegionNames = {
    "wholeTable", "firstRow", "lastRow", "firstCol", "lastCol", "band1Vert", "band2Vert",
    "band1Horz", "band2Horz", "neCell", "nwCell", "seCell", "swCell"};
constexpr std::span<const std::string_view> enum_names(TableRegion) { return kTableRegionNames; }

/// The formatting of one table-style region.
struct PartFormat {
  INKWRIGHT_RECORD_OUT_OF_LINE(PartFormat);
  CharProps chr;
  std::optional<Rgb> fill;
  std::optional<Borders> borders;
  std::optional<Align> align;
  std::optional<CellVAlign> vAlign;
  static constexpr auto fields = FieldList{
      field("chr", &PartFormat::chr), field("fill", &PartFormat::fill),
      field("borders", &PartFormat::borders), field("align", &PartFormat::align),
      field("vAlign", &PartFormat::vAlign)};
  friend bool operator==(const PartFormat& a, const PartFormat& b);
};

/// Table-style formatting: the common regions as flat fields, the rest in `regions`.
struct TableStyleParts {
  INKWRIGHT_RECORD_OUT_OF_LINE(TableStyleParts);
  std::optional<Borders> borders;
  std::optional<Rgb> fill;
  std::optional<Margins> cellMargins;
  std::optional<Rgb> headerFill;
  CharProps headerChr;
  std::optional<Borders> headerBorders;
  std::optional<Rgb> bandFill;
  CharProps bandChr;
  std::optional<Borders> bandBorders;
  std::optional<std::uint32_t> bandSize;
  std::optional<std::uint32_t> colBandSize;
  CharProps firstColChr;
  CharProps totalChr;
  std::optional<Border> totalBorderTop;
  std::optional<Rgb> firstColFill;
  std::optional<Borders> firstColBorders;
  std::optional<Rgb> lastColFill;
  CharProps lastColChr;
  std::optional<Borders> lastColBorders;
  std::optional<Rgb> totalFill;
  std::optional<Borders> totalBorders;
  std::optional<Rgb> colBandFill;
  CharProps colBandChr;
  std::optional<Borders> colBandBorders;
  std::map<TableRegion, PartFormat> regions;

  static constexpr auto fields = FieldList{
      field("borders", &TableStyleParts::borders),
      field("fill", &TableStyleParts::fill),
      field("cellMargins", &TableStyleParts::cellMargins),
      field("headerFill", &TableStyleParts::headerFill),
      field("headerChr", &TableStyleParts::headerChr),
      field("headerBorders", &TableStyleParts::headerBorders),
      field("bandFill", &TableStyleParts::bandFill),
      field("bandChr", &TableStyleParts::bandChr),
      field("bandBorders", &TableStyleParts::bandBorders),
      field("bandSize", &TableStyleParts::bandSize),
      field("colBandSize", &TableStyleParts::colBandSize),
      field("firstColChr", &TableStyleParts::firstColChr),
      field("totalChr", &TableStyleParts::totalChr),
      field("totalBorderTop", &TableStyleParts::totalBorderTop),
      field("firstColFill", &TableStyleParts::firstColFill),
      field("firstColBorders", &TableStyleParts::firstColBorders),
      field("lastColFill", &TableStyleParts::lastColFill),
      field("lastColChr", &TableStyleParts::lastColChr),
      field("lastColBorders", &TableStyleParts::lastColBorders),
      field("totalFill", &TableStyleParts::totalFill),
      field("totalBorders", &TableStyleParts::totalBorders),
      field("colBandFill", &TableStyleParts::colBandFill),
      field("colBandChr", &TableStyleParts::colBandChr),
      field("colBandBorders", &TableStyleParts::colBandBorders),
      field<kJsonOmitEmpty>("regions", &TableStyleParts::regions)};
  friend bool operator==(const TableStyleParts& a, const TableStyleParts& b);
};

struct Style {
  INKWRIGHT_RECORD_OUT_OF_LINE(Style);
  std::string id;    ///< compared byte for byte
  std::string name;  ///< display name
  StyleKind kind = StyleKind::Paragraph;
  std::optional<std::string> basedOn;
  std::optional<std::string> next;
  std::optional<std::string> linked;
  ParaProps para;
  CharProps chr;
  std::optional<std::uint32_t> priority;
  bool quick = false;
  bool hidden = false;
  bool builtin = false;
  bool locked = false;
  bool default_ = false;  ///< JSON key "default"
  std::optional<TableStyleParts> table;

  static constexpr auto fields = FieldList{
      field("id", &Style::id),
      field("name", &Style::name),
      field("kind", &Style::kind),
      field("basedOn", &Style::basedOn),
      field("next", &Style::next),
      field("linked", &Style::linked),
      field("para", &Style::para),
      field("chr", &Style::chr),
      field("priority", &Style::priority),
      field("quick", &Style::quick),
      field("hidden", &Style::hidden),
      field("builtin", &Style::builtin),
      field<kJsonOmitFalse>("locked", &Style::locked),
      field<kJsonOmitFalse>("default", &Style::default_),
      field("table", &Style::table)};
  friend bool operator==(const Style& a, const Style& b);
};

/// A default-constructed sheet is empty: no styles, nothing set,
/// defaultParaPresent true, no latentStyles.
struct StyleSheet {
  INKWRIGHT_RECORD_OUT_OF_LINE(StyleSheet);
  CharProps defaultChr;
  ParaProps defaultPara;
  bool defaultParaPresent = true;
  std::vector<Style> styles;
  std::optional<std::string> latentStyles;  ///< raw XML kept for writing back

  static constexpr auto fields = FieldList{
      field("defaultChr", &StyleSheet::defaultChr),
      field("defaultPara", &StyleSheet::defaultPara),
      field("defaultParaPresent", &StyleSheet::defaultParaPresent),
      field("styles", &StyleSheet::styles),
      field<kJsonOmitUnset>("latentStyles", &StyleSheet::latentStyles)};
  friend bool operator==(const StyleSheet& a, const StyleSheet& b);
};

/// Replaces the first style with the same id in place, or appends.
void style_sheet_put(StyleSheet& sheet, Style style);
/// Removes the first style with the id, repairs basedOn, next and linked references
/// of the rest, and returns it; nothing (and no change) when no style has the id.
std::optional<Style> style_sheet_remove(StyleSheet& sheet, std::string_view id);

/// The built-in sheet every new document starts with (54 styles); a fresh copy on
/// every call.
[[nodiscard]] StyleSheet default_style_sheet();
/// A sheet with no styles and nothing set; readers start from it.
[[nodiscard]] StyleSheet empty_style_sheet();
[[nodiscard]] StyleSheet style_sheet_new();
/// A built-in character style based on "DefaultParagraphFont", quick, not hidden.
[[nodiscard]] Style builtin_character_style(std::string id, std::string name, std::uint32_t priority,
                                            CharProps chr);
/// A built-in table style based on "TableNormal", priority 60, with band sizes 1.
[[nodiscard]] Style builtin_table_style(std::string id, std::string name, TableStyleParts table);
/// Completes a sheet read from a file with the built-in gallery styles.
void add_builtin_quick_styles(StyleSheet& sheet);
inline void merge_builtin_quick_styles(StyleSheet& sheet) { add_builtin_quick_styles(sheet); }
/// An id for a new style named `name` that no style of the sheet has.
[[nodiscard]] std::string unique_style_id(const StyleSheet& sheet, std::string_view name);
/// Gallery order: priority (unset counts as 99), then name byte by byte.
[[nodiscard]] bool style_gallery_order(const Style& a, const Style& b);

}  // namespace inkwright::doc
