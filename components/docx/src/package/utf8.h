// UTF-8 checks and repairs shared by the zip names and the XML reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace inkwright::docx::detail {

/// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes
/// there are not a valid sequence (overlong forms, surrogates and values
/// above U+10FFFF are invalid).
std::size_t utf8_sequence_length(std::string_view text, std::size_t i);

/// Offset of the first invalid byte, or npos when `text` is valid UTF-8.
std::size_t utf8_first_invalid(std::string_view text);

/// Appends `text` to `out`, each invalid byte sequence replaced by U+FFFD.
void utf8_append_lossy(std::string& out, std::string_view text);

/// Appends the UTF-8 form of a Unicode scalar value.
void utf8_append_code_point(std::string& out, std::uint32_t cp);

}  // namespace inkwright::docx::detail
