// Small routines that format readers and writers share: picture encoding for
// embedding, percent escapes, MIME types, inline rewrites for formats that
// cannot carry ruby or equations, and the collapsed text of a comment story.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <doc/document.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// Standard base64 with '=' padding and no line breaks.
[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);

/// "%XX" escapes decoded to bytes; any other '%' and '+' are kept as they are.
[[nodiscard]] std::vector<std::uint8_t> percent_decode(std::string_view text);

/// The MIME type of a picture format name (exact, case-sensitive names);
/// "application/octet-stream" for anything unknown.
[[nodiscard]] std::string_view mime_type_for(std::string_view format);

/// Either the caller's list, untouched, or a rewritten copy.
using InlinesOrCopy = std::variant<const std::vector<ImInline>*, std::vector<ImInline>>;

/// Ruby replaced by its base text in the ruby's style (merging with neighbours);
/// the list itself when it holds no ruby.
[[nodiscard]] InlinesOrCopy flatten_ruby_inlines(const std::vector<ImInline>& inlines);

/// Equations replaced by their linear text in the default style; the list
/// itself when it holds no equation.
[[nodiscard]] InlinesOrCopy flatten_math_inlines(const std::vector<ImInline>& inlines);

/// The text of a secondary story (a comment's part) with every run of white
/// space made one space and none at either end; empty for a missing part.
[[nodiscard]] std::string part_text_collapsed(const doc::Document& doc, std::uint32_t part_id);

}  // namespace inkwright::formats
