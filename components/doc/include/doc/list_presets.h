// The built-in lists that commands, galleries, typing and importers start lists
// from, and the levels each one gives a new abstract list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doc/numbering.h"

namespace inkwright::doc {

enum class ListPresetKind : std::uint8_t {
  Bullet,          ///< "bullet": standard bullets
  CustomBullet,    ///< a single character on level 0
  Numbered,        ///< "number", "numbered": 1. a. i.
  NumberedParen,   ///< "numberedParen": 1) a) i)
  Outline,         ///< "outline": I. A. 1. a. i.
  UpperLetter,     ///< "upperLetter": A. a. i.
  LowerLetter,     ///< "lowerLetter": a) i) 1)
  LowerLetterDot,  ///< "lowerLetterDot": a. i. 1.
  LowerRoman,      ///< "lowerRoman": i. a. 1.
  Legal,           ///< "legal", "multilevel": 1. 1.1. 1.1.1.
  Ganada,          ///< "ganada": Korean syllable letters with a full stop
  GanadaParen,     ///< "ganadaParen": Korean syllable letters in parentheses
  Chosung,         ///< "chosung": Korean initial consonants with a full stop
  KoreanCounting,  ///< "koreanCounting": Korean counting words with a full stop
  Circled,         ///< "circled", "decimalEnclosedCircle"
  KoreanOfficial,  ///< "koreanOfficial": the numbering of Korean official documents
};

/// A built-in list, or bullets with a character of the caller's choice.
struct ListPreset {
  ListPresetKind kind = ListPresetKind::Bullet;
  char32_t bullet = 0;  ///< only for CustomBullet
  friend bool operator==(const ListPreset&, const ListPreset&) = default;
};

/// Levels `first` to `last - 1` of a new list made from the preset (callers ask
/// for 0 to 9, the nine levels of a preset list).
[[nodiscard]] std::vector<Level> list_preset_levels(const ListPreset& preset, std::size_t first = 0,
                                                    std::size_t last = 9);

/// The preset with exactly this name (case matters); else, for a text of exactly
/// one character, the custom bullet with that character; else none.
[[nodiscard]] std::optional<ListPreset> list_preset_from_name(std::string_view name);

/// The bullet level at `index` showing `bullet`.
[[nodiscard]] Level bullet_level(std::size_t index, char32_t bullet);

/// The format and level text of level `index` of a Korean list whose level 0 is
/// `level0` (format, template with "%" for the counter).
[[nodiscard]] std::pair<NumFormat, std::string> korean_cycle_level(std::size_t index,
                                                                  std::pair<NumFormat, std::string_view> level0);

}  // namespace inkwright::doc
