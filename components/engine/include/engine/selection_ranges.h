// Small routines on ranges and table cells shared by the handler runner and
// the column and table commands. They change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <doc/table.h>
#include <engine/session.h>

namespace inkwright::engine {

/// The ranges of the stored multi-range selection while it still belongs to
/// the selection and is not a block of whole rows; otherwise null.
[[nodiscard]] const std::vector<doc::Selection>* multi_selection_ranges(const Session& session);
/// The selection a caret extension starts from.
[[nodiscard]] doc::Selection extension_base_selection(const Session& session);
/// (row index, cell index) of every cell overlapping the block, in order.
[[nodiscard]] std::vector<std::pair<std::uint32_t, std::uint32_t>> table_cells_in_range(const CellBlock& block,
                                                                                       const doc::Table& table);
/// The text between two positions of one paragraph; empty otherwise.
[[nodiscard]] std::string range_text_in_paragraph(const Session& session, const doc::Pos& a, const doc::Pos& b);
/// From the start of a cell's first paragraph to the end of its last, given
/// the story's paragraph paths in order; none without a paragraph.
[[nodiscard]] std::optional<doc::Selection> cell_content_range(const doc::Document& document,
                                                               const doc::StoryRef& story,
                                                               const std::vector<doc::Path>& paragraph_paths,
                                                               const doc::Path& cell_path);
/// Plain text of the paragraph at `base` with its last index replaced.
[[nodiscard]] std::optional<std::string> sibling_paragraph_text(const doc::Document& document,
                                                                const doc::StoryRef& story, const doc::Path& base,
                                                                std::uint32_t index);
/// A copy of that paragraph.
[[nodiscard]] std::optional<doc::Paragraph> sibling_paragraph_clone(const doc::Document& document,
                                                                    const doc::StoryRef& story, const doc::Path& base,
                                                                    std::uint32_t index);
/// True when the block is exactly the one-row block given.
[[nodiscard]] bool same_cell_block(const CellBlock& block, const doc::StoryRef& story, const doc::Path& table_path,
                                   std::uint32_t row, std::uint32_t first_col, std::uint32_t last_col);
/// The grid width of a cell's span: 0 counts as 1, at most 63.
[[nodiscard]] std::uint32_t cell_grid_width(std::uint32_t span);
/// The stored cell block when the multi-range selection still belongs to the
/// selection.
[[nodiscard]] const CellBlock* matching_cell_block(const Session& session);

}  // namespace inkwright::engine
