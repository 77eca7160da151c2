// WordArt text warp presets and adjustment rules.
#include <doc/text_warps.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

TEST(TextWarpPresets, NamesAreUniqueAndInOrder) {
  std::set<std::string_view> seen(kTextWarpPresetNames.begin(), kTextWarpPresetNames.end());
  EXPECT_EQ(seen.size(), 41u);
  EXPECT_EQ(kTextWarpPresetNames.front(), "textNoShape");
  EXPECT_EQ(kTextWarpPresetNames[23], "textDoubleWave1");
  EXPECT_EQ(kTextWarpPresetNames.back(), "textCascadeDown");
}

TEST(TextWarpFromPreset, ExactNamesOnly) {
  struct Case {
    std::string_view name;
    bool found;
  };
  const Case cases[] = {
      {"textArchUp", true}, {"textCascadeDown", true}, {"textNoShape", true},
      {"textarchup", false}, {" textArchUp", false}, {"textArchUp ", false}, {"", false},
      {std::string_view("textArchUp\0", 11), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    auto warp = text_warp_from_preset(c.name);
    ASSERT_EQ(warp.has_value(), c.found);
    if (warp) {
      EXPECT_EQ(warp->preset, c.name);
      EXPECT_TRUE(warp->adj.empty());
    }
  }
}

TEST(TextWarpSetAdj, RejectsBadNames) {
  const std::string names[] = {std::string(17, 'a'), "", "adj_1", "adj-1", "adj 1", "\xC3\xA9t\xC3\xA9", "a.b"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    TextWarp warp = *text_warp_from_preset("textWave1");
    text_warp_set_adj(warp, name, 5);
    EXPECT_TRUE(warp.adj.empty());
  }
  TextWarp warp = *text_warp_from_preset("textWave1");
  text_warp_set_adj(warp, std::string(16, 'Z'), 5);
  text_warp_set_adj(warp, "a1", 6);
  EXPECT_EQ(warp.adj.size(), 2u);
}

TEST(TextWarpSetAdj, ClampsValues) {
  struct Case {
    std::int64_t value;
    std::int64_t stored;
  };
  const Case cases[] = {
      {5'000'000'000, 100'000'000}, {-5'000'000'000, -100'000'000}, {100'000'000, 100'000'000},
      {-100'000'001, -100'000'000}, {INT64_MIN, -100'000'000}, {INT64_MAX, 100'000'000}, {0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TextWarp warp = *text_warp_from_preset("textWave1");
    text_warp_set_adj(warp, "adj", c.value);
    EXPECT_EQ(text_warp_adj(warp, "adj"), c.stored);
  }
}

TEST(TextWarpSetAdj, ReplacesInPlaceAndCapsAtEight) {
  TextWarp warp = *text_warp_from_preset("textArchUp");
  text_warp_set_adj(warp, "adj", 1);
  text_warp_set_adj(warp, "b", 2);
  text_warp_set_adj(warp, "adj", 3);
  ASSERT_EQ(warp.adj.size(), 2u);
  EXPECT_EQ(warp.adj[0], (std::pair<std::string, std::int64_t>{"adj", 3}));

  for (int i = 0; i < 6; ++i) text_warp_set_adj(warp, "n" + std::to_string(i), i);
  ASSERT_EQ(warp.adj.size(), 8u);
  text_warp_set_adj(warp, "ninth", 9);
  EXPECT_EQ(warp.adj.size(), 8u);
  EXPECT_FALSE(text_warp_adj(warp, "ninth"));
  text_warp_set_adj(warp, "n5", 55);
  EXPECT_EQ(text_warp_adj(warp, "n5"), 55);
  EXPECT_EQ(warp.adj[7].first, "n5");
}

TEST(TextWarpAdj, LooksUpExactName) {
  TextWarp warp = *text_warp_from_preset("textArchUp");
  text_warp_set_adj(warp, "adj", 10800000);
  EXPECT_EQ(text_warp_adj(warp, "adj"), 10800000);
  EXPECT_FALSE(text_warp_adj(warp, "Adj"));
  EXPECT_FALSE(text_warp_adj(warp, "adj2"));
  EXPECT_FALSE(text_warp_adj(warp, ""));
}

TEST(TextWarpSanitized, RebuildsThroughSetAdj) {
  TextWarp candidate;
  candidate.preset = "textWave1";
  candidate.adj = {{"adj1", 2'000'000'000}, {"adj-2", 1}, {"adj1", 7}};
  auto out = text_warp_sanitized(candidate);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->preset, "textWave1");
  ASSERT_EQ(out->adj.size(), 1u);
  EXPECT_EQ(out->adj[0], (std::pair<std::string, std::int64_t>{"adj1", 7}));

  // Nine distinct names: the ninth is dropped, a repeat of an earlier one is not.
  TextWarp many;
  many.preset = "textPlain";
  for (int i = 0; i < 9; ++i) many.adj.emplace_back("a" + std::to_string(i), i);
  many.adj.emplace_back("a0", 100);
  out = text_warp_sanitized(many);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->adj.size(), 8u);
  EXPECT_EQ(out->adj[0].second, 100);
  EXPECT_FALSE(text_warp_adj(*out, "a8"));

  candidate.preset = "textWave3";
  EXPECT_FALSE(text_warp_sanitized(candidate));
  candidate.preset = "";
  EXPECT_FALSE(text_warp_sanitized(candidate));
}

}  // namespace
}  // namespace inkwright::doc
