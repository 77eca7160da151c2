// Parsers for the attribute texts of WordprocessingML, DrawingML and VML:
// integers, flags, lengths with units, line multiples and percentages. Every
// DOCX reader goes through these so that syntax, units and limits agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "docx/xml.h"

namespace inkwright::docx {

/// The largest magnitude, in points, that a length read from a file may have.
inline constexpr float kMaxLengthPt = 14400.0f;

/// The text without leading and trailing Unicode white space.
[[nodiscard]] std::string_view ooxml_trim(std::string_view text);

/// An integer from a trimmed text of at most 40 bytes; a decimal fraction or
/// exponent is rounded half away from zero and saturated to 64 bits. Nothing
/// for anything else.
[[nodiscard]] std::optional<std::int64_t> parse_ooxml_int(std::string_view text);

/// A hexadecimal number from a trimmed text with an optional '+'; nothing when
/// empty, malformed or above 0xFFFFFFFF.
[[nodiscard]] std::optional<std::uint32_t> parse_ooxml_hex(std::string_view text);

/// The element's "w:val" as a flag: absent is true; "0", "off", "false",
/// "False" and "FALSE" (trimmed) are false; anything else is true.
[[nodiscard]] bool ooxml_on_off(const XmlElement& element);

/// A length in points from a number with an optional unit (pt, in, cm, mm, pc,
/// pi, px, emu; any case). A bare number is divided by `divisor`. The result
/// is clamped to +-14400; unreadable or non-finite values give nothing.
[[nodiscard]] std::optional<float> parse_length_pt(std::string_view text, float divisor);

/// `parse_length_pt` of an attribute with divisor 20 (twips); nothing when absent.
[[nodiscard]] std::optional<float> xml_attr_length_pt(const XmlElement& element, std::string_view name);

/// A multiple of single line spacing from a "w:line" under the auto rule: a
/// bare number counts 240ths of a line, a length with a unit is divided by 12 pt.
[[nodiscard]] std::optional<float> parse_auto_line_spacing(std::string_view text);
[[nodiscard]] inline std::optional<float> parse_line_multiple(std::string_view text) {
  return parse_auto_line_spacing(text);
}

/// A DrawingML percentage in thousandths of a percent: "50%" or "50000".
[[nodiscard]] std::optional<std::uint32_t> parse_ooxml_percent(std::string_view text);

/// Points as a decimal EMU text (clamped to +-14400 pt, NaN as 0, rounded half
/// away from zero).
[[nodiscard]] std::string emu_string_from_pt(float points);

/// The element serialised as XML, or an empty text when there is none or the
/// text is longer than 65,536 bytes.
[[nodiscard]] std::string element_xml_capped(const XmlElement* element);

/// ASCII lower-case copy.
[[nodiscard]] std::string ascii_lower(std::string_view text);

}  // namespace inkwright::docx
