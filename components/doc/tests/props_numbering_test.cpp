#include <doc/freeform.h>
#include <doc/numbering.h>

#include <gtest/gtest.h>

#include <cmath>

namespace inkwright::doc {
namespace {

TEST(NumberingRecords, DefaultLevel) {
  const Level l = level_default();
  EXPECT_EQ(l.text, "%1.");
  EXPECT_EQ(l.start, 1u);
  EXPECT_EQ(l.format, NumFormat::Decimal);
  EXPECT_EQ(l.align, Align::Left);
  EXPECT_EQ(l.indent, 36.0f);
  EXPECT_EQ(l.hanging, 18.0f);
  EXPECT_EQ(l.suffix, LevelSuffix::Tab);
  EXPECT_TRUE(char_props_is_default(l.chr));
  EXPECT_TRUE(l.restart);
  EXPECT_FALSE(l.restartAfter || l.tab || l.style);
  EXPECT_FALSE(l.legal);
}

TEST(NumberingRecords, EqualityAndKeys) {
  Num a{1, 0, {{0, 5}}, {{1, Level{}}}};
  Num b = a;
  EXPECT_EQ(a, b);
  b.levelOverrides[0].second.chr.bold = false;
  EXPECT_NE(a, b);
  b = a;
  b.levelOverrides[0].second.tab = std::nanf("");
  EXPECT_NE(b, b);
  std::vector<std::string_view> keys;
  for_each_field<AbstractNum>([&](const auto& f) { keys.push_back(f.name); });
  EXPECT_EQ(keys.back(), "multi_level_type");
}

TEST(FreeformRecord, ContentEquality) {
  Freeform f;
  f.w = 10;
  f.h = 20;
  f.paths = {FreePath{{{0, 0}, {1, 2}}, true}};
  Freeform g = f;
  EXPECT_EQ(f, g);
  g.paths[0].pts[1].second = 3;
  EXPECT_NE(f, g);
  g = f;
  g.ink = InkTool::Pen;
  EXPECT_NE(f, g);
  EXPECT_EQ(enum_from_name<InkTool>("highlighter"), InkTool::Highlighter);
}

}  // namespace
}  // namespace inkwright::doc
