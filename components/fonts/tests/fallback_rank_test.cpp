// The fallback order of candidate faces: script chains, shaping support,
// the default family, style and weight, stable for equal keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/fallback_rank.h"

namespace inkwright::fonts {
namespace {

// A face with only the fields the order reads. `shaping` gives it the data of
// a compiled-in face, which has a GSUB table; otherwise it has no data.
FaceHandle make(std::string family, bool shaping = false, bool italic = false, float weight = 400) {
  auto f = std::make_shared<FontFace>();
  f->family = std::move(family);
  f->italic = italic;
  f->weight = weight;
  if (shaping) f->data = FontData::from_static(compiled_in_faces().front().data);
  return f;
}

std::vector<std::string> families(const std::vector<FaceHandle>& faces) {
  std::vector<std::string> out;
  for (const auto& f : faces) out.push_back(f->family + (f->italic ? " italic" : "") + " " +
                                            std::to_string(static_cast<int>(f->weight)));
  return out;
}

TEST(CharFallbackRank, RightToLeftChain) {
  const auto rank = [](char32_t c, std::string family) {
    return char_fallback_rank(c, false, *make(std::move(family))).chain_rank;
  };
  EXPECT_EQ(rank(0x0628, "Vazirmatn"), 0U);
  EXPECT_EQ(rank(0x0628, "Noto Naskh Arabic"), 1U);
  EXPECT_EQ(rank(0x0628, "Noto Sans Arabic"), 2U);
  EXPECT_EQ(rank(0x0628, "NOTO SANS ARABIC UI"), 3U);
  EXPECT_EQ(rank(0x0628, "Noto Sans Arabic UI Bold"), 14U);
  EXPECT_EQ(rank(0x05D0, "Noto Sans Hebrew"), 7U);
  EXPECT_EQ(rank(0x05D0, "Some Font"), 14U);
  EXPECT_EQ(rank(0x1F600, "Segoe UI Emoji"), 0U);
  EXPECT_EQ(rank(0x1F600, "Apple Color Emoji"), 1U);
  EXPECT_EQ(rank(0x1F600, "Noto Color Emoji"), 2U);
  EXPECT_EQ(rank(0x1F600, "Arial"), 4U);
  EXPECT_EQ(rank(0x2764, "Arial"), 0U);  // not in the emoji set
  EXPECT_EQ(rank(0xAC00, "Malgun Gothic"), 0U);
  EXPECT_EQ(rank(0xAC00, "Pretendard"), 6U);
  EXPECT_EQ(rank(0xAC00, "Arial"), 8U);
}

TEST(CharFallbackRank, ArabicPrefersShapingThenArabicNames) {
  std::vector<FaceHandle> faces = {make("Plain"), make("Plain Arabic"), make("Shaper", true),
                                   make("Shaper Arabic", true)};
  sort_for_char(faces, 0x0628);
  EXPECT_EQ(families(faces), (std::vector<std::string>{"Shaper Arabic 400", "Shaper 400", "Plain Arabic 400",
                                                        "Plain 400"}));
}

TEST(CharFallbackRank, LatinOrdersByDefaultFamilyStyleAndWeight) {
  std::vector<FaceHandle> faces = {make("B", false, false, 500), make("A", false, true, 400),
                                   make("C", false, false, 300), make("Source Sans 3", false, true, 400),
                                   make("D", false, false, 400), make("SOURCE SANS 3", false, false, 700)};
  sort_for_char(faces, U'a');
  EXPECT_EQ(families(faces),
            (std::vector<std::string>{"SOURCE SANS 3 700", "Source Sans 3 italic 400", "D 400", "B 500", "C 300",
                                      "A italic 400"}));
}

TEST(CharFallbackRank, WeightDistanceSaturates) {
  const auto distance = [](float w) { return char_fallback_rank(U'a', false, *make("X", false, false, w)).weight_distance; };
  EXPECT_EQ(distance(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(distance(1e12F), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(distance(-std::numeric_limits<float>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(distance(450.9F), 50);
  EXPECT_EQ(distance(349.5F), 50);
}

TEST(RunFallbackRank, SummaryAndChains) {
  struct Case {
    std::u32string run;
    RunScriptSummary summary;
  };
  const Case cases[] = {
      {U"ab", {false, std::nullopt, std::nullopt}},
      {U"\uAC00\uAC01", {false, 0xAC00, std::nullopt}},
      {U"\u05D0\uAC00", {true, 0xAC00, std::nullopt}},
      {U"a\u0E01", {false, std::nullopt, 0x0E01}},
      {U"a\u200F", {true, std::nullopt, std::nullopt}},
      {U"\U0001F600a", {false, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(summarize_run(std::vector<char32_t>(c.run.begin(), c.run.end())), c.summary);
  }
  const auto malgun = make("Malgun Gothic");
  const auto hebrew = make("Noto Sans Hebrew");
  // Hangul alone ranks by the Korean list; with a Hebrew letter only the
  // right-to-left chain counts.
  EXPECT_EQ(run_fallback_rank(cases[1].summary, *malgun).chain_rank, 0U);
  EXPECT_EQ(run_fallback_rank(cases[2].summary, *malgun).chain_rank, 14U);
  EXPECT_EQ(run_fallback_rank(cases[2].summary, *hebrew).chain_rank, 7U);
  EXPECT_EQ(run_fallback_rank(cases[4].summary, *hebrew).chain_rank, 7U);
  EXPECT_EQ(run_fallback_rank(cases[5].summary, *make("Segoe UI Emoji")).chain_rank, 0U);
  EXPECT_EQ(run_fallback_rank(cases[5].summary, *make("Arial")).chain_rank, 0U);
}

TEST(RunFallbackRank, ThaiRunPutsFacesWithoutShapingLast) {
  std::vector<FaceHandle> faces = {make("Leelawadee UI"), make("Tahoma", true), make("Noto Sans Thai"),
                                   make("Other", true)};
  sort_for_run(faces, summarize_run(std::vector<char32_t>{U'a', 0x0E01}));
  EXPECT_EQ(families(faces), (std::vector<std::string>{"Tahoma 400", "Other 400", "Leelawadee UI 400",
                                                        "Noto Sans Thai 400"}));
}

TEST(RunFallbackRank, EqualKeysKeepInputOrder) {
  std::vector<FaceHandle> faces = {make("Z"), make("A"), make("M")};
  sort_for_run(faces, summarize_run(std::vector<char32_t>{U'x'}));
  EXPECT_EQ(families(faces), (std::vector<std::string>{"Z 400", "A 400", "M 400"}));
  sort_for_char(faces, U'x');
  EXPECT_EQ(families(faces), (std::vector<std::string>{"Z 400", "A 400", "M 400"}));
}

}  // namespace
}  // namespace inkwright::fonts
