// Small filters and builders for the short texts the DOCX reader and writer
// clean or assemble: list-item texts, font names, base64 payloads, element
// names, field-instruction tokens, namespace declarations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "docx/xml.h"
#include "docx/xml_reader.h"

namespace inkwright::docx {

/// The character at `i`, moving `i` past it. A malformed sequence gives U+FFFD
/// and moves on by one byte, so every byte of the text is kept by callers that
/// copy what they step over.
[[nodiscard]] char32_t text_next_char(std::string_view text, std::size_t& i);

/// The first `limit` characters, counted by the bytes that do not continue a
/// UTF-8 sequence, so a sequence is never cut in two.
[[nodiscard]] std::string text_first_chars(std::string_view text, std::size_t limit);

/// C0 and C1 control characters each become one space.
[[nodiscard]] std::string text_controls_to_spaces(std::string_view text);
/// The first `n` characters that are neither controls nor U+FFFC.
[[nodiscard]] std::string text_printable_prefix(std::string_view text, std::size_t n);
/// The first `n` characters other than '"', '\'', ':' and ';'.
[[nodiscard]] std::string font_family_prefix(std::string_view text, std::size_t n);
/// The text without TAB, LF, FF, CR and space.
[[nodiscard]] std::string text_strip_ascii_space(std::string_view text);
void text_strip_ascii_space_append(std::string_view text, std::string& out);
/// ASCII letters, digits, '-', '.' and '_' only.
[[nodiscard]] std::string text_keep_name_chars(std::string_view text);
[[nodiscard]] std::string text_keep_digits(std::string_view text);
[[nodiscard]] std::string text_keep_alnum(std::string_view text);
/// Every character twice in a row.
[[nodiscard]] std::string text_double_chars(std::string_view text);
/// The text before the first white space, '/' or '>'.
[[nodiscard]] std::string_view text_until_name_end(std::string_view text);

/// A character stream with one character of look-ahead.
class CharCursor {
 public:
  explicit CharCursor(std::string_view text) : m_text(text) {}
  /// The next character (the look-ahead first); none at the end.
  [[nodiscard]] std::optional<char32_t> read();
  /// Puts one character back into the look-ahead slot.
  void put_back(char32_t c) { m_slot = c; }
  void mark_exhausted() { m_exhausted = true; }
  /// Empties the look-ahead slot and returns what it held.
  [[nodiscard]] std::optional<char32_t> take_slot();
  [[nodiscard]] bool exhausted_marked() const { return m_exhausted; }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
  std::optional<char32_t> m_slot;
  bool m_exhausted = false;
};

/// The next character of an unquoted token; none at white space or '"' (put
/// back) and at the end.
[[nodiscard]] std::optional<char32_t> next_bare_token_char(CharCursor& cursor);
/// The text up to `closing` (consumed, not included), or to the end.
[[nodiscard]] std::string text_until_closing(CharCursor& cursor, char32_t closing);

/// The pieces between separators, trimmed, empty ones dropped.
[[nodiscard]] std::vector<std::string_view> split_trimmed_pieces(std::string_view text, char separator);
/// UTF-16 units (little-endian as stored when `little_endian`, else swapped)
/// as UTF-8; unpaired surrogates give U+FFFD.
[[nodiscard]] std::string utf16_units_to_text(std::span<const std::uint16_t> units, bool little_endian);

/// ("xmlns:" + prefix, namespace) for each (prefix, namespace).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> xmlns_attribute_pairs(
    std::span<const std::pair<std::string_view, std::string_view>> bindings);
/// ` name="value"` for each attribute named "xmlns:*", values unescaped.
[[nodiscard]] std::string xmlns_declarations_text(std::span<const XmlAttr> attrs);
/// Two upper-case hexadecimal digits per byte.
[[nodiscard]] std::string bytes_to_upper_hex(std::span<const std::uint8_t> bytes);

/// Adds the names of the namespace declarations ("xmlns", "xmlns:p") among the
/// attributes from `index` on to `names`; `index` ends past the last attribute.
void collect_xmlns_names(std::span<const XmlRawAttribute> attrs, std::size_t& index, std::set<std::string>& names);
/// The first attribute from `index` on whose local name (after the first ':')
/// equals `local`; `index` moves past it.
[[nodiscard]] std::optional<XmlRawAttribute> attr_by_local_name(std::span<const XmlRawAttribute> attrs,
                                                                std::size_t& index, std::string_view local);

/// Position of a connection's "destId" among the point ids.
[[nodiscard]] std::optional<std::size_t> smartart_dest_index(std::span<const std::string> point_ids,
                                                             const XmlElement& cxn);
[[nodiscard]] std::optional<std::size_t> str_list_position(std::span<const std::string> list, std::string_view s);
/// The next child element named `name` from `pos` on; `pos` ends just after it.
[[nodiscard]] const XmlElement* next_child_named(const XmlElement& parent, std::size_t& pos, std::string_view name);

}  // namespace inkwright::docx
