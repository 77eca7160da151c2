// Paragraph formatting: every field optional, unset means inherited; the records
// it uses (LineSpacing, NumRef, TabStop, Borders, TextFrame, NumChange) and its
// copy, equality and overlay.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/prop_change.h>
#include <doc/record_fields.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// Horizontal alignment of paragraphs (and of tables).
enum class Align : std::uint8_t { Left, Center, Right, Justify, Distribute };
inline constexpr std::array<std::string_view, 5> kAlignNames = {"left", "center", "right", "justify", "distribute"};
constexpr std::span<const std::string_view> enum_names(Align) { return kAlignNames; }

/// Line spacing rule and value: a multiple of single spacing, or a height in points.
struct LineSpacing {
  enum class Rule : std::uint8_t { Multiple, AtLeast, Exactly };
  Rule rule = Rule::Multiple;
  float value = 1;
  static constexpr LineSpacing multiple(float v) { return {Rule::Multiple, v}; }
  static constexpr LineSpacing at_least(float v) { return {Rule::AtLeast, v}; }
  static constexpr LineSpacing exactly(float v) { return {Rule::Exactly, v}; }
  static constexpr auto fields = FieldList{field("rule", &LineSpacing::rule), field("value", &LineSpacing::value)};
  friend bool operator==(const LineSpacing& a, const LineSpacing& b);
};
inline constexpr std::array<std::string_view, 3> kLineSpacingRuleNames = {"multiple", "atLeast", "exactly"};
constexpr std::span<const std::string_view> enum_names(LineSpacing::Rule) { return kLineSpacingRuleNames; }

/// List membership: num 0 means not numbered.
struct NumRef {
  std::uint32_t num = 0;
  std::uint8_t level = 0;
  static constexpr auto fields = FieldList{field("num", &NumRef::num), field("level", &NumRef::level)};
  friend bool operator==(const NumRef&, const NumRef&) = default;
};

enum class TabAlign : std::uint8_t { Left, Center, Right, Decimal, Bar, Clear };
inline constexpr std::array<std::string_view, 6> kTabAlignNames = {"left", "center", "right", "decimal", "bar", "clear"};
constexpr std::span<const std::string_view> enum_names(TabAlign) { return kTabAlignNames; }

enum class TabLeader : std::uint8_t { None, Dot, Hyphen, Underscore, MiddleDot };
inline constexpr std::array<std::string_view, 5> kTabLeaderNames = {"none", "dot", "hyphen", "underscore", "middleDot"};
constexpr std::span<const std::string_view> enum_names(TabLeader) { return kTabLeaderNames; }

struct TabStop {
  float pos = 0;  ///< points
  TabAlign align = TabAlign::Left;
  TabLeader leader = TabLeader::None;
  static constexpr auto fields = FieldList{
      field("pos", &TabStop::pos), field("align", &TabStop::align), field("leader", &TabStop::leader)};
  friend bool operator==(const TabStop& a, const TabStop& b);
};

/// The border lines of a paragraph, table, cell or page.
struct Borders {
  std::optional<Border> top;
  std::optional<Border> left;
  std::optional<Border> bottom;
  std::optional<Border> right;
  std::optional<Border> between;   ///< between paragraphs; inside horizontal lines of tables
  std::optional<Border> inside_v;  ///< inside vertical lines of tables
  static constexpr auto fields = FieldList{
      field("top", &Borders::top), field("left", &Borders::left), field("bottom", &Borders::bottom),
      field("right", &Borders::right), field("between", &Borders::between),
      field("inside_v", &Borders::inside_v)};
  friend bool operator==(const Borders& a, const Borders& b);
};

/// A paragraph positioned as a frame.
struct TextFrame {
  std::optional<float> w;
  std::optional<float> h;
  bool h_exact = false;
  float x = 0;
  float y = 0;
  std::optional<std::string> x_align;
  std::optional<std::string> y_align;
  std::string h_anchor;
  std::string v_anchor;
  std::string wrap;
  float h_space = 0;
  float v_space = 0;
  static constexpr auto fields = FieldList{
      field("w", &TextFrame::w), field("h", &TextFrame::h), field("hExact", &TextFrame::h_exact),
      field("x", &TextFrame::x), field("y", &TextFrame::y), field("xAlign", &TextFrame::x_align),
      field("yAlign", &TextFrame::y_align), field("hAnchor", &TextFrame::h_anchor),
      field("vAnchor", &TextFrame::v_anchor), field("wrap", &TextFrame::wrap),
      field("hSpace", &TextFrame::h_space), field("vSpace", &TextFrame::v_space)};
  friend bool operator==(const TextFrame& a, const TextFrame& b);
};

/// Tracked change of list numbering: the number text shown before the change.
struct NumChange {
  std::uint32_t rev = 0;
  std::string original;
  static constexpr auto fields = FieldList{field("rev", &NumChange::rev), field("original", &NumChange::original)};
  friend bool operator==(const NumChange&, const NumChange&) = default;
};

struct ParaProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(ParaProps);
  std::optional<std::string> style;
  std::optional<Align> align;
  std::optional<float> indent_left;
  std::optional<float> indent_right;
  std::optional<float> indent_first;  ///< negative for a hanging indent
  std::optional<float> indent_left_chars;
  std::optional<float> indent_right_chars;
  std::optional<float> indent_first_chars;
  std::optional<float> space_before;
  std::optional<float> space_after;
  std::optional<bool> space_before_auto;
  std::optional<bool> space_after_auto;
  std::optional<LineSpacing> line_spacing;
  std::optional<bool> contextual_spacing;
  std::optional<bool> mirror_indents;
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> page_break_before;
  std::optional<bool> widow_control;
  std::optional<std::uint8_t> outline_level;
  std::optional<NumRef> numbering;
  std::optional<std::vector<TabStop>> tabs;
  std::optional<Rgb> shading;
  std::optional<Borders> borders;
  std::optional<bool> suppress_hyphens;
  std::optional<bool> suppress_line_numbers;
  std::optional<bool> bidi;
  std::optional<std::uint8_t> drop_cap;
  std::optional<bool> drop_cap_margin;
  std::optional<float> drop_cap_distance;
  std::optional<std::string> drop_cap_font;
  std::optional<TextFrame> frame;
  std::optional<bool> kinsoku;
  std::optional<bool> word_wrap;
  std::optional<bool> overflow_punct;
  std::optional<bool> top_line_punct;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
  Box<NumChange> num_change;
  Box<PropChange<ParaProps>> fmt_change;
  std::optional<bool> snap_to_grid;

  static constexpr std::uint32_t kOpt = kJsonOmitUnset;
  static constexpr auto fields = FieldList{
      field<kOpt>("style", &ParaProps::style),
      field<kOpt>("align", &ParaProps::align),
      field<kOpt>("indentLeft", &ParaProps::indent_left),
      field<kOpt>("indentRight", &ParaProps::indent_right),
      field<kOpt>("indentFirst", &ParaProps::indent_first),
      field<kOpt>("indentLeftChars", &ParaProps::indent_left_chars),
      field<kOpt>("indentRightChars", &ParaProps::indent_right_chars),
      field<kOpt>("indentFirstChars", &ParaProps::indent_first_chars),
      field<kOpt>("spaceBefore", &ParaProps::space_before),
      field<kOpt>("spaceAfter", &ParaProps::space_after),
      field<kOpt>("spaceBeforeAuto", &ParaProps::space_before_auto),
      field<kOpt>("spaceAfterAuto", &ParaProps::space_after_auto),
      field<kOpt>("lineSpacing", &ParaProps::line_spacing),
      field<kOpt>("contextualSpacing", &ParaProps::contextual_spacing),
      field<kOpt>("mirrorIndents", &ParaProps::mirror_indents),
      field<kOpt>("keepNext", &ParaProps::keep_next),
      field<kOpt>("keepLines", &ParaProps::keep_lines),
      field<kOpt>("pageBreakBefore", &ParaProps::page_break_before),
      field<kOpt>("widowControl", &ParaProps::widow_control),
      field<kOpt>("outlineLevel", &ParaProps::outline_level),
      field<kOpt>("numbering", &ParaProps::numbering),
      field<kOpt>("tabs", &ParaProps::tabs),
      field<kOpt>("shading", &ParaProps::shading),
      field<kOpt>("borders", &ParaProps::borders),
      field<kOpt>("suppressHyphens", &ParaProps::suppress_hyphens),
      field<kOpt>("suppressLineNumbers", &ParaProps::suppress_line_numbers),
      field<kOpt>("bidi", &ParaProps::bidi),
      field<kOpt>("dropCap", &ParaProps::drop_cap),
      field<kOpt>("dropCapMargin", &ParaProps::drop_cap_margin),
      field<kOpt>("dropCapDistance", &ParaProps::drop_cap_distance),
      field<kOpt>("dropCapFont", &ParaProps::drop_cap_font),
      field<kOpt>("frame", &ParaProps::frame),
      field<kOpt>("kinsoku", &ParaProps::kinsoku),
      field<kOpt>("wordWrap", &ParaProps::word_wrap),
      field<kOpt>("overflowPunct", &ParaProps::overflow_punct),
      field<kOpt>("topLinePunct", &ParaProps::top_line_punct),
      field<kOpt>("autoSpaceDE", &ParaProps::auto_space_de),
      field<kOpt>("autoSpaceDN", &ParaProps::auto_space_dn),
      field<kOpt | kNoOverlay>("numChange", &ParaProps::num_change),
      doc::field<kOpt | kNoOverlay>("fmtChange", &ParaProps::fmt_change),
      field<kOpt>("snapToGrid", &ParaProps::snap_to_grid)};

  friend bool operator==(const ParaProps& a, const ParaProps& b);
};

[[nodiscard]] inline ParaProps para_props_clone(const ParaProps& p) { return p; }
[[nodiscard]] bool para_props_eq(const ParaProps& a, const ParaProps& b);
[[nodiscard]] bool para_props_is_default(const ParaProps& p);
/// Every field set in `upper` replaces the base's as a whole (tabs, borders, frame
/// included); num_change and fmt_change are never taken from `upper`.
void para_props_apply(ParaProps& base, const ParaProps& upper);
[[nodiscard]] ParaProps para_props_overlaid(ParaProps base, const ParaProps& upper);
/// The record without num_change and fmt_change.
[[nodiscard]] ParaProps para_props_without_marks(ParaProps p);
[[nodiscard]] bool borders_eq(const Borders& a, const Borders& b);
/// True when a border is set with a style other than none and a width above zero.
[[nodiscard]] bool borders_visible(const Borders& b);

/// Tab stop order: by position under the IEEE total order (-0 before +0).
[[nodiscard]] bool tab_stop_before(const TabStop& a, const TabStop& b);
/// Makes paragraph properties valid: drops tab stops whose position is not finite
/// or whose alignment is clear, and sorts the rest (stable) in tab stop order.
void normalize_para_props(ParaProps& p);

}  // namespace inkwright::doc
