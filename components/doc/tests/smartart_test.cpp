// SmartArt starting items, item normalisation, parents and colour names.
#include <doc/smartart.h>

#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

using Parents = std::vector<std::optional<std::size_t>>;

std::vector<SmartArtItem> items_with_levels(std::initializer_list<int> levels) {
  std::vector<SmartArtItem> items;
  for (int l : levels) items.push_back(SmartArtItem{"x", static_cast<std::uint8_t>(l)});
  return items;
}

TEST(SmartArtDefaultSpec, ItemsAndParentsPerLayout) {
  struct Case {
    SmartArtLayout layout;
    std::vector<std::string> texts;
    Parents parents;
  };
  const auto none = std::nullopt;
  const Case cases[] = {
      {SmartArtLayout::BasicList, {"Ideas", "Notes", "Drafts", "Edits", "Final"}, {none, none, none, none, none}},
      {SmartArtLayout::Process, {"Plan", "Build", "Test", "Ship"}, {none, none, none, none}},
      {SmartArtLayout::Cycle, {"Plan", "Build", "Test", "Ship"}, {none, none, none, none}},
      {SmartArtLayout::Hierarchy, {"Lead", "Design", "Sketches", "Build", "Code", "Tests"}, {none, 0, 1, 0, 3, 3}},
      {SmartArtLayout::Pyramid, {"People", "Process", "Tools"}, {none, none, none}},
      {SmartArtLayout::Radial, {"Goal", "Plan", "Build", "Test", "Ship"}, {none, 0, 0, 0, 0}},
      {SmartArtLayout::Matrix, {"Strengths", "Weaknesses", "Chances", "Risks"}, {none, none, none, none}},
      {SmartArtLayout::Venn, {"People", "Process", "Tools"}, {none, none, none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    SmartArtSpec diagram = smart_art_default_spec(c.layout);
    EXPECT_EQ(diagram.layout, c.layout);
    EXPECT_EQ(diagram.colors, SmartArtColors::Accent1);
    ASSERT_EQ(diagram.items.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(diagram.items[i].text, c.texts[i]);
    EXPECT_EQ(smart_art_item_parents(diagram.items), c.parents);
    // Starting items are already normal.
    EXPECT_EQ(smart_art_normalized(diagram), diagram);
  }
}

TEST(SmartArtNormalize, CutsAndCleansItems) {
  SmartArtSpec diagram;
  for (int i = 0; i < 150; ++i) diagram.items.push_back(SmartArtItem{"item " + std::to_string(i), 0});
  diagram.items[0].text = std::string(300, 'a');
  diagram.items[1].text = "   ";
  diagram.items[2].text = "a\tb";
  diagram.items[3].text = " \t\x01lead and trail \t ";
  diagram.items[4].text = std::string(254, 'b') + "\xC3\xA9\xC3\xA9";  // 256 characters, two of them two bytes
  smart_art_normalize_items(diagram);
  ASSERT_EQ(diagram.items.size(), 100u);
  EXPECT_EQ(diagram.items[0].text, std::string(255, 'a'));
  EXPECT_EQ(diagram.items[1].text, "");
  EXPECT_EQ(diagram.items[2].text, "a b");
  EXPECT_EQ(diagram.items[3].text, "lead and trail");
  EXPECT_EQ(diagram.items[4].text, std::string(254, 'b') + "\xC3\xA9");
  EXPECT_EQ(diagram.items[99].text, "item 99");
}

TEST(SmartArtNormalize, Levels) {
  struct Case {
    std::vector<SmartArtItem> items;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {items_with_levels({3, 5, 1, 9, 9, 9, 9, 9, 9, 9}), {0, 1, 1, 2, 3, 4, 5, 6, 7, 7}},
      {items_with_levels({0, 2, 255, 0, 1}), {0, 1, 2, 0, 1}},
      {items_with_levels({255}), {0}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items.size());
    SmartArtSpec diagram;
    diagram.items = c.items;
    smart_art_normalize_items(diagram);
    std::vector<int> got;
    for (const auto& item : diagram.items) got.push_back(item.level);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(SmartArtItemParents, FollowsStackHeight) {
  const auto none = std::nullopt;
  struct Case {
    std::vector<SmartArtItem> items;
    Parents expected;
  };
  const Case cases[] = {
      {items_with_levels({2}), {none}},
      {items_with_levels({1, 1}), {none, 0}},
      {items_with_levels({0, 1, 2, 0, 3}), {none, 0, 1, none, 3}},
      {items_with_levels({0, 1, 1, 2, 1}), {none, 0, 0, 2, 0}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items.size());
    EXPECT_EQ(smart_art_item_parents(c.items), c.expected);
  }
}

TEST(SmartArtColorsFromName, Keys) {
  struct Case {
    std::string_view name;
    std::optional<SmartArtColors> expected;
  };
  const Case cases[] = {
      {"Accent 3", SmartArtColors::Accent3},   {"ACCENT-3", SmartArtColors::Accent3},
      {"accent_3", SmartArtColors::Accent3},   {"  accent3 ", SmartArtColors::Accent3},
      {"accent1", SmartArtColors::Accent1},    {"Accent6", SmartArtColors::Accent6},
      {"Colorful", SmartArtColors::Colorful},  {"color ful", SmartArtColors::Colorful},
      {"accent7", std::nullopt},               {"", std::nullopt},
      {"accent", std::nullopt},                {"colourful", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(smart_art_colors_from_name(c.name), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::doc
