// Region, paper and unit from locale tags and the environment.
#include <gtest/gtest.h>

#include <map>

#include "engine/region.h"

namespace inkwright::engine {
namespace {

TEST(ParseLocaleTag, LanguageAndRegion) {
  struct Case {
    std::string_view text;
    std::string_view language;
    std::string_view region;
  };
  constexpr Case kCases[] = {
      {"de_DE.UTF-8", "de", "DE"}, {"en-us", "en", "US"},        {"en", "en", "US"},
      {"de", "de", ""},            {"es-419", "es", "419"},      {"zh-Hans-CN", "zh", "CN"},
      {"english", "en", "US"},     {"C", "en", "US"},            {"posix", "en", "US"},
      {"", "en", "US"},            {"fr_FR@euro", "fr", "FR"},   {"sr-x-ZZ", "sr", ""},
      {"  pt_BR  ", "pt", "BR"},   {"ast-ES", "ast", "ES"},      {"d1-DE", "en", "US"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const Locale l = parse_locale_tag(c.text);
    EXPECT_EQ(l.language, c.language);
    EXPECT_EQ(l.region, c.region);
    EXPECT_FALSE(l.paper.has_value());
    EXPECT_FALSE(l.units.has_value());
  }
}

TEST(UsableLocaleValue, PassesOverTheNeutralLocales) {
  for (std::string_view v : {"", "  ", "C", "c", "POSIX", "Posix", "C.UTF-8", " C.utf8"})
    EXPECT_FALSE(is_usable_locale_value(v)) << v;
  for (std::string_view v : {"en_US.UTF-8", "de", "Ca", "c.UTF-8"})
    EXPECT_TRUE(is_usable_locale_value(v)) << v;
}

struct EnvCase {
  const char* label;
  std::map<std::string, std::string> env;
  std::string_view language;
  std::string_view region;
  bool letter;
  bool inches;
};

TEST(SystemLocale, EnvironmentTable) {
  const std::vector<EnvCase> kCases = {
      {"region decides all", {{"INKWRIGHT_REGION", "de-DE"}, {"LC_PAPER", "en_US.UTF-8"}}, "de", "DE", false, false},
      {"C region passed over", {{"INKWRIGHT_REGION", "C.UTF-8"}, {"LANG", "en_CA.UTF-8"}}, "en", "CA", true, false},
      {"LC_ALL decides all", {{"LC_ALL", "fr_CA"}, {"LC_MEASUREMENT", "en_US"}}, "fr", "CA", true, false},
      {"paper from LC_PAPER", {{"LANG", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, "en", "US", false, true},
      {"unit from LC_MEASUREMENT", {{"LANG", "fr_FR.UTF-8"}, {"LC_MEASUREMENT", "en_US.UTF-8"}}, "fr", "FR", false, true},
      {"LC_NUMERIC before LANG", {{"LC_NUMERIC", "en_CA"}, {"LANG", "de_DE"}}, "en", "CA", true, false},
      {"en means US", {{"INKWRIGHT_REGION", "en"}}, "en", "US", true, true},
      {"no region", {{"INKWRIGHT_REGION", "de"}}, "de", "", false, false},
      {"LC_PAPER en", {{"LANG", "de_DE"}, {"LC_PAPER", "en"}}, "de", "DE", true, false},
      {"not unicode", {{"INKWRIGHT_REGION", "de\xFF"}, {"LANG", "pt_BR"}}, "pt", "BR", false, false},
      {"message language", {{"LC_MESSAGES", "es_MX.UTF-8"}}, "es", "MX", true, false},
      {"LANGUAGE list", {{"LANGUAGE", "en_PH:en"}}, "en", "PH", true, false},
      {"nothing", {}, "en", "US", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const Locale l = system_locale_from([&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    });
    EXPECT_EQ(l.language, c.language);
    EXPECT_EQ(l.region, c.region);
    EXPECT_EQ(paper_for_locale(l), c.letter ? kLetterPaper : kA4Paper);
    EXPECT_EQ(locale_uses_inches(l), c.inches);
  }
}

TEST(DefaultPaper, LetterRegions) {
  for (std::string_view r : {"US", "CA", "MX", "PH", "PR", "VE", "CL", "BZ"})
    EXPECT_EQ(default_paper_for_region(r), kLetterPaper) << r;
  for (std::string_view r : {"GB", "DE", "", "419", "us"})
    EXPECT_EQ(default_paper_for_region(r), kA4Paper) << r;
}

}  // namespace
}  // namespace inkwright::engine
