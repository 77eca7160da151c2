// Plain text in and out: one paragraph per line on the way in; on the way out
// one line per paragraph and per table row, list items with their labels,
// lines separated by CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>
#include <doc/section_props.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// Counters of the labels made up when a document's own list labels cannot be
/// used: one count and one ordered flag per list level 0-8.
struct ListCounters {
  std::array<std::uint32_t, 9> counters{};
  std::array<bool, 9> ordered{};
};

/// The document's own list labels in reading order and how many were used.
struct LabelCursor {
  const std::vector<std::string>* labels = nullptr;
  std::size_t next = 0;
};

/// A document from already decoded UTF-8 text (the caller decodes the file's
/// bytes first): line ends CR LF, CR and LF all end a paragraph; control
/// characters other than TAB and form feed are dropped, as are object
/// placeholders; malformed UTF-8 becomes U+FFFD. Never fails.
[[nodiscard]] doc::Document text_import(std::string_view text);

/// text_import with a copy of `page_setup` as the document's last section.
[[nodiscard]] doc::Document text_import_with_page_setup(std::string_view text, const doc::SectionProps& page_setup);

/// The document's body as UTF-8 text, lines separated by CR LF, no line end
/// after the last line. Tracked deletions are left out. Never fails.
[[nodiscard]] std::string text_export(const doc::Document& doc);

/// One label per list paragraph of the body (table cells included), in
/// reading order; an empty text where a paragraph's list gives no label.
[[nodiscard]] std::vector<std::string> document_list_labels(const doc::Document& doc);

/// Appends the lines of the blocks at table nesting `depth`; `labels` is the
/// shared cursor over the document's labels, or null to make labels up.
void im_blocks_to_lines(const std::vector<ImBlock>& blocks, std::vector<std::string>& lines,
                        ListCounters& counters, LabelCursor* labels, std::uint32_t depth);

/// Counts the item and returns its label ("1.", "a.", "i.", "•", "◦", "▪").
[[nodiscard]] std::string fallback_list_label(ListCounters& counters, const ImListItem& item);

/// The text of inlines as exported: texts (symbol-font characters mapped to
/// Unicode), the linear form of equations and the base of ruby.
[[nodiscard]] std::string im_inline_export_text(const std::vector<ImInline>& inlines);

}  // namespace inkwright::formats
