// Character-level text filters shared by the model, the format readers and
// writers, layout and the interface, and the two tests of hyperlink targets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::doc {

/// Whether an imported link target may become a hyperlink: relative targets and
/// the schemes http, https and mailto; never network or protocol-relative paths.
/// Blanks and control characters are removed before the test.
[[nodiscard]] bool link_target_allowed(std::string_view target);

/// Whether the interface may open a link: the text before the first ":" is http,
/// https or mailto in any ASCII case. Nothing is trimmed first.
[[nodiscard]] bool is_followable_link(std::string_view target);

/// The text without characters U+0000-U+0020 and U+007F.
[[nodiscard]] std::string without_blanks_and_controls(std::string_view text);

/// At most `max_chars` characters of the text, control characters (U+0000-U+001F,
/// U+007F-U+009F) replaced by spaces.
[[nodiscard]] std::string one_line_text(std::string_view text, std::size_t max_chars);

/// The text without its leading white space and control characters.
[[nodiscard]] std::string_view trim_start_blank_and_control(std::string_view text);

/// The text without white space, "-" and "_"; case is kept.
[[nodiscard]] std::string name_key(std::string_view text);

/// Only the letters and numbers of the text.
[[nodiscard]] std::string alphanumeric_only(std::string_view text);

/// The text with symbol-font codes (plain or in U+F020-U+F0FF) replaced by the
/// Unicode characters they show in `font_name`; unchanged for other fonts.
[[nodiscard]] std::string map_symbol_font_chars(std::string_view text, std::string_view font_name);

/// The words joined without separators, every word after the first with an ASCII
/// lower-case first letter made upper case ("standard", "contextual" give
/// "standardContextual").
[[nodiscard]] std::string camel_join(const std::vector<std::string_view>& words);

}  // namespace inkwright::doc
