// Helpers shared by the story writer's source files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <doc/char_props.h>
#include <doc/document.h>

#include "write/story/story_writer.h"
#include "write/write_state.h"

namespace inkwright::docx {

/// The table-of-contents field begin held back for the first entry paragraph.
struct WriterState::DeferredField {
  std::string instr;
  bool locked = false;
  bool dirty = false;
  doc::CharProps props;
};

namespace story {

/// The document being written; the package writer always sets it.
[[nodiscard]] const doc::Document& document_of(const WriterState& state);

/// The revision an index names, or null when it is out of range.
[[nodiscard]] const doc::Revision* revision_at(const doc::Document& document, std::optional<std::uint32_t> index);

/// Deleted text is written as w:delText: a deletion whose revision is missing,
/// or is neither a format revision nor one side of a move.
[[nodiscard]] bool place_deleted(const doc::Document& document, const doc::CharProps& props);

/// The wrapper element a run's insertion (`ins` true) or deletion index asks
/// for: none for a format revision.
[[nodiscard]] std::optional<std::string_view> wrapper_element(const doc::Document& document,
                                                              std::uint32_t index, bool ins);

/// A value in points as rounded twentieths (NaN gives 0), halves away from zero.
[[nodiscard]] std::int64_t round_half_away(double value);

/// Decodes one UTF-8 character at `i`; invalid bytes come back as U+FFFD of length 1.
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 1;
};
[[nodiscard]] Utf8Char decode_utf8(std::string_view text, std::size_t i);

/// The Unicode White_Space characters.
[[nodiscard]] bool is_unicode_space(char32_t c);

}  // namespace story
}  // namespace inkwright::docx
