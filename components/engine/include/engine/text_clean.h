// Shared string routines that clean user texts before they reach the
// document, field instructions or settings. Limits count characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inkwright::engine {

/// Drops control characters; keeps at most `limit` of the others.
[[nodiscard]] std::string clean_text_limited(std::string_view text, std::size_t limit);
/// Drops control characters and object placeholders.
[[nodiscard]] std::string clean_object_text(std::string_view text, std::size_t limit);
/// Drops control characters, `"` and `\`.
[[nodiscard]] std::string clean_field_text(std::string_view text, std::size_t limit);
/// Drops control characters and `"`.
[[nodiscard]] std::string clean_quoted_text(std::string_view text, std::size_t limit);
/// Drops `"`, `,` and `\`.
[[nodiscard]] std::string strip_field_delimiters(std::string_view text, std::size_t limit);
/// Drops spaces, `-` and `_`.
[[nodiscard]] std::string strip_word_separators(std::string_view text);
/// Keeps only alphanumeric characters.
[[nodiscard]] std::string take_alphanumerics(std::string_view text, std::size_t limit);
/// The longest prefix made of `<`, `=` and `>`.
[[nodiscard]] std::string_view comparison_prefix(std::string_view text);
/// The first character of each white-space separated word.
[[nodiscard]] std::string initials_from_name(std::string_view name);
/// A one-line preview cut after 120 characters with "…".
[[nodiscard]] std::string preview_text(std::string_view text);
/// Every CR LF pair replaced by `replacement`.
[[nodiscard]] std::string replace_crlf(std::string_view text, char32_t replacement);
/// The number after `key` on its line, or none.
[[nodiscard]] std::optional<std::uint64_t> html_clipboard_header_value(std::string_view text, std::string_view key);
/// Trims Unicode white space at both ends.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

/// U+0000-U+001F and U+007F-U+009F.
[[nodiscard]] constexpr bool is_control_char(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace inkwright::engine
