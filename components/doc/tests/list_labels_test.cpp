#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "doc/list_labels.h"
#include "doc/list_presets.h"
#include "doc/numbering_ops.h"

namespace inkwright::doc {
namespace {

/// One numbered paragraph: list id and level; the expected label ("" = none).
struct Para {
  std::uint32_t num;
  std::uint8_t level;
  std::string label;
};

void expect_labels(const Numbering& numbering, const std::vector<Para>& paras) {
  ListCounters counters;
  for (std::size_t i = 0; i < paras.size(); ++i) {
    SCOPED_TRACE("paragraph " + std::to_string(i));
    const auto got = list_label_text(counters, numbering, paras[i].num, paras[i].level);
    if (paras[i].label.empty()) {
      EXPECT_FALSE(got);
    } else {
      ASSERT_TRUE(got);
      EXPECT_EQ(got->text, paras[i].label);
    }
  }
}

Numbering with_preset(ListPresetKind kind) {
  Numbering numbering;
  EXPECT_EQ(add_list_from_preset(numbering, ListPreset{kind, 0}), 1u);
  return numbering;
}

TEST(ListLabels, PresetSequences) {
  struct Case {
    const char* name;
    ListPresetKind kind;
    std::vector<Para> paras;
  };
  using K = ListPresetKind;
  const Case cases[] = {
      {"numbered: level 1 between does not disturb level 0", K::Numbered,
       {{1, 0, "1."}, {1, 0, "2."}, {1, 1, "a."}, {1, 0, "3."}, {1, 1, "a."}, {1, 1, "b."}, {1, 2, "i."},
        {1, 2, "ii."}, {1, 1, "c."}, {1, 2, "i."}}},
      {"numbered paren", K::NumberedParen, {{1, 0, "1)"}, {1, 1, "a)"}, {1, 1, "b)"}, {1, 2, "i)"}, {1, 3, "1)"}}},
      {"outline", K::Outline,
       {{1, 0, "I."}, {1, 1, "A."}, {1, 2, "1."}, {1, 3, "a."}, {1, 4, "i."}, {1, 4, "ii."}, {1, 0, "II."},
        {1, 1, "A."}}},
      {"legal", K::Legal,
       {{1, 0, "1."}, {1, 1, "1.1."}, {1, 1, "1.2."}, {1, 2, "1.2.1."}, {1, 0, "2."}, {1, 2, "2.1.1."}}},
      {"upper letter", K::UpperLetter, {{1, 0, "A."}, {1, 0, "B."}, {1, 1, "a."}, {1, 2, "i."}}},
      {"lower roman", K::LowerRoman, {{1, 0, "i."}, {1, 0, "ii."}, {1, 0, "iii."}, {1, 0, "iv."}, {1, 1, "a."}}},
      {"ganada", K::Ganada, {{1, 0, "\uAC00."}, {1, 0, "\uB098."}, {1, 1, "1)"}, {1, 2, "\uAC00)"}}},
      {"circled", K::Circled, {{1, 0, "\u2460"}, {1, 0, "\u2461"}, {1, 1, "\u3131."}}},
      {"bullets advance and restart deeper levels", K::Bullet,
       {{1, 0, "\u2022"}, {1, 1, "\u25CB"}, {1, 0, "\u2022"}, {1, 2, "\u25AA"}}},
      {"a level index of 12 is level 8", K::Legal, {{1, 12, "1.1.1.1.1.1.1.1.1."}, {1, 8, "1.1.1.1.1.1.1.1.2."}}},
      {"unknown list", K::Numbered, {{2, 0, ""}, {0, 0, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_labels(with_preset(c.kind), c.paras);
  }
}

TEST(ListLabels, EachPlaceholderUsesItsOwnLevelFormat) {
  struct Case {
    const char* name;
    std::array<NumFormat, 3> formats;
    std::vector<Para> paras;  // level text of level 2 is "%1.%2.%3"
  };
  using F = NumFormat;
  const Case cases[] = {
      {"roman, cyrillic, roman", {F::UpperRoman, F::RussianLower, F::LowerRoman},
       {{1, 0, "I."}, {1, 0, "II."}, {1, 2, "II.\u0430.i"}, {1, 2, "II.\u0430.ii"},
        {1, 1, "\u0430."},  // level 1 was shown but never counted: it starts at its start value
        {1, 2, "II.\u0430.i"}, {1, 1, "\u0431."}}},
      {"full width, ideograph, letters", {F::DecimalFullWidth, F::IdeographTraditional, F::UpperLetter},
       {{1, 0, "\uFF11."}, {1, 1, "\u7532."}, {1, 1, "\u4E59."}, {1, 2, "\uFF11.\u4E59.A"}, {1, 2, "\uFF11.\u4E59.B"}}},
      {"decimal zero, hex, lower letter past z", {F::DecimalZero, F::Hex, F::LowerLetter},
       {{1, 0, "01."}, {1, 2, "01.1.a"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Numbering numbering = with_preset(ListPresetKind::Numbered);
    auto& levels = numbering.abstracts[0].levels;
    for (std::size_t i = 0; i < 3; ++i) levels[i].format = c.formats[i];
    levels[2].text = "%1.%2.%3";
    expect_labels(numbering, c.paras);
  }
}

TEST(ListLabels, RestartSettings) {
  Numbering numbering = with_preset(ListPresetKind::Legal);
  auto& levels = numbering.abstracts[0].levels;
  levels[1].restart = false;           // level 1 keeps counting across level 0
  levels[2].restartAfter = 1;          // level 2 restarts only after level index 0
  levels[3].text = "%4)";
  levels[3].restartAfter = 2;          // level 3 restarts after level index 0 or 1
  expect_labels(numbering, {
                               {1, 0, "1."},
                               {1, 1, "1.1."},
                               {1, 2, "1.1.1."},
                               {1, 3, "1)"},
                               {1, 1, "1.2."},      // level 2 not restarted by level 1
                               {1, 2, "1.2.2."},
                               {1, 3, "1)"},        // level 3 restarted by level 1
                               {1, 0, "2."},
                               {1, 1, "2.3."},      // level 1 never restarts
                               {1, 2, "2.3.1."},    // restarted by level 0
                           });
}

TEST(ListLabels, SharedAbstractListAndRestart) {
  Numbering numbering = with_preset(ListPresetKind::Numbered);
  numbering.nums.push_back(numbering.nums[0]);
  numbering.nums.back().id = 2;  // a second instance of the same abstract list
  std::vector<Para> paras = {{1, 0, "1."}, {2, 0, "2."}, {1, 0, "3."}};
  ListCounters counters;
  for (const auto& p : paras) {
    const auto got = list_label_text(counters, numbering, p.num, p.level);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, p.label);
  }
  // A restarted list starts again the first time each level is met, then goes on.
  const auto restarted = restart_list(numbering, 1);
  ASSERT_TRUE(restarted);
  const std::vector<Para> more = {{*restarted, 0, "1."}, {*restarted, 1, "a."}, {*restarted, 0, "2."},
                                  {1, 0, "3."},          {*restarted, 0, "4."}, {*restarted, 1, "a."}};
  for (const auto& p : more) {
    SCOPED_TRACE(p.label);
    const auto got = list_label_text(counters, numbering, p.num, p.level);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, p.label);
  }
  const auto counts = list_counters_for_num(counters, numbering, 2);
  ASSERT_TRUE(counts);
  EXPECT_EQ((*counts)[0], 4u);
  EXPECT_EQ((*counts)[1], 1u);
}

TEST(ListLabels, StartOverrideAndUncountedLevels) {
  Numbering numbering = with_preset(ListPresetKind::Legal);
  numbering.abstracts[0].levels[0].start = 3;
  numbering.nums[0].startOverrides.emplace_back(2, 7);
  numbering.nums[0].startOverrides.emplace_back(2, 9);  // only the first counts
  // Levels 0 and 1 never counted: their start values are shown.
  expect_labels(numbering, {{1, 2, "3.1.7."}, {1, 2, "3.1.8."}, {1, 0, "3."}, {1, 2, "3.1.1."}});
}

TEST(ListLabels, LegalAndDecimalZero) {
  Numbering numbering = with_preset(ListPresetKind::Outline);
  auto& levels = numbering.abstracts[0].levels;
  levels[1].text = "%1.%2";
  levels[1].legal = true;
  expect_labels(numbering, {{1, 0, "I."}, {1, 1, "1.1"}});
  levels[0].format = NumFormat::DecimalZero;
  expect_labels(numbering, {{1, 0, "01."}, {1, 1, "01.1"}});
}

TEST(ListLabels, PlaceholderEdgeCases) {
  struct Case {
    std::string text;
    std::string label;
  };
  const Case cases[] = {
      {"%0-%1", "1-1"},      {"50%", "50%"},      {"%%1", "%1"},      {"%a%1", "%a1"},
      {"(%1)", "(1)"},       {"%2", "a"},         {"", ""},           {"\u00A7%1\u2013", "\u00A71\u2013"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Numbering numbering = with_preset(ListPresetKind::Numbered);
    numbering.abstracts[0].levels[0].text = c.text;
    ListCounters counters;
    const auto got = list_label_text(counters, numbering, 1, 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, c.label);
  }
}

TEST(ListLabels, NoneLevelCountsNothing) {
  Numbering numbering = with_preset(ListPresetKind::Numbered);
  numbering.abstracts[0].levels[1].format = NumFormat::None;
  expect_labels(numbering, {{1, 0, "1."}, {1, 2, "i."}, {1, 1, ""}, {1, 2, "ii."}, {1, 0, "2."}});
}

TEST(ListLabels, OverrideLevelAndMissingAbstract) {
  Numbering numbering = with_preset(ListPresetKind::Numbered);
  Level over = numbering.abstracts[0].levels[0];
  over.text = "Step %1:";
  over.format = NumFormat::UpperLetter;
  numbering.nums[0].levelOverrides.emplace_back(0, over);
  Num orphan;
  orphan.id = 5;
  orphan.abstractId = 77;
  orphan.levelOverrides.emplace_back(0, over);
  numbering.nums.push_back(orphan);

  ListCounters counters;
  const auto first = list_label_text(counters, numbering, 1, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "Step A:");
  EXPECT_EQ(first->level, over);
  EXPECT_FALSE(list_label_text(counters, numbering, 5, 0));
  EXPECT_FALSE(list_counters_for_num(counters, numbering, 5));
  EXPECT_FALSE(list_counters_for_num(counters, numbering, 99));
}

TEST(ListLabels, CounterSaturates) {
  Numbering numbering = with_preset(ListPresetKind::Numbered);
  numbering.abstracts[0].levels[0].start = std::numeric_limits<std::uint32_t>::max() - 1;
  expect_labels(numbering, {{1, 0, "4294967294."}, {1, 0, "4294967295."}, {1, 0, "4294967295."}});
}

TEST(ListLabels, CountersForNum) {
  Numbering numbering = with_preset(ListPresetKind::Numbered);
  ListCounters counters;
  const auto before = list_counters_for_num(counters, numbering, 1);
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, LevelCounters{});
  EXPECT_TRUE(counters.counts.empty());  // asking creates nothing
  (void)list_label_text(counters, numbering, 1, 0);
  (void)list_label_text(counters, numbering, 1, 1);
  (void)list_label_text(counters, numbering, 1, 1);
  const auto after = list_counters_for_num(counters, numbering, 1);
  ASSERT_TRUE(after);
  EXPECT_EQ((*after)[0], 1u);
  EXPECT_EQ((*after)[1], 2u);
  EXPECT_EQ((*after)[2], 0u);
}

}  // namespace
}  // namespace inkwright::doc
