// Section formatting: page size and margins, columns, header and footer stories,
// page and line numbering, page borders, the document grid and note settings,
// plus the column and grid computations layout and the page-setup dialog share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <doc/num_fmt.h>
#include <doc/para_props.h>
#include <doc/prop_change.h>
#include <doc/record_fields.h>
#include <doc/table_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class SectionStart : std::uint8_t { NextPage, Continuous, EvenPage, OddPage, NextColumn };
inline constexpr std::array<std::string_view, 5> kSectionStartNames = {
    "nextPage", "continuous", "evenPage", "oddPage", "nextColumn"};
constexpr std::span<const std::string_view> enum_names(SectionStart) { return kSectionStartNames; }

enum class PageVAlign : std::uint8_t { Top, Center, Justify, Bottom };
inline constexpr std::array<std::string_view, 4> kPageVAlignNames = {"top", "center", "justify", "bottom"};
constexpr std::span<const std::string_view> enum_names(PageVAlign) { return kPageVAlignNames; }

struct Columns {
  std::uint32_t count = 1;
  float space = 36;
  bool separator = false;
  /// (width, space after) per column; used only when it holds exactly `count` pairs.
  std::vector<std::pair<float, float>> widths;
  static constexpr auto fields = FieldList{
      field("count", &Columns::count), field("space", &Columns::space),
      field("separator", &Columns::separator), field("widths", &Columns::widths)};
  friend bool operator==(const Columns& a, const Columns& b);
};

/// Part ids of the header (or footer) stories of a section.
struct HeaderSet {
  std::optional<std::uint32_t> default_;  ///< ordinary pages (JSON key "default")
  std::optional<std::uint32_t> first;     ///< first page when title_page is set
  std::optional<std::uint32_t> even;      ///< even pages when odd and even differ
  static constexpr auto fields = FieldList{
      field("default", &HeaderSet::default_), field("first", &HeaderSet::first),
      field("even", &HeaderSet::even)};
  friend bool operator==(const HeaderSet&, const HeaderSet&) = default;
};

enum class LineNumberRestart : std::uint8_t { Page, Section, Continuous };
inline constexpr std::array<std::string_view, 3> kLineNumberRestartNames = {"page", "section", "continuous"};
constexpr std::span<const std::string_view> enum_names(LineNumberRestart) { return kLineNumberRestartNames; }

struct LineNumbering {
  std::uint32_t count_by = 1;
  std::uint32_t start = 1;  ///< counting from 1
  float distance = 0;
  LineNumberRestart restart = LineNumberRestart::Page;
  static constexpr auto fields = FieldList{
      field("countBy", &LineNumbering::count_by), field("start", &LineNumbering::start),
      field("distance", &LineNumbering::distance), field("restart", &LineNumbering::restart)};
  friend bool operator==(const LineNumbering& a, const LineNumbering& b);
};

enum class DocGridType : std::uint8_t { Default, Lines, LinesAndChars, SnapToChars };
inline constexpr std::array<std::string_view, 4> kDocGridTypeNames = {"default", "lines", "linesAndChars", "snapToChars"};
constexpr std::span<const std::string_view> enum_names(DocGridType) { return kDocGridTypeNames; }

struct DocGrid {
  DocGridType kind = DocGridType::Default;
  float line_pitch = 0;
  std::int32_t char_space = 0;  ///< extra character pitch in 1/4096 point
  static constexpr auto fields = FieldList{
      field("type", &DocGrid::kind), field("linePitch", &DocGrid::line_pitch),
      field("charSpace", &DocGrid::char_space)};
  friend bool operator==(const DocGrid& a, const DocGrid& b);
};

enum class NotePos : std::uint8_t { PageBottom, BeneathText, SectEnd, DocEnd };
inline constexpr std::array<std::string_view, 4> kNotePosNames = {"pageBottom", "beneathText", "sectEnd", "docEnd"};
constexpr std::span<const std::string_view> enum_names(NotePos) { return kNotePosNames; }

enum class NoteRestart : std::uint8_t { Continuous, EachSect, EachPage };
inline constexpr std::array<std::string_view, 3> kNoteRestartNames = {"continuous", "eachSect", "eachPage"};
constexpr std::span<const std::string_view> enum_names(NoteRestart) { return kNoteRestartNames; }

/// Footnote or endnote settings; every field optional, all unset is empty.
struct NoteProps {
  std::optional<NotePos> pos;
  std::optional<NumFormat> num_fmt;
  std::optional<std::uint32_t> num_start;
  std::optional<NoteRestart> num_restart;
  static constexpr auto fields = FieldList{
      field<kJsonOmitUnset>("pos", &NoteProps::pos), field<kJsonOmitUnset>("numFmt", &NoteProps::num_fmt),
      field<kJsonOmitUnset>("numStart", &NoteProps::num_start),
      field<kJsonOmitUnset>("numRestart", &NoteProps::num_restart)};
  friend bool operator==(const NoteProps&, const NoteProps&) = default;
  [[nodiscard]] bool empty() const { return record_is_empty(*this); }
};

/// A section; default-constructed it is the section of a new document (Letter,
/// 72-point margins, one column).
struct SectionProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(SectionProps);
  SectionStart start = SectionStart::NextPage;
  float page_w = 612;
  float page_h = 792;
  bool landscape = false;
  float margin_top = 72;
  float margin_bottom = 72;
  float margin_left = 72;
  float margin_right = 72;
  float header = 36;
  float footer = 36;
  float gutter = 0;
  Columns columns;
  HeaderSet headers;
  HeaderSet footers;
  bool title_page = false;
  std::optional<std::uint32_t> page_num_start;
  NumFormat page_num_format = NumFormat::Decimal;
  bool page_num_set = false;
  std::optional<LineNumbering> line_numbers;
  PageVAlign valign = PageVAlign::Top;
  std::optional<bool> form_prot;
  std::optional<Borders> page_borders;
  bool rtl = false;
  TextDirection text_direction = TextDirection::Horizontal;
  bool text_direction_set = false;
  Box<PropChange<SectionProps>> fmt_change;
  std::optional<DocGrid> doc_grid;
  NoteProps footnote_pr;
  NoteProps endnote_pr;

  static constexpr auto fields = FieldList{
      field("start", &SectionProps::start),
      field("pageW", &SectionProps::page_w),
      field("pageH", &SectionProps::page_h),
      field("landscape", &SectionProps::landscape),
      field("marginTop", &SectionProps::margin_top),
      field("marginBottom", &SectionProps::margin_bottom),
      field("marginLeft", &SectionProps::margin_left),
      field("marginRight", &SectionProps::margin_right),
      field("header", &SectionProps::header),
      field("footer", &SectionProps::footer),
      field("gutter", &SectionProps::gutter),
      field("columns", &SectionProps::columns),
      field("headers", &SectionProps::headers),
      field("footers", &SectionProps::footers),
      field("titlePage", &SectionProps::title_page),
      field("pageNumStart", &SectionProps::page_num_start),
      field("pageNumFormat", &SectionProps::page_num_format),
      field<kJsonOmitFalse>("pageNumSet", &SectionProps::page_num_set),
      field("lineNumbers", &SectionProps::line_numbers),
      field("valign", &SectionProps::valign),
      field<kJsonOmitUnset>("formProt", &SectionProps::form_prot),
      field("pageBorders", &SectionProps::page_borders),
      field("rtl", &SectionProps::rtl),
      field<kJsonOmitDefault>("textDirection", &SectionProps::text_direction),
      field<kJsonOmitFalse>("textDirectionSet", &SectionProps::text_direction_set),
      doc::field<kJsonOmitUnset>("fmtChange", &SectionProps::fmt_change),
      field("docGrid", &SectionProps::doc_grid),
      field<kJsonOmitEmpty>("footnotePr", &SectionProps::footnote_pr),
      field<kJsonOmitEmpty>("endnotePr", &SectionProps::endnote_pr)};
  friend bool operator==(const SectionProps& a, const SectionProps& b);
};

[[nodiscard]] inline SectionProps section_props_clone(const SectionProps& p) { return p; }
[[nodiscard]] bool section_props_eq(const SectionProps& a, const SectionProps& b);
/// The section of a new document.
[[nodiscard]] inline SectionProps section_props_default() { return SectionProps{}; }

/// The grid type whose name equals `name` exactly, or nothing.
[[nodiscard]] std::optional<DocGridType> doc_grid_type_from_name(std::string_view name);

/// One column box: x from the left margin, and width, in points.
struct ColumnBox {
  float x = 0;
  float width = 0;
  friend bool operator==(const ColumnBox&, const ColumnBox&) = default;
};
[[nodiscard]] std::vector<ColumnBox> section_column_boxes(const SectionProps& s);
/// Character pitch of the section's character grid, or nothing without one.
[[nodiscard]] std::optional<float> section_char_pitch(const SectionProps& s, float font_size);
/// Characters per line of the grid (at least 1).
[[nodiscard]] std::uint32_t section_chars_per_line(const SectionProps& s, float font_size);
/// Grid lines per page (at least 1).
[[nodiscard]] std::uint32_t section_lines_per_page(const SectionProps& s);

}  // namespace inkwright::doc
