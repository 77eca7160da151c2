// Word counts of texts, block lists, stories and the whole document.
#pragma once

#include <cstdint>
#include <string_view>

#include <doc/document.h>
#include <doc/list_labels.h>
#include <doc/story_ref.h>

namespace inkwright::doc {

/// Maximal runs of characters that are neither White_Space nor the object
/// placeholder U+FFFC, counted when they hold a letter or a number.
[[nodiscard]] std::uint64_t count_words(std::string_view text);

/// Words of the list labels (bullets excluded) and plain texts of the list's
/// paragraphs, tables included while `depth` stays at most 16. The counters
/// advance for every numbered paragraph met.
[[nodiscard]] std::uint64_t blocks_word_count(const BlockList& blocks, const Numbering& numbering,
                                              const StyleSheet& styles, ListCounters& counters,
                                              std::uint32_t depth);
/// Words of one story, list numbering counted afresh; 0 for a missing part.
[[nodiscard]] std::uint64_t story_word_count(const Document& doc, const StoryRef& story);
/// Words of the body and of every note and text box reachable from it.
[[nodiscard]] std::uint64_t document_word_count(const Document& doc);

}  // namespace inkwright::doc
