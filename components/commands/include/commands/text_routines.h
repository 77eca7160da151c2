// Small text routines other families share: letter case with Turkic dotted
// and dotless i, the words AutoCorrect looks at, and the plain text of whole
// blocks and a formatting change over them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <doc/block.h>
#include <doc/range_edit.h>

namespace inkwright::commands {

/// The full lower-case form of one character; I becomes dotless ı when
/// `turkic` is set.
[[nodiscard]] std::string lower_char_turkic(char32_t c, bool turkic);
/// The full upper-case form of one character (ß gives SS); i becomes İ when
/// `turkic` is set.
[[nodiscard]] std::string upper_char_turkic(char32_t c, bool turkic);
/// True for one word of at most 255 characters with no white space and no
/// object placeholder.
[[nodiscard]] bool is_autocorrect_word(std::string_view text);
/// The word that ends in the full stop at the end of the text (closing
/// quotes and brackets after it ignored, opening ones before it dropped), or
/// an empty text.
[[nodiscard]] std::string word_before_full_stop(std::string_view text);
/// A paragraph's plain text, or a table's block texts joined by tabs (no
/// text below 16 nested tables). Callers start at depth 0.
[[nodiscard]] std::string block_plain_text(const doc::Block& block, std::uint32_t depth);
/// A copy of the block with the change applied to every run. Callers start
/// at depth 0.
[[nodiscard]] doc::Block block_map_runs(const doc::Block& block, const doc::CharChange& change, std::uint32_t depth);

}  // namespace inkwright::commands
