// Single page items: extents, moves and quarter turns; numeral settings.
#include <gtest/gtest.h>

#include "layout/layout_entry.h"
#include "layout/pages.h"
#include "layout/para_layout.h"

namespace inkwright::layout {
namespace {

TEST(PageItems, QuarterTurnsOfRectangles) {
  struct Case {
    std::uint8_t turn;
    RectF expected;
  };
  const Case cases[] = {{1, {80, 50, 20, 10}}, {2, {100, 40, 20, 10}}, {0, {100, 50, 10, 20}}};
  for (const auto& c : cases) {
    PageItem item{TableBox{{}, {}, RectF{0, 0, 10, 20}}};
    rotate_item(item, c.turn, 100, 50);
    EXPECT_EQ(std::get<TableBox>(item.v).rect, c.expected) << int(c.turn);
  }
}

TEST(PageItems, TranslatingAGroupMovesEveryDescendant) {
  Group inner;
  inner.rect = {1, 2, 3, 4};
  inner.children.push_back(PageItem{RuleLine{false, {}, 1, 0, 1, {0, 0}, {5, 5}}});
  Group outer;
  outer.children.push_back(PageItem{inner});
  PageItem item{outer};
  translate_item(item, 10, 20);
  const auto& moved = std::get<Group>(std::get<Group>(item.v).children[0].v);
  EXPECT_EQ(moved.rect, (RectF{11, 22, 3, 4}));
  const auto& line = std::get<RuleLine>(moved.children[0].v);
  EXPECT_EQ(line.from, (PointF{10, 20}));
  EXPECT_EQ(line.to, (PointF{15, 25}));
}

TEST(PageItems, FragmentExtentsAndTurnedBoxes) {
  auto pl = std::make_shared<ParaLayout>();
  for (int i = 0; i < 3; ++i) {
    Line l;
    l.top = 12.0f * i;
    l.height = 12;
    l.left = 0;
    l.right = 100.0f + i;
    pl->lines.push_back(l);
  }
  PageItem item{ParaFragment{{0}, {}, pl, 1, 3, {50, 200}, 0}};
  EXPECT_EQ(item_vertical_extent(item), (std::pair{200.0f, 224.0f}));
  EXPECT_FALSE(rotated_fragment_box(item));
  // A line range outside the layout has no height.
  PageItem bad{ParaFragment{{0}, {}, pl, 2, 9, {50, 200}, 0}};
  EXPECT_EQ(item_vertical_extent(bad), (std::pair{200.0f, 200.0f}));
  rotate_item(item, 1, 0, 0);
  const auto box = rotated_fragment_box(item);
  ASSERT_TRUE(box);
  EXPECT_EQ(std::get<ParaFragment>(item.v).direction, 1);
  EXPECT_FLOAT_EQ(box->width, 24);
  EXPECT_FLOAT_EQ(box->height, 102);
}

TEST(Numerals, SystemLanguageAndNames) {
  const std::pair<const char*, std::uint8_t> languages[] = {
      {"fa-IR", 1}, {"AR-EG", 1}, {"de-DE", 0}, {"en-AR", 0}, {"ckb_IQ", 1}, {"ck", 0}, {"ur.UTF-8", 1}};
  for (const auto& [tag, expected] : languages) EXPECT_EQ(resolve_numeral_mode(3, tag), expected) << tag;
  EXPECT_EQ(resolve_numeral_mode(3, std::nullopt), 0);
  EXPECT_EQ(resolve_numeral_mode(2, "ar"), 2);
  EXPECT_EQ(numeral_mode_from_name("context"), 2);
  EXPECT_FALSE(numeral_mode_from_name("arabic "));
  EXPECT_FALSE(numeral_mode_from_name("Hindi"));
}

}  // namespace
}  // namespace inkwright::layout
