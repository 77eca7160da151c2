// Small rewrites of one paragraph, run or cell that the paste, Format
// Painter, find and table commands hand each element to, and the routines
// those commands share.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/para_props.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <doc/table_props.h>
#include <engine/command_error.h>

namespace inkwright::engine {

// Format Painter.
/// The run's marks with the copied formatting laid over them.
void paint_range_run(doc::CharProps& run, const doc::CharProps& copied);
/// As `paint_range_run`, but the run keeps its own link.
void paint_word_run(doc::CharProps& run, const doc::CharProps& copied);
void paint_paragraph(doc::ParaProps& props, const doc::ParaProps& copied);

// Merge Formatting.
/// `para_props`: of the paragraph at the caret; `typed`: what typed text would
/// get there, without revision marks.
void merge_paste_paragraph(doc::Paragraph& para, const doc::ParaProps& para_props, const doc::CharProps& typed);

/// What a fragment's ids became when it was inserted into the document.
struct PasteMaps {
  std::map<std::uint32_t, std::uint32_t> lists;
  std::uint32_t revision_count = 0;  ///< revisions the fragment holds
  std::uint32_t revision_base = 0;   ///< where they were appended
  std::map<std::string, std::string> media;
};
void remap_pasted_paragraph(doc::Paragraph& para, const PasteMaps& maps);
/// The source document's headers and footers do not exist in the target.
void clear_pasted_section_links(doc::Paragraph& para);
void mark_paragraph_inserted(doc::Paragraph& para, std::uint32_t revision);
/// A "Quote" paragraph of pasted HTML becomes plain, keeping its indents or
/// taking the given ones.
void unquote_paragraph(doc::Paragraph& para, float indent_left, float indent_right);

void set_all_cell_widths(std::span<doc::CellProps*> cells, float width);

/// One piece of the text that find and replace searches.
struct SearchSegment {
  std::uint64_t start = 0;     ///< byte offset in the search text
  std::uint32_t para = 0;      ///< index into the story's paragraph paths
  std::uint64_t para_off = 0;  ///< where the segment begins in that paragraph
  std::uint64_t len = 0;
  bool is_break = false;  ///< the character standing for a paragraph end
};
/// The document position of an offset of the search text; `at_end` for the
/// end of a match.
[[nodiscard]] std::optional<doc::Pos> search_offset_to_pos(std::span<const SearchSegment> segments,
                                                           std::span<const doc::Path> paths,
                                                           const doc::StoryRef& story, std::uint64_t offset,
                                                           bool at_end);

/// The byte span of each capture group of a match, group 0 the whole match;
/// none for a group that did not take part.
using CaptureSpans = std::vector<std::optional<std::pair<std::uint64_t, std::uint64_t>>>;
[[nodiscard]] std::optional<std::string> capture_text(std::string_view text, const CaptureSpans& groups,
                                                      std::size_t group);

/// A bold "label  " followed by the value without direct formatting.
[[nodiscard]] doc::Paragraph labelled_paragraph(std::string_view label, std::string_view value);
[[nodiscard]] std::pair<doc::Pos, doc::ParaProps> pos_with_para_props(const doc::Pos& pos, const doc::Paragraph& para);

// Error values of the paste and column-selection commands.
[[nodiscard]] CommandError clipboard_empty_error();
[[nodiscard]] CommandError bad_rtf_error(std::string_view message);
[[nodiscard]] CommandError focus_not_laid_out_error();
[[nodiscard]] CommandError no_text_at_to_error();

}  // namespace inkwright::engine
