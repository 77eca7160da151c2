// The platform's legacy charset detector and converters, kept behind two
// functions so the rest of the engine stays free of their headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkwright::engine::detail {

/// The detector's best guess for the bytes, as its own encoding name
/// ("ISO-8859-1", "Shift_JIS"), or none when it has no answer.
[[nodiscard]] std::optional<std::string> detect_legacy_charset(std::string_view bytes);

/// The bytes decoded by the named converter to UTF-8, malformed sequences as
/// U+FFFD; none when the converter does not exist.
[[nodiscard]] std::optional<std::string> convert_to_utf8(std::string_view bytes,
                                                         const char* converter);

}  // namespace inkwright::engine::detail
