// Language-aware sort keys (base letters first, accents second, the text last,
// with tailorings for a number of languages) and index heading letters.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// Compares primary weights, then secondary weights, then the folded text bytes;
/// in each a proper prefix sorts first. Sort with a stable sort over prebuilt keys.
struct SortKey {
  INKWRIGHT_RECORD_OUT_OF_LINE(SortKey);
  std::vector<std::uint32_t> primary;
  std::vector<std::uint16_t> secondary;  ///< one per primary weight
  std::string text;                      ///< the folded text
  friend bool operator==(const SortKey&, const SortKey&) = default;
  friend std::strong_ordering operator<=>(const SortKey&, const SortKey&) = default;
};

/// One language tailoring: `text` (folded) sorts as one unit with the primary
/// weight base * 16 + offset.
struct Tailoring {
  std::string_view text;
  char32_t base = 0;
  std::uint8_t offset = 0;
  std::uint16_t secondary = 0;
};

/// The unit of collation read from the front of a folded text.
struct CollationElement {
  std::vector<std::uint32_t> primaries;  ///< empty for a lone combining mark
  std::uint16_t secondary = 0;
  std::string covered;  ///< the characters of the text it stands for
  bool tailored = false;
  std::size_t consumed = 0;  ///< bytes of the text it covers
};

/// The text lower-cased (full case mapping) with base letters and following
/// combining marks joined into their composed letters.
[[nodiscard]] std::string fold_text(std::string_view text);

/// The tailoring list of the tag's language; empty for other languages.
[[nodiscard]] std::span<const Tailoring> tailoring_for(std::optional<std::string_view> tag);

/// The next collation element of a folded text; none for an empty text.
[[nodiscard]] std::optional<CollationElement> next_collation_element(std::string_view folded,
                                                                     std::span<const Tailoring> tailoring);

/// The sort key of a text in the tag's language.
[[nodiscard]] SortKey collation_key(std::string_view text, std::optional<std::string_view> tag);

/// The heading letter under which an index entry is filed, or none when the entry
/// gives no letter.
[[nodiscard]] std::optional<std::string> index_heading(std::string_view text, std::optional<std::string_view> tag);

}  // namespace inkwright::doc
