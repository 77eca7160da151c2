#include <doc/num_fmt.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace inkwright::doc {
namespace {

std::string times(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(NumFormatNames, RoundTripAndFallback) {
  for (std::size_t i = 0; i < kNumFormatCount; ++i) {
    auto f = static_cast<NumFormat>(i);
    SCOPED_TRACE(num_fmt_name(f));
    EXPECT_EQ(num_fmt_from_name(num_fmt_name(f)), f);
  }
  EXPECT_EQ(num_fmt_name(NumFormat::Decimal), "decimal");
  EXPECT_EQ(num_fmt_name(NumFormat::UpperRoman), "upperRoman");
  EXPECT_EQ(num_fmt_name(NumFormat::Bullet), "bullet");
  EXPECT_EQ(static_cast<int>(NumFormat::Bullet), 9);
  EXPECT_EQ(static_cast<int>(NumFormat::None), 10);
  EXPECT_EQ(num_fmt_name(NumFormat::DollarText), "dollarText");
  EXPECT_EQ(static_cast<int>(NumFormat::DollarText), 61);
  EXPECT_EQ(num_fmt_from_name("chosung"), NumFormat::Chosung);
  for (std::string_view bad : {"Decimal", "custom", "", " decimal", "lowerroman"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(num_fmt_from_name(bad), NumFormat::Decimal);
  }
}

struct Case {
  NumFormat f;
  std::uint32_t v;
  std::string want;
};

void check(const Case& c) {
  SCOPED_TRACE(std::string(num_fmt_name(c.f)) + " " + std::to_string(c.v));
  EXPECT_EQ(format_number(c.f, c.v), c.want);
}

TEST(FormatNumber, LatinFamilies) {
  using F = NumFormat;
  const Case cases[] = {
      {F::Decimal, 0, "0"}, {F::Decimal, 4294967295u, "4294967295"},
      {F::Hex, 255, "255"}, {F::DollarText, 12, "12"}, {F::Hebrew1, 7, "7"},
      {F::Bullet, 5, ""}, {F::None, 5, ""},
      {F::UpperRoman, 0, ""}, {F::UpperRoman, 1, "I"}, {F::UpperRoman, 4, "IV"},
      {F::UpperRoman, 1994, "MCMXCIV"}, {F::LowerRoman, 3999, "mmmcmxcix"},
      {F::LowerRoman, 4000, "mmmm"}, {F::LowerRoman, 49999, times("m", 49) + "cmxcix"},
      {F::UpperRoman, 50000, times("M", 50)}, {F::UpperRoman, 4294967295u, times("M", 50)},
      {F::LowerLetter, 0, ""}, {F::LowerLetter, 1, "a"}, {F::LowerLetter, 26, "z"},
      {F::LowerLetter, 27, "aa"}, {F::LowerLetter, 52, "zz"}, {F::LowerLetter, 53, "aaa"},
      {F::LowerLetter, 779, times("y", 30)}, {F::LowerLetter, 780, times("z", 30)},
      {F::LowerLetter, 4294967295u, times("z", 30)}, {F::UpperLetter, 28, "BB"},
      {F::Ordinal, 0, "0th"}, {F::Ordinal, 1, "1st"}, {F::Ordinal, 2, "2nd"}, {F::Ordinal, 3, "3rd"},
      {F::Ordinal, 11, "11th"}, {F::Ordinal, 12, "12th"}, {F::Ordinal, 13, "13th"},
      {F::Ordinal, 111, "111th"}, {F::Ordinal, 101, "101st"}, {F::Ordinal, 102, "102nd"},
      {F::Ordinal, 103, "103rd"}, {F::Ordinal, 24, "24th"},
      {F::CardinalText, 0, "Zero"}, {F::CardinalText, 21, "Twenty-One"},
      {F::CardinalText, 123, "One Hundred Twenty-Three"}, {F::CardinalText, 1000, "One Thousand"},
      {F::CardinalText, 4294967295u, "Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine"},
      {F::OrdinalText, 0, "Zeroth"}, {F::OrdinalText, 1, "First"}, {F::OrdinalText, 12, "Twelfth"},
      {F::OrdinalText, 20, "Twentieth"}, {F::OrdinalText, 21, "Twenty-First"},
      {F::OrdinalText, 4, "Fourth"}, {F::OrdinalText, 100, "One Hundredth"},
      {F::OrdinalText, 1005, "One Thousand Fifth"}, {F::OrdinalText, 90, "Ninetieth"},
      {F::DecimalZero, 0, "00"}, {F::DecimalZero, 7, "07"}, {F::DecimalZero, 10, "10"},
      {F::DecimalZero, 123, "123"},
      {F::Chicago, 0, ""}, {F::Chicago, 1, "*"}, {F::Chicago, 2, "\u2020"}, {F::Chicago, 3, "\u2021"},
      {F::Chicago, 4, "\u00A7"}, {F::Chicago, 5, "**"}, {F::Chicago, 36, times("\u00A7", 9)},
      {F::Chicago, 40, times("\u00A7", 10)}, {F::Chicago, 41, times("*", 10)},
      {F::Chicago, 4294967295u, times("\u2021", 10)},
      {F::NumberInDash, 0, "- 0 -"}, {F::NumberInDash, 42, "- 42 -"},
      {F::RussianLower, 0, ""}, {F::RussianLower, 1, "\u0430"}, {F::RussianLower, 29, "\u044F"},
      {F::RussianLower, 30, "\u0430\u0430"}, {F::RussianLower, 10, "\u043A"},
      {F::RussianUpper, 30, "\u0410\u0410"}, {F::RussianUpper, 29, "\u042F"},
      {F::RussianLower, 870, times("\u044F", 30)},
  };
  for (const auto& c : cases) check(c);
}

TEST(FormatNumber, DigitsAndEnclosed) {
  using F = NumFormat;
  const Case cases[] = {
      {F::DecimalFullWidth, 0, "\uFF10"}, {F::DecimalFullWidth2, 305, "\uFF13\uFF10\uFF15"},
      {F::DecimalEnclosedCircle, 0, "0"}, {F::DecimalEnclosedCircle, 1, "\u2460"},
      {F::DecimalEnclosedCircle, 20, "\u2473"}, {F::DecimalEnclosedCircle, 21, "21"},
      {F::DecimalEnclosedFullstop, 1, "\u2488"}, {F::DecimalEnclosedParen, 20, "\u2487"},
      {F::DecimalEnclosedCircleChinese, 10, "\u2469"}, {F::DecimalEnclosedCircleChinese, 11, "11"},
      {F::IdeographEnclosedCircle, 1, "\u3280"}, {F::IdeographEnclosedCircle, 10, "\u3289"},
      {F::IdeographEnclosedCircle, 11, "11"},
      {F::IdeographDigital, 0, "\u3007"}, {F::IdeographDigital, 1905, "一九〇五"},
      {F::TaiwaneseDigital, 20, "二〇"}, {F::KoreanDigital2, 7, "七"},
      {F::KoreanDigital, 0, "영"}, {F::KoreanDigital, 109, "일영구"},
  };
  for (const auto& c : cases) check(c);
}

TEST(FormatNumber, CjkCounting) {
  using F = NumFormat;
  const Case cases[] = {
      {F::JapaneseCounting, 0, "〇"}, {F::JapaneseCounting, 10, "十"}, {F::JapaneseCounting, 110, "百十"},
      {F::JapaneseCounting, 1000, "千"}, {F::JapaneseCounting, 10000, "一万"},
      {F::JapaneseCounting, 10005, "一万五"}, {F::JapaneseCounting, 11, "十一"},
      {F::JapaneseCounting, 4294967295u, "四十二億九千四百九十六万七千二百九十五"},
      {F::ChineseCountingThousand, 0, "零"}, {F::ChineseCountingThousand, 10, "十"},
      {F::ChineseCountingThousand, 110, "一百一十"}, {F::ChineseCountingThousand, 105, "一百零五"},
      {F::ChineseCountingThousand, 10005, "一万零五"}, {F::ChineseCountingThousand, 100000001, "一亿零一"},
      {F::ChineseCountingThousand, 1010, "一千零一十"},
      {F::TaiwaneseCountingThousand, 10005, "一萬零五"},
      {F::ChineseLegalSimplified, 10, "壹拾"}, {F::ChineseLegalSimplified, 105, "壹佰零伍"},
      {F::IdeographLegalTraditional, 20, "貳拾"},
      {F::JapaneseLegal, 0, "〇"}, {F::JapaneseLegal, 10, "壱拾"}, {F::JapaneseLegal, 10000, "壱萬"},
      {F::KoreanCounting, 11, "십일"}, {F::KoreanCounting, 10000, "일만"}, {F::KoreanCounting, 0, "〇"},
      {F::ChineseCounting, 10, "十"}, {F::ChineseCounting, 99, "九十九"}, {F::ChineseCounting, 0, "零"},
      {F::ChineseCounting, 100, "一〇〇"}, {F::TaiwaneseCounting, 205, "二〇五"},
      {F::JapaneseDigitalTenThousand, 0, "〇"}, {F::JapaneseDigitalTenThousand, 12345, "一万二三四五"},
      {F::JapaneseDigitalTenThousand, 10000, "一万〇〇〇〇"},
      {F::JapaneseDigitalTenThousand, 100000001, "一億〇〇〇〇万〇〇〇一"},
      {F::JapaneseDigitalTenThousand, 4294967295u, "四二億九四九六万七二九五"},
      {F::JapaneseDigitalTenThousand, 7, "七"},
  };
  for (const auto& c : cases) check(c);
}

TEST(FormatNumber, CharacterListsAndCycles) {
  using F = NumFormat;
  const Case cases[] = {
      {F::Aiueo, 0, "0"}, {F::Aiueo, 1, "ｱ"}, {F::Aiueo, 46, "ﾝ"}, {F::Aiueo, 47, "47"},
      {F::Iroha, 25, "ヰ"}, {F::Iroha, 47, "ｽ"}, {F::Iroha, 48, "48"},
      {F::AiueoFullWidth, 2, "イ"}, {F::IrohaFullWidth, 47, "ス"},
      {F::Ganada, 14, "하"}, {F::Ganada, 15, "15"}, {F::Chosung, 1, "ㄱ"},
      {F::IdeographTraditional, 0, "0"}, {F::IdeographTraditional, 1, "甲"},
      {F::IdeographTraditional, 10, "癸"}, {F::IdeographTraditional, 11, "11"},
      {F::IdeographZodiac, 12, "亥"}, {F::IdeographZodiac, 13, "13"},
      {F::IdeographZodiacTraditional, 0, "0"}, {F::IdeographZodiacTraditional, 1, "甲子"},
      {F::IdeographZodiacTraditional, 2, "乙丑"}, {F::IdeographZodiacTraditional, 11, "甲戌"},
      {F::IdeographZodiacTraditional, 60, "癸亥"}, {F::IdeographZodiacTraditional, 61, "61"},
      {F::KoreanLegal, 0, "0"}, {F::KoreanLegal, 1, "하나"}, {F::KoreanLegal, 10, "열"},
      {F::KoreanLegal, 11, "열하나"}, {F::KoreanLegal, 99, "아흔아홉"}, {F::KoreanLegal, 100, "100"},
  };
  for (const auto& c : cases) check(c);
}

TEST(FormatNumber, OutOfRangeEnumValueGivesDigits) {
  EXPECT_EQ(format_number(static_cast<NumFormat>(200), 17), "17");
  EXPECT_EQ(num_fmt_name(static_cast<NumFormat>(200)), "decimal");
}

}  // namespace
}  // namespace inkwright::doc
