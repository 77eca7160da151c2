#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/list_presets.h"
#include "doc/numbering_ops.h"

namespace inkwright::doc {
namespace {

Level level_with(std::string text, NumFormat format, std::uint32_t start = 1) {
  Level level;
  level.text = std::move(text);
  level.format = format;
  level.start = start;
  return level;
}

Num num_of(std::uint32_t id, std::uint32_t abstract_id) {
  Num num;
  num.id = id;
  num.abstractId = abstract_id;
  return num;
}

AbstractNum abstract_of(std::uint32_t id, std::size_t level_count) {
  AbstractNum abs;
  abs.id = id;
  for (std::size_t i = 0; i < level_count; ++i)
    abs.levels.push_back(level_with("%" + std::to_string(i + 1) + ".", NumFormat::Decimal, 10 + static_cast<std::uint32_t>(i)));
  return abs;
}

TEST(Numbering, EffectiveLevelAndLabelLookup) {
  Numbering numbering;
  numbering.abstracts.push_back(abstract_of(5, 9));
  numbering.nums.push_back(num_of(1, 5));
  numbering.nums.push_back(num_of(2, 99));  // its abstract list is missing
  numbering.nums[1].levelOverrides.emplace_back(2, level_with("x", NumFormat::UpperRoman));
  numbering.nums.push_back(num_of(3, 5));
  numbering.nums[2].levelOverrides.emplace_back(9, level_with("nine", NumFormat::LowerLetter));
  numbering.nums[2].levelOverrides.emplace_back(9, level_with("second", NumFormat::LowerLetter));
  numbering.nums.push_back(num_of(1, 77));  // duplicate id: only the first counts

  struct Case {
    const char* name;
    std::uint32_t num;
    std::uint32_t index;
    std::optional<std::string> effective;  // the level's text
    std::optional<std::string> label;
  };
  const Case cases[] = {
      {"abstract level", 1, 3, "%4.", "%4."},
      {"index 9 without override", 1, 9, std::nullopt, "%9."},
      {"missing abstract but override", 2, 2, "x", std::nullopt},
      {"missing abstract, no override", 2, 1, std::nullopt, std::nullopt},
      {"override of level 9, first one wins", 3, 9, "nine", "%9."},
      {"label lookup clamps 12 to 8", 3, 12, std::nullopt, "%9."},
      {"missing num", 4, 0, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Level* eff = effective_level(numbering, c.num, c.index);
    ASSERT_EQ(eff != nullptr, c.effective.has_value());
    if (eff) {
      EXPECT_EQ(eff->text, *c.effective);
    }
    const Level* lab = label_level(numbering, c.num, c.index);
    ASSERT_EQ(lab != nullptr, c.label.has_value());
    if (lab) {
      EXPECT_EQ(lab->text, *c.label);
    }
  }
  EXPECT_TRUE(list_level_has_label(numbering, 1, 0));
  EXPECT_FALSE(list_level_has_label(numbering, 2, 2));
  numbering.abstracts[0].levels[4].format = NumFormat::None;
  EXPECT_FALSE(list_level_has_label(numbering, 1, 4));
}

TEST(Numbering, AddList) {
  Numbering numbering;
  auto first = add_list(numbering, std::string("Mine"), {level_default()});
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, 1u);
  ASSERT_EQ(numbering.abstracts.size(), 1u);
  EXPECT_EQ(numbering.abstracts[0].id, 0u);
  EXPECT_EQ(numbering.abstracts[0].name, "Mine");
  EXPECT_FALSE(numbering.abstracts[0].nsid);
  ASSERT_EQ(numbering.nums.size(), 1u);
  EXPECT_EQ(numbering.nums[0].abstractId, 0u);
  EXPECT_TRUE(numbering.nums[0].startOverrides.empty());

  auto second = add_list_from_preset(numbering, ListPreset{ListPresetKind::Numbered, 0});
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 2u);
  EXPECT_EQ(numbering.abstracts[1].id, 1u);
  EXPECT_EQ(numbering.abstracts[1].levels.size(), 9u);
  EXPECT_FALSE(numbering.abstracts[1].name);
}

TEST(Numbering, AddListUsesGapWhenTopIdIsTaken) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  Numbering numbering;
  numbering.abstracts.push_back(abstract_of(kMax, 1));
  numbering.abstracts.push_back(abstract_of(0, 1));
  numbering.nums.push_back(num_of(kMax, 0));
  numbering.nums.push_back(num_of(1, 0));
  numbering.nums.push_back(num_of(2, 0));
  auto id = add_list(numbering, std::nullopt, {});
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 3u);
  EXPECT_EQ(numbering.abstracts.back().id, 1u);
  EXPECT_EQ(numbering.nums.back().abstractId, 1u);
}

TEST(Numbering, FindListForPreset) {
  Numbering numbering;
  const ListPreset numbered{ListPresetKind::Numbered, 0};
  const ListPreset bullet{ListPresetKind::Bullet, 0};
  EXPECT_EQ(find_list_for_preset(numbering, numbered), std::nullopt);

  // A list whose level 0 only looks like the preset through an override is not found.
  numbering.abstracts.push_back(abstract_of(0, 0));
  numbering.nums.push_back(num_of(1, 0));  // abstract without levels: skipped
  AbstractNum roman = abstract_of(1, 1);
  roman.levels[0] = level_with("%1.", NumFormat::UpperRoman);
  numbering.abstracts.push_back(roman);
  numbering.nums.push_back(num_of(2, 1));
  numbering.nums[1].levelOverrides.emplace_back(0, list_preset_levels(bullet, 0, 1)[0]);
  numbering.nums.push_back(num_of(3, 42));  // missing abstract: skipped
  EXPECT_EQ(find_list_for_preset(numbering, bullet), std::nullopt);

  auto id = add_list_from_preset(numbering, bullet);
  ASSERT_TRUE(id);
  EXPECT_EQ(find_list_for_preset(numbering, bullet), *id);
  EXPECT_EQ(find_list_for_preset(numbering, ListPreset{ListPresetKind::CustomBullet, 0x2022}), *id);
  EXPECT_EQ(find_list_for_preset(numbering, ListPreset{ListPresetKind::CustomBullet, U'-'}), std::nullopt);
  EXPECT_EQ(find_list_for_preset(numbering, numbered), std::nullopt);
}

TEST(Numbering, RestartList) {
  Numbering numbering;
  numbering.abstracts.push_back(abstract_of(7, 9));
  numbering.nums.push_back(num_of(4, 7));
  numbering.nums[0].levelOverrides.emplace_back(1, level_with("over", NumFormat::LowerLetter, 5));
  numbering.nums[0].startOverrides.emplace_back(0, 99);

  auto id = restart_list(numbering, 4);
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 5u);
  ASSERT_EQ(numbering.nums.size(), 2u);
  const Num& made = numbering.nums[1];
  EXPECT_EQ(made.abstractId, 7u);
  ASSERT_EQ(made.startOverrides.size(), 9u);
  EXPECT_EQ(made.startOverrides[0], (std::pair<std::uint8_t, std::uint32_t>{0, 10}));
  EXPECT_EQ(made.startOverrides[1], (std::pair<std::uint8_t, std::uint32_t>{1, 5}));  // the override's start
  EXPECT_EQ(made.startOverrides[8], (std::pair<std::uint8_t, std::uint32_t>{8, 18}));
  EXPECT_EQ(made.levelOverrides, numbering.nums[0].levelOverrides);

  EXPECT_EQ(restart_list(numbering, 123), std::nullopt);

  // A list whose abstract list is missing restarts with no start overrides.
  numbering.nums.push_back(num_of(9, 1000));
  auto orphan = restart_list(numbering, 9);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(*orphan, 10u);
  EXPECT_TRUE(numbering.nums.back().startOverrides.empty());

  // With the top id taken the new id fills the first gap.
  Numbering full;
  full.abstracts.push_back(abstract_of(0, 1));
  full.nums.push_back(num_of(std::numeric_limits<std::uint32_t>::max(), 0));
  for (std::uint32_t k = 1; k <= 3; ++k) full.nums.push_back(num_of(k, 0));
  auto next = restart_list(full, 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, 4u);
}

TEST(Numbering, StartOverridesOfNum) {
  Numbering numbering;
  numbering.abstracts.push_back(abstract_of(0, 3));
  numbering.nums.push_back(num_of(1, 0));
  numbering.nums[0].levelOverrides.emplace_back(4, level_with("x", NumFormat::Decimal, 40));
  const auto got = start_overrides_of_num(numbering, 1, 6);
  const std::vector<std::pair<std::uint8_t, std::uint32_t>> expected = {{0, 10}, {1, 11}, {2, 12}, {4, 40}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(start_overrides_of_num(numbering, 2, 6).empty());
}

TEST(ListPresets, FromName) {
  struct Case {
    std::string_view name;
    std::optional<ListPreset> expected;
  };
  const Case cases[] = {
      {"bullet", ListPreset{ListPresetKind::Bullet, 0}},
      {"\u2022", ListPreset{ListPresetKind::CustomBullet, 0x2022}},
      {"-", ListPreset{ListPresetKind::CustomBullet, U'-'}},
      {"Bullet", std::nullopt},
      {"xy", std::nullopt},
      {"", std::nullopt},
      {"number", ListPreset{ListPresetKind::Numbered, 0}},
      {"numbered", ListPreset{ListPresetKind::Numbered, 0}},
      {"multilevel", ListPreset{ListPresetKind::Legal, 0}},
      {"decimalEnclosedCircle", ListPreset{ListPresetKind::Circled, 0}},
      {"koreanOfficial", ListPreset{ListPresetKind::KoreanOfficial, 0}},
      {"\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list_preset_from_name(c.name), c.expected);
  }
}

TEST(ListPresets, Levels) {
  struct Case {
    const char* name;
    ListPreset preset;
    std::size_t index;
    std::string_view text;
    NumFormat format;
    float indent;
    float hanging;
  };
  using K = ListPresetKind;
  using F = NumFormat;
  const Case cases[] = {
      {"bullet 0", {K::Bullet, 0}, 0, "\u2022", F::Bullet, 36, 18},
      {"bullet 4", {K::Bullet, 0}, 4, "\u25CB", F::Bullet, 180, 18},
      {"custom bullet 0", {K::CustomBullet, 0x2713}, 0, "\u2713", F::Bullet, 36, 18},
      {"custom bullet 2", {K::CustomBullet, 0x2713}, 2, "\u25AA", F::Bullet, 108, 18},
      {"numbered 5", {K::Numbered, 0}, 5, "%6.", F::LowerRoman, 216, 18},
      {"numbered paren 1", {K::NumberedParen, 0}, 1, "%2)", F::LowerLetter, 72, 18},
      {"outline 0", {K::Outline, 0}, 0, "%1.", F::UpperRoman, 36, 18},
      {"outline 4", {K::Outline, 0}, 4, "%5.", F::LowerRoman, 180, 18},
      {"outline 8", {K::Outline, 0}, 8, "%9.", F::Decimal, 324, 18},
      {"upper letter 1", {K::UpperLetter, 0}, 1, "%2.", F::LowerLetter, 72, 18},
      {"lower letter 2", {K::LowerLetter, 0}, 2, "%3)", F::Decimal, 108, 18},
      {"lower letter dot 0", {K::LowerLetterDot, 0}, 0, "%1.", F::LowerLetter, 36, 18},
      {"lower roman 1", {K::LowerRoman, 0}, 1, "%2.", F::LowerLetter, 72, 18},
      {"legal 0", {K::Legal, 0}, 0, "%1.", F::Decimal, 18, 18},
      {"legal 8", {K::Legal, 0}, 8, "%1.%2.%3.%4.%5.%6.%7.%8.%9.", F::Decimal, 218, 74},
      {"ganada 0", {K::Ganada, 0}, 0, "%1.", F::Ganada, 36, 18},
      {"ganada 1", {K::Ganada, 0}, 1, "%2)", F::Decimal, 72, 18},
      {"ganada paren 0", {K::GanadaParen, 0}, 0, "(%1)", F::Ganada, 36, 18},
      {"ganada paren 1", {K::GanadaParen, 0}, 1, "%2", F::DecimalEnclosedCircle, 72, 18},
      {"chosung 2", {K::Chosung, 0}, 2, "%3.", F::Ganada, 108, 18},
      {"circled 1", {K::Circled, 0}, 1, "%2.", F::Chosung, 72, 18},
      {"korean counting 0", {K::KoreanCounting, 0}, 0, "%1.", F::KoreanCounting, 36, 18},
      {"korean counting 1", {K::KoreanCounting, 0}, 1, "%2.", F::Ganada, 72, 18},
      {"korean official 4", {K::KoreanOfficial, 0}, 4, "(%5)", F::Decimal, 104, 20},
      {"korean official 6", {K::KoreanOfficial, 0}, 6, "%7", F::DecimalEnclosedCircle, 144, 20},
      {"korean official 8", {K::KoreanOfficial, 0}, 8, "%9.", F::Decimal, 184, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto levels = list_preset_levels(c.preset, 0, 9);
    ASSERT_EQ(levels.size(), 9u);
    const Level& level = levels[c.index];
    EXPECT_EQ(level.text, c.text);
    EXPECT_EQ(level.format, c.format);
    EXPECT_EQ(level.indent, c.indent);
    EXPECT_EQ(level.hanging, c.hanging);
    EXPECT_EQ(level.start, 1u);
    EXPECT_TRUE(level.restart);
    EXPECT_FALSE(level.legal);
  }
}

TEST(ListPresets, BulletFonts) {
  struct Case {
    char32_t bullet;
    std::optional<std::string> font;
  };
  const Case cases[] = {
      {0x2022, "Arial"}, {0x25CB, "Arial"}, {0x25AA, "Arial"},          {U'-', std::nullopt},
      {U'*', std::nullopt}, {0x2013, std::nullopt}, {0x2713, "Segoe UI Symbol"}, {0x27A2, "Segoe UI Symbol"},
      {0xB7, "Segoe UI Symbol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.bullet));
    const Level level = bullet_level(0, c.bullet);
    EXPECT_EQ(level.chr.font, c.font);
    CharProps only_font;
    only_font.font = c.font;
    EXPECT_EQ(level.chr, only_font);
  }
}

}  // namespace
}  // namespace inkwright::doc
