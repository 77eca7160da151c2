// RTF in and out. The reader accepts any input that starts with "{\rtf" and
// never fails after that; the writer emits 7-bit RTF with \uN escapes.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <doc/document.h>

namespace inkwright::formats {

inline constexpr std::string_view kNotRtfMessage = "not an RTF document (it doesn't start with {\\rtf)";

/// A document from RTF bytes, or kNotRtfMessage.
[[nodiscard]] std::expected<doc::Document, std::string> rtf_import(std::string_view bytes);

/// The whole document as RTF, tracked changes included. Never fails.
[[nodiscard]] std::string rtf_export(const doc::Document& doc);

}  // namespace inkwright::formats
