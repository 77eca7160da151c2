// Family classification, charset suffixes and the language and style tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fonts/classify.h"

namespace inkwright::fonts {
namespace {

TEST(ClassifyFamily, PicksListByFirstMatchingRule) {
  struct Case {
    std::string_view name;
    std::string_view first;  // first family of the expected list
    std::size_t size;        // its length, to tell lists with equal heads apart
    bool specific;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans", 5, true},
      {"ARIAL", "Liberation Sans", 5, true},
      {" Arial", "Carlito", 7, false},  // nothing trimmed
      {"Arial Unicode MS", "Arial", 6, true},
      {"Times New Roman", "Liberation Serif", 4, true},
      {"Times", "Liberation Serif", 4, true},
      {"Malgun Gothic", "Malgun Gothic", 9, true},
      {"\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95", "Malgun Gothic", 9, true},  // Hangul Malgun Gothic
      {"HY\xEA\xB2\xAC\xEB\xAA\x85\xEC\xA1\xB0", "Batang", 10, true},  // ends in myeongjo
      {"\xEA\xB5\xB4\xEB\xA6\xBC\xEB\xAA\x85\xEC\xA1\xB0", "Batang", 10, true},  // gulim + myeongjo: serif first
      {"Batang", "Batang", 10, true},
      {"Noto Serif Thai", "Angsana New", 7, true},
      {"Noto Sans Thai", "Cordia New", 7, true},
      {"TH Sarabun New", "Cordia New", 7, true},
      {"AngsanaUPC", "Angsana New", 7, true},
      {"FooUPC", "Cordia New", 7, true},
      {"Cordia New", "Cordia New", 7, true},
      {"Hebrew Sans", "Noto Sans Hebrew", 8, true},
      {"Khmer Serif", "Leelawadee UI", 5, true},
      {"Khmer UI", "Leelawadee UI", 5, true},
      {"MoolBoran", "Leelawadee UI", 5, true},
      {"B Nazanin", "Noto Naskh Arabic", 8, true},
      {"Times New Roman (Arabic)", "Noto Naskh Arabic", 8, true},
      {"Arabic Typesetting", "Noto Naskh Arabic", 8, true},
      {"IRANSansX", "Vazirmatn", 8, true},
      {"Palatino Linotype", "Palatino Linotype", 14, true},
      {"Courier New", "Courier New", 6, true},
      {"Wingdings", "Apple Symbols", 6, true},
      {"Cambria", "Caladea", 7, false},
      {"Garamond", "Caladea", 7, false},
      {"Noto Sans Mono", "Courier New", 6, false},
      {"Lucida Sans Typewriter", "Carlito", 7, false},
      {"PT Sans Serif", "Carlito", 7, false},
      {"Noto Serif Display", "Caladea", 7, false},
      {"Bodoni MT", "Carlito", 7, false},
      {"Calibri", "Carlito", 7, false},
      {"", "Carlito", 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const auto got = classify_family(c.name);
    ASSERT_FALSE(got.families.empty());
    EXPECT_EQ(got.families.front(), c.first);
    EXPECT_EQ(got.families.size(), c.size);
    EXPECT_EQ(got.specific, c.specific);
  }
}

TEST(ClassifyFamily, GenericListsEndInCompiledInFaces) {
  // The resolver relies on every generic list ending in a family it carries.
  EXPECT_EQ(classify_family("Unknown Sans").families.back(), "Source Sans 3");
  EXPECT_EQ(classify_family("Cambria").families.back(), "Source Serif 4");
  EXPECT_EQ(classify_family("Some Code").families.back(), "JetBrains Mono");
}

TEST(FamilyTests, ThaiAndKorean) {
  struct Case {
    std::string_view name;
    bool thai;
    bool korean;
  };
  const Case cases[] = {
      {" thai", true, false},
      {" th sarabun", false, false},
      {"TH Sarabun", true, false},
      {"Leelawadee UI", true, false},
      {"  \xEB\xB0\x94\xED\x83\x95\xEC\xB2\xB4 ", false, true},  // BatangChe in Hangul, padded
      {"MALGUN GOTHIC", false, true},
      {"Nanum Myeongjo", false, true},
      {"Arial", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(is_thai_family(c.name), c.thai);
    EXPECT_EQ(is_korean_family(c.name), c.korean);
  }
}

TEST(StripCharsetSuffix, CutsKnownSuffixes) {
  struct Case {
    std::string_view name;
    std::string_view want;
  };
  const Case cases[] = {
      {"Arial CYR", "Arial"},
      {"Times New Roman (Hebrew)", "Times New Roman"},
      {"Courier New Baltic  ", "Courier New"},
      {"Arial  CE", "Arial"},
      {" cyr", " cyr"},
      {"Arial", "Arial"},
      {" Arial ", " Arial "},
      {"Tahoma (Vietnamese)", "Tahoma"},
      {"Francyr", "Francyr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(strip_charset_suffix(c.name), c.want);
  }
}

TEST(UiLanguageMatches, SplitsChinese) {
  struct Case {
    std::string_view ui;
    std::string_view name;
    bool want;
  };
  const Case cases[] = {
      {"ko", "ko-KR", true},   {"zh-TW", "zh-Hant", true}, {"zh-TW", "zh-CN", false},
      {"zh-CN", "zh_SG", true}, {"zh", "zh", false},        {"zh", "zh-Hans", true},
      {"zh-HK", "zh-MO", true}, {"pt-BR", "pt-PT", true},   {"en", "fr", false},
      {"", "", false},          {"EN-gb", "en-US", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ui) + " / " + std::string(c.name));
    EXPECT_EQ(ui_language_matches(c.ui, c.name), c.want);
  }
}

TEST(StyleRegularness, RegularFirstThenWeightThenUpright) {
  struct Case {
    std::string_view style;
    float want;
  };
  const Case cases[] = {{"Regular", -1}, {"REGULAR", -1}, {"Book", -1},       {"Roman", -1},
                        {"Bold", 300},   {"Italic", 1000}, {"Light Italic", 1100}, {"Medium", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.style));
    EXPECT_FLOAT_EQ(style_regularness(c.style), c.want);
  }
}

}  // namespace
}  // namespace inkwright::fonts
