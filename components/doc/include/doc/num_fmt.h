// Number formats of list levels, page numbers and notes, with their OOXML names,
// and the writing of a counter value in each.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace inkwright::doc {

enum class NumFormat : std::uint8_t {
  Decimal, UpperRoman, LowerRoman, UpperLetter, LowerLetter, Ordinal, CardinalText, OrdinalText,
  DecimalZero, Bullet, None, Hex, Chicago, IdeographDigital, JapaneseCounting, Aiueo, Iroha,
  DecimalFullWidth, DecimalHalfWidth, JapaneseLegal, JapaneseDigitalTenThousand,
  DecimalEnclosedCircle, DecimalFullWidth2, AiueoFullWidth, IrohaFullWidth, Ganada, Chosung,
  DecimalEnclosedFullstop, DecimalEnclosedParen, DecimalEnclosedCircleChinese,
  IdeographEnclosedCircle, IdeographTraditional, IdeographZodiac, IdeographZodiacTraditional,
  TaiwaneseCounting, IdeographLegalTraditional, TaiwaneseCountingThousand, TaiwaneseDigital,
  ChineseCounting, ChineseLegalSimplified, ChineseCountingThousand, KoreanDigital,
  KoreanCounting, KoreanLegal, KoreanDigital2, VietnameseCounting, RussianLower, RussianUpper,
  NumberInDash, Hebrew1, Hebrew2, ArabicAlpha, ArabicAbjad, HindiVowels, HindiConsonants,
  HindiNumbers, HindiCounting, ThaiLetters, ThaiNumbers, ThaiCounting, BahtText, DollarText,
};
using NumFmt = NumFormat;

inline constexpr std::size_t kNumFormatCount = 62;
inline constexpr std::array<std::string_view, kNumFormatCount> kNumFormatNames = {
    "decimal", "upperRoman", "lowerRoman", "upperLetter", "lowerLetter", "ordinal",
    "cardinalText", "ordinalText", "decimalZero", "bullet", "none", "hex", "chicago",
    "ideographDigital", "japaneseCounting", "aiueo", "iroha", "decimalFullWidth",
    "decimalHalfWidth", "japaneseLegal", "japaneseDigitalTenThousand", "decimalEnclosedCircle",
    "decimalFullWidth2", "aiueoFullWidth", "irohaFullWidth", "ganada", "chosung",
    "decimalEnclosedFullstop", "decimalEnclosedParen", "decimalEnclosedCircleChinese",
    "ideographEnclosedCircle", "ideographTraditional", "ideographZodiac",
    "ideographZodiacTraditional", "taiwaneseCounting", "ideographLegalTraditional",
    "taiwaneseCountingThousand", "taiwaneseDigital", "chineseCounting", "chineseLegalSimplified",
    "chineseCountingThousand", "koreanDigital", "koreanCounting", "koreanLegal", "koreanDigital2",
    "vietnameseCounting", "russianLower", "russianUpper", "numberInDash", "hebrew1", "hebrew2",
    "arabicAlpha", "arabicAbjad", "hindiVowels", "hindiConsonants", "hindiNumbers",
    "hindiCounting", "thaiLetters", "thaiNumbers", "thaiCounting", "bahtText", "dollarText"};
constexpr std::span<const std::string_view> enum_names(NumFormat) { return kNumFormatNames; }

/// The OOXML name of a format.
[[nodiscard]] std::string_view num_fmt_name(NumFormat f);
/// The format whose name equals `name` byte for byte; Decimal for any other text.
[[nodiscard]] NumFormat num_fmt_from_name(std::string_view name);
/// A counter value written in a format; never fails (formats without their own rule,
/// and values outside a rule's range, give plain decimal digits).
[[nodiscard]] std::string format_number(NumFormat f, std::uint32_t value);

}  // namespace inkwright::doc
