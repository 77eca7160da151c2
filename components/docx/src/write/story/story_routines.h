// Small selections and text routines the story writer and the drawing
// builders share: which rows, revision marks and offsets to write, run text
// pieces, wrap polygons from outlines, and the questions the writer asks of
// kept markup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/block_list.h>
#include <doc/doc_records.h>
#include <doc/drawing.h>
#include <doc/table.h>

#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// The rows that hold at least one cell, in order.
[[nodiscard]] std::vector<const doc::Row*> rows_with_cells(std::span<const doc::Row> rows);

/// A revision element of a paragraph mark: revision index and element name.
struct MarkRevisionElement {
  std::uint32_t revision = 0;
  std::string_view name;
  friend bool operator==(const MarkRevisionElement&, const MarkRevisionElement&) = default;
};
/// "w:ins" / "w:moveTo" for the insertion, then "w:del" / "w:moveFrom" for the
/// deletion; references to missing or format revisions are dropped.
[[nodiscard]] std::vector<MarkRevisionElement> mark_revision_elements(std::span<const doc::Revision> revisions,
                                                                      std::optional<std::uint32_t> ins,
                                                                      std::optional<std::uint32_t> del);
/// The move references (revision index, is insertion): the deletion first,
/// each kept only when its revision exists and has a move name.
[[nodiscard]] std::vector<std::pair<std::uint32_t, bool>> collect_move_revision_refs(
    std::span<const doc::Revision> revisions, std::optional<std::uint32_t> del, std::optional<std::uint32_t> ins);
/// Offsets shifted back by the UTF-8 length of `first_char`; smaller ones dropped.
[[nodiscard]] std::vector<std::uint64_t> offsets_after_first_char(std::span<const std::uint64_t> offsets,
                                                                  char32_t first_char);
/// Targets of the internal relationships, in order.
[[nodiscard]] std::vector<std::string_view> internal_rel_targets(std::span<const Relationship> rels);
/// start + i for every top-level item i.
[[nodiscard]] std::vector<std::size_t> smartart_top_level_indices(std::span<const doc::SmartArtItem> items,
                                                                  std::size_t start);
/// The indices from `first` to `end` - 1 whose item has no parent or item 0 as parent.
[[nodiscard]] std::vector<std::size_t> smartart_root_child_indices(std::span<const std::optional<std::size_t>> parents,
                                                                   std::size_t first, std::size_t end);
/// minimum + i * step for i in 0..=count, kept while not above maximum + 1e-9.
[[nodiscard]] std::vector<double> chart_axis_tick_values(double minimum, double maximum, double step,
                                                         std::size_t count);

/// A run's text as w:t (w:delText when `deleted`) pieces with w:tab and w:br
/// between them; other controls and object placeholders dropped.
void write_run_text(std::string& out, std::string_view text, bool deleted);
inline void write_plain_run_text(std::string& out, std::string_view text, bool deleted) {
  write_run_text(out, text, deleted);
}
/// Outline points (fractions of the extent) as a wrap polygon in 1/21600
/// units; none when fewer than three usable points remain.
[[nodiscard]] std::optional<doc::WrapPolygon> wrap_polygon_from_outline(std::vector<std::pair<float, float>> outline);
/// Position of the first "wp:extent" child, counting text nodes too.
[[nodiscard]] std::optional<std::size_t> find_extent_child(std::span<const XmlNode> children);
[[nodiscard]] bool has_effect_extent_child(std::span<const XmlNode> children);
/// A childless element with two attributes, in the order given.
[[nodiscard]] XmlElement xml_element_with_attrs(std::string_view name, XmlAttr first, XmlAttr second);

/// The blocks (first, last) that form a table of contents, as the block
/// writer wraps them.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> toc_block_range(const doc::BlockList& blocks);
/// Whether kept raw markup is a drawing: a:graphic, w:contentPart, or an
/// mc:AlternateContent whose first choice holds a w:drawing with a graphic.
[[nodiscard]] bool xml_is_graphic(std::string_view xml);

}  // namespace inkwright::docx
