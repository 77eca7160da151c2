// Name keys, lower-case forms and the name, path and stop orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fonts/name_key.h"

namespace inkwright::fonts {
namespace {

TEST(NameKey, KeepsAlphanumericsLowerCased) {
  struct Case {
    std::string_view name;
    std::string_view key;
  };
  const Case cases[] = {
      {"ExtraLight", "extralight"},
      {"Extra Light", "extralight"},
      {"extra-light", "extralight"},
      {"Semi-Bold", "semibold"},
      {"Bold Italic", "bolditalic"},
      {"", ""},
      {"-_. ()", ""},
      {"W3 (2)", "w32"},
      {"\xEF\xBC\xA2\xEF\xBD\x8F\xEF\xBD\x8C\xEF\xBD\x84", "\xEF\xBD\x82\xEF\xBD\x8F\xEF\xBD\x8C\xEF\xBD\x84"},  // fullwidth Bold
      {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},  // U+0130 expands to i + U+0307
      {"Bold\xFF", "bold"},                      // ill-formed bytes are dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(name_key(c.name), c.key);
  }
}

TEST(NameOrder, ComparesFullLowerCaseBytes) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool less;
  };
  const Case cases[] = {
      {"apple", "Zapf", true},
      {"Zapf", "apple", false},
      {"Noto Sans", "Noto Sans CJK", true},
      {"Arial", "ARIAL", false},
      {"ARIAL", "Arial", false},
      {"Ecole", "\xC3\x89" "cole", true},  // 0x65 before 0xC3
      {"\xCE\xA3", "\xCF\x83", false},      // capital sigma alone lower-cases to sigma
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " < " + std::string(c.b));
    EXPECT_EQ(name_less_ignoring_case(c.a, c.b), c.less);
  }
}

TEST(NameOrder, SortUniqueKeepsFirstOfAsciiCaseRepeats) {
  std::vector<std::string> names = {"Zapf", "arial", "Arial", "\xC3\x84pple", "\xC3\xA4pple", "ARIAL", "Noto"};
  sort_unique_names(names);
  // Non-ASCII letters differing in case both stay: only ASCII case is folded.
  const std::vector<std::string> want = {"arial", "Noto", "Zapf", "\xC3\x84pple", "\xC3\xA4pple"};
  EXPECT_EQ(names, want);
}

TEST(PathOrder, ComparesComponents) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool less;
    bool greater;
  };
  const Case cases[] = {
      {"C:\\Fonts\\a.ttf", "c:\\Fonts\\a.ttf", false, false},
      {"C:\\Fonts\\B.ttf", "C:\\Fonts\\a.ttf", true, false},
      {"C:/Fonts//a.ttf", "C:\\Fonts\\a.ttf", false, false},
      {"C:\\Fonts", "C:\\Fonts\\a.ttf", true, false},
      {"/usr/share/fonts/Fonts", "/usr/share/fonts/fonts", true, false},
      {"/a/./b", "/a/b", false, false},
      {"./a", "a", true, false},  // a leading "." of a relative path stays
      {"../a", "a", true, false},
      {"/a", "a", true, false},  // the root ranks before names
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
    EXPECT_EQ(path_less(c.a, c.b), c.less);
    EXPECT_EQ(path_less(c.b, c.a), c.greater);
  }
}

TEST(StopOffsetOrder, IsTotalOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> stops = {0.5F, nan, -0.0F, 0.0F, 1.0F, -inf, -nan};
  std::stable_sort(stops.begin(), stops.end(), stop_offset_less);
  EXPECT_TRUE(std::isnan(stops[0]) && std::signbit(stops[0]));
  EXPECT_EQ(stops[1], -inf);
  EXPECT_TRUE(stops[2] == 0.0F && std::signbit(stops[2]));
  EXPECT_TRUE(stops[3] == 0.0F && !std::signbit(stops[3]));
  EXPECT_EQ(stops[4], 0.5F);
  EXPECT_EQ(stops[5], 1.0F);
  EXPECT_TRUE(std::isnan(stops[6]) && !std::signbit(stops[6]));
}

TEST(TakeChars, CountsCharactersNotBytes) {
  std::string name;
  for (int i = 0; i < 200; ++i) name += (i % 2 == 0) ? "a" : "\xED\x95\x9C";  // alternating 1- and 3-byte
  const auto cut = take_chars(name, 128);
  EXPECT_EQ(cut.size(), 64U * 1 + 64U * 3);
  EXPECT_EQ(take_chars("abc", 128), "abc");
  EXPECT_EQ(take_chars("", 3), "");
}

TEST(DisplayNames, LaterPairWinsAndUnknownNamesStay) {
  const auto map = display_name_map({{"Malgun Gothic", "A"}, {"MALGUN GOTHIC", "B"}, {"Meiryo", "C"}});
  const auto shown = apply_display_names({"malgun gothic", "Arial", "Meiryo"}, map);
  EXPECT_EQ(shown, (std::vector<std::string>{"B", "Arial", "C"}));
  EXPECT_EQ(apply_display_names({"x", "y"}, {}), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace inkwright::fonts
