#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "doc/numbers_in_text.h"

namespace inkwright::doc {
namespace {

using Tag = std::optional<std::string_view>;

TEST(NumbersInText, Parse) {
  struct Case {
    std::string_view text;
    Tag tag;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"1,234.50", std::nullopt, 1234.5},
      {"1 234", std::nullopt, 1234},
      {"1'234'567", std::nullopt, 1234567},
      {"1 234'567", std::nullopt, 1234567},
      {"1\u00A0234\u202F567\u2009890", std::nullopt, 1234567890},
      {"1\u2019234", std::nullopt, 1234},
      {"1,23", std::nullopt, std::nullopt},
      {"01,234", std::nullopt, std::nullopt},  // a grouped number cannot begin with 0
      {"1234,567", std::nullopt, std::nullopt},
      {"0123", std::nullopt, 123},
      {".5", std::nullopt, 0.5},
      {"5.", std::nullopt, 5},
      {".", std::nullopt, std::nullopt},
      {",", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"1.234,50", "de-DE", 1234.5},
      {"1.5", "de-DE", 1.5},
      {"-1.5", "de-DE", -1.5},
      {"1.500", "de-DE", 1500},
      {"1.2.3", "de-DE", std::nullopt},
      {"1,5", "fr", 1.5},
      {"1 234,5", "fr", 1234.5},
      {"1'234.5", "de-CH", 1234.5},
      {"-12 %", std::nullopt, -12},
      {"50%", std::nullopt, 50},
      {"\u22127", std::nullopt, -7},
      {"\u20137", std::nullopt, -7},
      {"+3", std::nullopt, 3},
      {"-", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"- $5", std::nullopt, -5},
      {"\u20AC 12", std::nullopt, 12},
      {"12 \u20AC", std::nullopt, 12},
      {"12 EUR", std::nullopt, 12},
      {"USD 12", std::nullopt, 12},
      {"USD 1,234.5 $", std::nullopt, 1234.5},
      {"12 \u0440.", std::nullopt, 12},
      {"12 z\u0142", std::nullopt, 12},
      {"12 kr.", std::nullopt, 12},
      {"\u00A412", std::nullopt, std::nullopt},  // the general currency sign is not a currency sign here
      {"usd 12", std::nullopt, std::nullopt},
      {"12 euros", std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"NaN", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"1.5.", std::nullopt, std::nullopt},
      {"1.a", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.tag.value_or("-")));
    const auto got = parse_number_text(c.text, c.tag);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

TEST(NumbersInText, LengthLimits) {
  EXPECT_EQ(parse_number_text(std::string(401, '1'), std::nullopt), std::nullopt);
  EXPECT_EQ(parse_number_text("-" + std::string(401, '1'), std::nullopt), std::nullopt);
  // 400 digits pass the length test but overflow.
  EXPECT_EQ(parse_number_text(std::string(400, '9'), std::nullopt), std::nullopt);
  const auto big = parse_number_text("1" + std::string(299, '0'), std::nullopt);
  ASSERT_TRUE(big);
  EXPECT_DOUBLE_EQ(*big, 1e299);
  // A tiny fraction underflows to zero, which is still a number.
  const auto tiny = parse_number_text("." + std::string(398, '0') + "1", std::nullopt);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(*tiny, 0.0);
}

TEST(NumbersInText, DecimalSeparator) {
  struct Case {
    Tag tag;
    char expected;
  };
  const Case cases[] = {
      {"pt-BR", ','},  {"PT_br", ','},      {"  fr  ", ','},   {"de", ','},      {"ru-RU", ','},
      {"es-MX", '.'},  {"es_mx", '.'},      {"es-419", '.'},   {"de-ch-1996", '.'}, {"en-GB", '.'},
      {"ja", '.'},     {std::nullopt, '.'}, {"", '.'},         {"de-chx", ','},  {"es", ','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag.value_or("(none)")));
    EXPECT_EQ(decimal_separator(c.tag), c.expected);
  }
}

TEST(NumbersInText, LanguageCode) {
  EXPECT_EQ(language_code(std::nullopt), "");
  EXPECT_EQ(language_code(" PT-br"), "pt");
  EXPECT_EQ(language_code("sr_Latn_RS"), "sr");
  EXPECT_EQ(language_code("FIL"), "fil");
}

TEST(NumbersInText, StripCurrency) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  const Case cases[] = {
      {" $ 12 ", "12"}, {"12 EUR", "12"}, {"USD 99", "99"}, {"usd 99", "usd 99"},
      {"12 euros", "12 euros"}, {"\u20BD\u20BE", ""}, {"EUR", "EUR"}, {"1 2 ab", "1 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(strip_currency(c.text), c.expected);
  }
}

TEST(NumbersInText, FormatDecimal) {
  struct Case {
    double value;
    Tag tag;
    std::string_view expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {2.0, std::nullopt, "2"},
      {2.5, std::nullopt, "2.50"},
      {2.5, "fr", "2,50"},
      {-2.5, "de", "-2,50"},
      {-0.001, std::nullopt, "0.00"},
      {-0.0, std::nullopt, "0"},
      {nan, std::nullopt, "0"},
      {inf, std::nullopt, "0"},
      {-inf, "fr", "0"},
      {1e19, std::nullopt, "10000000000000000000.00"},
      {-123456789.0, std::nullopt, "-123456789"},
      {1234.567, std::nullopt, "1234.57"},
      {0.125, std::nullopt, "0.13"},  // exactly halfway: away from zero
      {-0.125, std::nullopt, "-0.13"},
      {2.375, "de", "2,38"},
      {0.005, std::nullopt, "0.01"},   // just above halfway in binary
      {2.675, std::nullopt, "2.67"},   // just below halfway in binary
      {1e12 + 0.625, std::nullopt, "1000000000000.63"},
      {1e14 + 0.125, std::nullopt, "100000000000000.13"},
      {-99.995, std::nullopt, "-100.00"},  // just beyond halfway in binary
      {-99.875, std::nullopt, "-99.88"},
      {9.995, std::nullopt, "9.99"},
      {-0.375, std::nullopt, "-0.38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(format_decimal(c.value, c.tag), c.expected);
  }
}

TEST(NumbersInText, FormatThenParseRoundTrips) {
  const double values[] = {0, 1, -1, 2.5, -1234.75, 1e15};
  const char* tags[] = {"en", "de", "fr", "de-CH"};
  for (double v : values) {
    for (const char* tag : tags) {
      SCOPED_TRACE(std::to_string(v) + " " + tag);
      const auto text = format_decimal(v, tag);
      const auto back = parse_number_text(text, tag);
      ASSERT_TRUE(back) << text;
      EXPECT_DOUBLE_EQ(*back, v);
    }
  }
}

}  // namespace
}  // namespace inkwright::doc
