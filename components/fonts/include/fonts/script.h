// Character classes and per-script family preferences used by the fallback
// order, the CJK scan of interface texts, and the script and direction runs
// that every shaping path cuts text into.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::fonts {

/// Bidi class AL or R, or one of the Arabic blocks whatever its class.
[[nodiscard]] bool is_rtl_char(char32_t c);
[[nodiscard]] bool is_hangul_char(char32_t c);
/// Emoji_Presentation characters of the basic plane and U+1F000..U+1FAFF.
[[nodiscard]] bool is_emoji_char(char32_t c);
/// The character's script needs a font made for it (Arabic, the Indic
/// scripts, Thai, Khmer ...): shaping support matters when choosing a face.
[[nodiscard]] bool is_complex_script_char(char32_t c);

/// Families preferred for the character, best first (static data).
[[nodiscard]] std::span<const std::string_view> script_preferred_families(char32_t c);
/// Rank of a family for the character, smaller is better: its index in the
/// preferred list; else, for a complex-script character whose script name
/// the family contains, the list's length; else the length plus one.
[[nodiscard]] std::size_t script_family_rank(char32_t c, std::string_view family);

/// Preferred families for right-to-left text, best first.
[[nodiscard]] std::span<const std::string_view> rtl_family_chain();
/// Index of the family in the right-to-left chain (ASCII case ignored); the
/// chain's length (14) when absent.
[[nodiscard]] std::size_t rtl_chain_rank(std::string_view family);

/// Han, kana, Hangul syllables, CJK punctuation and forms, planes 2 and 3.
[[nodiscard]] bool is_cjk_char(char32_t c);
/// The CJK characters of all texts, ascending and without repeats.
[[nodiscard]] std::vector<char32_t> cjk_chars_of_texts(std::span<const std::string> texts);

/// A byte range [start, end) of UTF-8 text.
struct ScriptRun {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const ScriptRun&, const ScriptRun&) = default;
};

struct DirectionRun {
  std::size_t start = 0;
  std::size_t end = 0;
  bool rtl = false;
  friend bool operator==(const DirectionRun&, const DirectionRun&) = default;
};

/// Runs of one script each (kana counts as Han; characters without a script of
/// their own join the run before them). Never empty: "" gives {0, 0}.
[[nodiscard]] std::vector<ScriptRun> script_runs(std::string_view text);
/// Runs of one direction each, cut only at strong characters. Never empty.
[[nodiscard]] std::vector<DirectionRun> direction_runs(std::string_view text);

}  // namespace inkwright::fonts
