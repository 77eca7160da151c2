// Turning bytes of unknown or labelled encoding into UTF-8 text, and telling
// whether a file of unknown kind is plausibly text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkwright::engine {

enum class ByteOrder { Little, Big };

/// Bytes whose encoding is not given, as UTF-8: a byte-order mark decides
/// first, then UTF-16 guessed from zero bytes, then UTF-8, then a detected
/// legacy encoding. Malformed input becomes U+FFFD; it never fails.
[[nodiscard]] std::string decode_text_bytes(std::string_view bytes);

/// UTF-16 in the given byte order (a last odd byte is ignored; unpaired
/// surrogates become U+FFFD).
[[nodiscard]] std::string decode_utf16_bytes(std::string_view bytes, ByteOrder order);

/// Bytes in the encoding named by a web encoding label (trimmed, any letter
/// case); a byte-order mark overrides the label. None when the label names no
/// encoding.
[[nodiscard]] std::optional<std::string> decode_with_label(std::string_view bytes,
                                                           std::string_view label);

/// The canonical web name of the encoding a label names ("windows-1252" for
/// "latin1"), or none.
[[nodiscard]] std::optional<std::string_view> encoding_for_label(std::string_view label);

/// Whether the bytes are plausibly text: byte-order marks pass, PDF does not,
/// a zero byte in the first 64 KiB does not (unless the start looks like
/// UTF-16), and at most one control in a hundred is allowed.
[[nodiscard]] bool looks_like_text(std::string_view bytes);

}  // namespace inkwright::engine
