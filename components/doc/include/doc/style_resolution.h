// Style lookup, basedOn chains and the merge of formatting layers (sheet
// defaults, table style, paragraph and character styles, direct formatting)
// into the effective run, paragraph and table-style formats.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/effective_format.h>
#include <doc/para_props.h>
#include <doc/style_sheet.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// Longest basedOn chain that resolution follows.
inline constexpr std::size_t kMaxStyleChain = 32;

/// Styles of one sheet, root ancestor first and the named style last; the
/// pointers are valid while the sheet is not changed.
using StyleChain = std::vector<const Style*>;

/// A table style's formatting with its basedOn ancestors merged in; the `style`
/// of `para` and `chr` is always unset.
struct EffectiveTableStyle {
  INKWRIGHT_RECORD_OUT_OF_LINE(EffectiveTableStyle);
  ParaProps para;
  CharProps chr;
  TableStyleParts parts;
  friend bool operator==(const EffectiveTableStyle&, const EffectiveTableStyle&) = default;
};

/// Whether styles between the one carrying list numbering and the named style set
/// their own left and first-line indents.
struct IndentOverrides {
  bool left = false;
  bool first = false;
  friend bool operator==(const IndentOverrides&, const IndentOverrides&) = default;
};

/// The first style whose id equals `id` byte for byte; null when there is none.
[[nodiscard]] const Style* style_by_id(const StyleSheet& sheet, std::string_view id);

/// The first style whose id equals `key`; only when there is none, the first
/// whose name equals it with ASCII letters compared without case.
[[nodiscard]] const Style* find_style(const StyleSheet& sheet, std::string_view key);

/// The basedOn chain of `id`: at most kMaxStyleChain styles (the nearest ones),
/// cut where a style would repeat; empty when no style has the id.
[[nodiscard]] StyleChain style_chain(const StyleSheet& sheet, std::string_view id);

/// The inherited stops without those within 0.5 pt of an upper stop, then the
/// upper stops in their own order (a clear stop removes its inherited neighbour
/// here and is dropped later). Nothing is sorted.
[[nodiscard]] std::vector<TabStop> merge_tab_stops(const std::vector<TabStop>& inherited,
                                                   const std::vector<TabStop>& upper);

/// Overlays, root first, the paragraph and run properties of every paragraph
/// style in the chain of `id` onto the bases (tab stops merged); the returned
/// paragraph record has its `style` unset.
[[nodiscard]] std::pair<ParaProps, CharProps> resolve_para_style_chain(const StyleSheet& sheet, std::string_view id,
                                                                      ParaProps base_para, CharProps base_chr);

/// The effective format of a run. `para_style` is the paragraph's own style
/// reference (none: "Normal"); `table_chr` the run properties the table style
/// gives the cell, or null outside tables.
[[nodiscard]] EffectiveCharFormat resolve_char_props(const StyleSheet& sheet,
                                                     std::optional<std::string_view> para_style,
                                                     const CharProps* table_chr, const CharProps& run);

/// The effective format of a paragraph; `table_para` the paragraph properties the
/// table style gives the cell, or null outside tables. Indents in character
/// units are turned into points with the paragraph style's font size.
[[nodiscard]] EffectiveParaFormat resolve_para_props(const StyleSheet& sheet, const ParaProps& para,
                                                     const ParaProps* table_para);

/// The merged formatting of a table style; none when `id` names no style or a
/// style that is not a table style.
[[nodiscard]] std::optional<EffectiveTableStyle> resolve_table_style(const StyleSheet& sheet, std::string_view id);

/// For a paragraph whose numbering comes from its style `id`: which indents a
/// style from the numbering one down to `id` sets itself.
[[nodiscard]] IndentOverrides style_indent_overrides(const StyleSheet& sheet, std::string_view id);

}  // namespace inkwright::doc
