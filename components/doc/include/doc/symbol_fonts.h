// Character maps of the classic symbol fonts, so that text set in them is shown
// and exported as real Unicode characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace inkwright::doc {

struct Paragraph;

/// Entries per table: one per character code 0x20 to 0xFF.
inline constexpr std::size_t kSymbolFontTableSize = 224;
/// Entry i is the Unicode code point shown by code 0x20 + i; 0 means no mapping.
using SymbolFontTable = std::span<const std::uint32_t, kSymbolFontTableSize>;

/// The table of Symbol (also "Symbol (PCL6)"), Wingdings, Wingdings 2, Wingdings 3
/// or Webdings; the name is trimmed of white space and ASCII letters compare
/// without regard to case. Any other name gives none.
[[nodiscard]] std::optional<SymbolFontTable> symbol_font_map(std::string_view font_name);

/// The Unicode character that a symbol-font character stands for: codes in
/// U+F020-U+F0FF and U+0020-U+00FF (not the soft hyphen U+00AD) are looked up.
/// None for other fonts, other characters and unmapped codes.
[[nodiscard]] std::optional<char32_t> symbol_char_to_unicode(std::string_view font_name, char32_t c);

/// The paragraph's plain text (para_plain_text) with each character set in a
/// symbol font (the run's symbol font when not blank, else its font) replaced by
/// the Unicode character it shows.
[[nodiscard]] std::string para_plain_text_mapped(const Paragraph& paragraph);

}  // namespace inkwright::doc
