// ICU break iteration over UTF-8 text with byte offsets, one iterator of each
// kind per thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace inkwright::layout::detail {

/// Grapheme cluster starts (byte offsets), ascending; empty for empty text.
std::vector<std::size_t> grapheme_starts(std::string_view text);
/// Calls `f(offset, mandatory)` for every line-break opportunity after offset 0.
void for_each_line_break(std::string_view text, const std::function<void(std::size_t, bool)>& f);

}  // namespace inkwright::layout::detail
