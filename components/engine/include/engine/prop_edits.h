// Small in-place edits of one paragraph's or one run's properties, used by the
// paragraph formatting, list, style and character commands. The commands work
// out their values first; an edit never fails and keeps no state.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <base/json.h>
#include <doc/list_presets.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/style_sheet.h>

namespace inkwright::engine {

/// Largest indent magnitude, in points.
inline constexpr float kMaxIndent = 1584;
/// Most tab stops one paragraph holds.
inline constexpr std::size_t kMaxTabStops = 64;
/// Alignment target of the toggle commands meaning "back to the start side".
inline constexpr std::uint8_t kAlignToStart = 255;

/// Stored alignment for an alignment seen on the page (0-4 visual left,
/// center, right, justify, distribute; 255 back to the start side).
[[nodiscard]] doc::Align page_alignment(std::uint8_t visual, bool rtl);
/// `para.align` with a visual value and the alignment toggles: the direction
/// is the paragraph's own `bidi` when set, else `default_rtl`.
void para_align_visual(doc::ParaProps& props, std::uint8_t visual, bool default_rtl);
/// `para.align` "start" / "end".
void para_align_start(doc::ParaProps& props);
void para_align_end(doc::ParaProps& props);

void para_set_bidi(doc::ParaProps& props, bool rtl);
void para_hanging_indent(doc::ParaProps& props);
void para_remove_hanging(doc::ParaProps& props);

struct IndentValues {
  std::optional<float> left;
  std::optional<float> right;
  std::optional<float> first;
};
void para_set_indents(doc::ParaProps& props, const IndentValues& values);

struct SpacingValues {
  std::optional<float> before;
  std::optional<float> after;
  std::optional<bool> before_auto;
  std::optional<bool> after_auto;
};
void para_set_spacing(doc::ParaProps& props, const SpacingValues& values);
/// `has_space`: the first selected paragraph has space before; `is_auto`: its
/// automatic space before is on.
void para_add_space_before(doc::ParaProps& props, bool has_space, bool is_auto);
void para_remove_space_after(doc::ParaProps& props, bool has_space, bool is_auto);
void para_set_line_spacing(doc::ParaProps& props, const doc::LineSpacing& spacing);

struct AsianTypography {
  std::optional<bool> kinsoku;
  std::optional<bool> word_wrap;
  std::optional<bool> overflow_punct;
  std::optional<bool> top_line_punct;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
};
void para_set_asian_typography(doc::ParaProps& props, const AsianTypography& flags);
/// Changes the level of existing numbering only.
void para_set_list_level(doc::ParaProps& props, std::uint8_t level);
void para_set_shading(doc::ParaProps& props, const std::optional<doc::Rgb>& colour);
void para_set_outline_level(doc::ParaProps& props, std::optional<std::uint8_t> level);

/// `style_numbered`: the chain of `style` alone gives numbering of a real list.
void para_apply_style(doc::ParaProps& props, std::string_view style, bool style_numbered);
void para_list_on(doc::ParaProps& props, std::uint32_t list);
/// `list_paragraph_numbered`: the style "ListParagraph" alone gives numbering
/// of a real list.
void para_list_off(doc::ParaProps& props, bool list_paragraph_numbered);

struct TabEdit {
  std::optional<std::vector<doc::TabStop>> replace;
  bool clear_all = false;
  std::vector<float> clear;
  std::vector<doc::TabStop> set;
};
/// The stops the style chain gives the paragraph, its own stops left out.
[[nodiscard]] std::vector<doc::TabStop> inherited_tab_stops(const doc::StyleSheet& sheet, const doc::ParaProps& props);
/// `inherited`: the stops of `inherited_tab_stops`.
void para_edit_tabs(doc::ParaProps& props, const TabEdit& edit, const std::vector<doc::TabStop>& inherited);

void para_set_borders(doc::ParaProps& props, const doc::Borders& borders);
void para_horizontal_line(doc::ParaProps& props, doc::BorderStyle style, const std::optional<doc::Rgb>& colour);
/// The kinds "all", "outside", "inside", "top", "left", "bottom", "right" and
/// "none"; any other kind changes no side.
void para_border_kind(doc::ParaProps& props, std::string_view kind, const doc::Border& border);
/// Whether a border side shows: set, a style other than none, width above 0.
[[nodiscard]] bool border_shown(const std::optional<doc::Border>& side);
/// Keeps the style, numbering and drop-cap fields; unsets everything else.
void para_reset(doc::ParaProps& props);

void run_set_style(doc::CharProps& props, std::string_view style);
/// Unsets the fonts, sizes and colour a style change takes over.
void run_clear_direct_fonts(doc::CharProps& props);
/// The run's properties less every one whose native value equals the style's;
/// style, link, revision marks and the change record always stay.
[[nodiscard]] doc::CharProps strip_style_matching_props(const doc::CharProps& run, const doc::CharProps& style);

/// The tab stop list under `key`: none when `params` is no object or the key
/// is missing or null, else the list or an error text.
[[nodiscard]] std::expected<std::optional<std::vector<doc::TabStop>>, std::string> tab_stops_param(
    const base::JsonValue& params, std::string_view key);
/// Whether a paragraph at `current` (its level of the document's numbering)
/// already shows the list that `preset` asks for.
[[nodiscard]] bool list_level_matches_request(const doc::ListPreset& preset, const doc::NumRef& numbering,
                                              const base::JsonValue& params, const doc::Level& current);

}  // namespace inkwright::engine
