// Record equality used by the recovery read-back check, the editable-region
// check and the clipboard history, the free identifier search of new
// comments, and the copy of a sheet's own styles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include <doc/block.h>
#include <doc/char_props.h>
#include <doc/chart.h>
#include <doc/doc_records.h>
#include <doc/drawing.h>
#include <doc/para_props.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>

namespace inkwright::native {

/// Blocks compared by content in order (paragraphs without their change
/// stamp); a NaN anywhere makes a block unequal even to itself.
[[nodiscard]] bool block_list_eq(const doc::BlockList& a, const doc::BlockList& b);
[[nodiscard]] bool block_values_eq(std::span<const doc::Block> a, std::span<const doc::Block> b);
[[nodiscard]] bool source_eq(const doc::Source& a, const doc::Source& b);
[[nodiscard]] bool custom_props_eq(const std::vector<doc::CustomProp>& a, const std::vector<doc::CustomProp>& b);
[[nodiscard]] bool building_blocks_eq(const std::vector<doc::BuildingBlock>& a,
                                      const std::vector<doc::BuildingBlock>& b);
[[nodiscard]] bool revision_list_eq(const std::vector<doc::Revision>& a, const std::vector<doc::Revision>& b);

/// An identifier no record uses yet, not below `lower_bound`: past the largest
/// in use, or (when that is the largest possible) the lowest gap; nothing when
/// every identifier from the bound up is taken. `ids` is read only then.
[[nodiscard]] std::optional<std::uint32_t> next_free_id(std::optional<std::uint32_t> largest,
                                                        std::span<const std::uint32_t> ids,
                                                        std::uint32_t lower_bound);

/// Copies of the styles that are not built in, in list order (empty when
/// every style is built in). A style set rebuilds the built-in styles and
/// keeps these.
[[nodiscard]] std::vector<doc::Style> copy_custom_styles(std::span<const doc::Style> styles);

}  // namespace inkwright::native

namespace inkwright::native {

/// Debug text of a record: plain is one line, pretty indents four spaces per
/// level. Every field prints, unset optional values as None.
enum class DebugForm : std::uint8_t { Plain, Pretty };
[[nodiscard]] std::string debug_text_of(const doc::Block& block, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::BlockList& blocks, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::CharProps& props, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::ParaProps& props, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::TableProps& props, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::RowProps& props, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::CellProps& props, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::ChartSpec& chart, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::SmartArtSpec& spec, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::ShapeExtra& extra, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const doc::Graphic& graphic, DebugForm form = DebugForm::Plain);
[[nodiscard]] std::string debug_text_of(const std::optional<doc::Border>& border,
                                        DebugForm form = DebugForm::Plain);
/// The debug name of a highlight colour ("BrightGreen").
[[nodiscard]] std::string highlight_debug_name(doc::Highlight highlight);
/// Numbers as the list form prints them ("[437, 850]").
[[nodiscard]] std::string debug_list_of(std::span<const std::uint16_t> values);

}  // namespace inkwright::native
