// Plain text of block lists and stories: paragraphs one per line, table rows
// one per line with their cells separated by tabs.
#pragma once

#include <cstdint>
#include <string>

#include <doc/document.h>
#include <doc/story_ref.h>

namespace inkwright::doc {

enum class TextMode : std::uint8_t {
  Plain,             ///< each placeholder replaced by its object's text
  SymbolsMapped,     ///< also symbol-font characters mapped to Unicode
  WithoutDeletions,  ///< tracked deletions left out
};

/// Appends the text of the list; nothing below 16 nested tables.
void blocks_plain_text(const BlockList& blocks, std::string& out, std::uint32_t depth, TextMode mode);
/// The story's text without its final newline; empty for a missing part.
[[nodiscard]] std::string story_plain_text(const Document& doc, const StoryRef& story, TextMode mode);

}  // namespace inkwright::doc
