// The paragraph properties reader, tab stops and the completion of list
// references that give only a level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <doc/style_sheet.h>

#include "docx/read_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_ppr(std::string_view inner) {
  std::string text = "<w:pPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  text += inner;
  text += "</w:pPr>";
  return testing::parse_fixture(text);
}

doc::ParaProps read(std::string_view inner) { return read_ppr(DocxReadContext{}, parse_ppr(inner)).first; }

TEST(ParaProps, EmptyGivesAllUnset) {
  const auto [p, mark] = read_ppr(DocxReadContext{}, parse_ppr(""));
  EXPECT_TRUE(doc::para_props_is_default(p));
  EXPECT_TRUE(doc::char_props_is_default(mark));
}

TEST(ParaProps, MarkPropertiesStayOnTheMark) {
  const auto [p, mark] = read_ppr(DocxReadContext{}, parse_ppr("<w:rPr><w:b/></w:rPr><w:keepNext/>"));
  EXPECT_EQ(mark.bold, true);
  EXPECT_EQ(p.keep_next, true);
}

TEST(ParaProps, Indents) {
  struct Case {
    std::string_view xml;
    std::optional<float> left, right, first, left_chars, first_chars;
  };
  const Case cases[] = {
      {"<w:ind w:left=\"720\" w:start=\"1440\"/>", 36.0f, {}, {}, {}, {}},
      {"<w:ind w:start=\"1440\" w:end=\"360\"/>", 72.0f, 18.0f, {}, {}, {}},
      {"<w:ind w:hanging=\"0\" w:firstLine=\"360\"/>", {}, {}, -0.0f, {}, {}},
      {"<w:ind w:hanging=\"360\"/>", {}, {}, -18.0f, {}, {}},
      {"<w:ind w:firstLine=\"360\"/>", {}, {}, 18.0f, {}, {}},
      {"<w:ind w:hangingChars=\"0\" w:firstLineChars=\"100\"/>", {}, {}, {}, {}, 1.0f},
      {"<w:ind w:hangingChars=\"0\"/>", {}, {}, {}, {}, 0.0f},
      {"<w:ind w:hangingChars=\"150\" w:firstLineChars=\"100\"/>", {}, {}, {}, {}, -1.5f},
      {"<w:ind w:leftChars=\"200\"/>", {}, {}, {}, 2.0f, {}},
      {"<w:ind w:leftChars=\"200000\"/>", {}, {}, {}, 1584.0f, {}},
      // an unreadable value keeps the earlier one
      {"<w:ind w:left=\"720\"/><w:ind w:left=\"x\"/>", 36.0f, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto p = read(c.xml);
    EXPECT_EQ(p.indent_left, c.left);
    EXPECT_EQ(p.indent_right, c.right);
    EXPECT_EQ(p.indent_first, c.first);
    EXPECT_EQ(p.indent_left_chars, c.left_chars);
    EXPECT_EQ(p.indent_first_chars, c.first_chars);
  }
  // The hanging indent wins even at zero, and shows as negative zero.
  EXPECT_TRUE(std::signbit(*read("<w:ind w:hanging=\"0\" w:firstLine=\"360\"/>").indent_first));
}

TEST(ParaProps, Spacing) {
  struct Case {
    std::string_view xml;
    std::optional<float> before;
    std::optional<doc::LineSpacing> line;
  };
  const Case cases[] = {
      {"<w:spacing w:before=\"-100\"/>", 0.0f, {}},
      {"<w:spacing w:line=\"360\"/>", {}, doc::LineSpacing::multiple(1.5f)},
      {"<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>", {}, doc::LineSpacing::exactly(12.0f)},
      {"<w:spacing w:line=\"-240\" w:lineRule=\"AtLeast\"/>", {}, doc::LineSpacing::at_least(12.0f)},
      {"<w:spacing w:line=\"10\" w:lineRule=\"auto\"/>", {}, doc::LineSpacing::multiple(0.06f)},
      {"<w:spacing w:line=\"24pt\"/>", {}, doc::LineSpacing::multiple(2.0f)},
      {"<w:spacing w:line=\"240\"/><w:spacing w:line=\"x\"/>", {}, {}},
      {"<w:spacing w:before=\"240\"/><w:spacing w:after=\"120\"/>", 12.0f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto p = read(c.xml);
    EXPECT_EQ(p.space_before, c.before);
    ASSERT_EQ(p.line_spacing.has_value(), c.line.has_value());
    if (c.line) {
      EXPECT_EQ(p.line_spacing->rule, c.line->rule);
      EXPECT_NEAR(p.line_spacing->value, c.line->value, 1e-5);
    }
  }
  EXPECT_EQ(read("<w:spacing w:beforeAutospacing=\"True\"/>").space_before_auto, false);
  EXPECT_EQ(read("<w:spacing w:afterAutospacing=\"1\"/>").space_after_auto, true);
  EXPECT_FALSE(read("<w:spacing w:after=\"1\"/>").space_after_auto);
}

TEST(ParaProps, NumberingAndOutline) {
  struct Case {
    std::string_view xml;
    std::optional<doc::NumRef> numbering;
  };
  const Case cases[] = {
      {"<w:numPr><w:ilvl w:val=\"2\"/></w:numPr>", doc::NumRef{kNumIdFromStyle, 2}},
      {"<w:numPr><w:numId w:val=\"0\"/></w:numPr>", doc::NumRef{0, 0}},
      {"<w:numPr><w:numId w:val=\"3\"/><w:ilvl w:val=\"12\"/></w:numPr>", doc::NumRef{3, 8}},
      {"<w:numPr/>", std::nullopt},
      {"<w:numPr><w:numId w:val=\"4\"/></w:numPr><w:numPr/>", doc::NumRef{4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read(c.xml).numbering, c.numbering);
  }
  EXPECT_EQ(read("<w:outlineLvl w:val=\"-3\"/>").outline_level, 0);
  EXPECT_EQ(read("<w:outlineLvl w:val=\"20\"/>").outline_level, 9);
  EXPECT_FALSE(read("<w:outlineLvl w:val=\"x\"/>").outline_level);
}

TEST(ParaProps, FramesAndDropCaps) {
  auto p = read("<w:framePr w:dropCap=\"drop\"/>");
  EXPECT_EQ(p.drop_cap, 3);
  EXPECT_FALSE(p.drop_cap_margin);
  EXPECT_FALSE(p.frame);
  p = read("<w:framePr w:dropCap=\"margin\" w:lines=\"0\" w:hSpace=\"144\"/>");
  EXPECT_EQ(p.drop_cap, 1);
  EXPECT_EQ(p.drop_cap_margin, true);
  EXPECT_EQ(p.drop_cap_distance, 7.2f);
  p = read("<w:framePr w:dropCap=\"none\" w:w=\"-200\" w:h=\"-300\" w:wrap=\"sideways\" w:hRule=\"exact\"/>");
  EXPECT_FALSE(p.drop_cap);
  ASSERT_TRUE(p.frame);
  EXPECT_FALSE(p.frame->w);
  EXPECT_EQ(p.frame->h, 15.0f);
  EXPECT_TRUE(p.frame->h_exact);
  EXPECT_EQ(p.frame->h_anchor, "page");
  EXPECT_EQ(p.frame->v_anchor, "page");
  EXPECT_EQ(p.frame->wrap, "auto");
  p = read("<w:framePr w:w=\"2880\" w:x=\"100000\" w:xAlign=\"center\" w:yAlign=\"left\" w:hAnchor=\"text\" "
           "w:vSpace=\"-20\" w:wrap=\"around\"/>");
  ASSERT_TRUE(p.frame);
  EXPECT_EQ(p.frame->w, 144.0f);
  EXPECT_EQ(p.frame->x, 1584.0f);
  EXPECT_EQ(p.frame->x_align, "center");
  EXPECT_FALSE(p.frame->y_align);
  EXPECT_EQ(p.frame->h_anchor, "text");
  EXPECT_EQ(p.frame->v_space, 0.0f);
  EXPECT_EQ(p.frame->wrap, "around");
}

TEST(ParaProps, TabsBordersShading) {
  auto p = read(
      "<w:tabs><w:tab w:val=\"clear\" w:pos=\"720\"/><w:tab w:val=\"end\" w:leader=\"heavy\" w:pos=\"1440\"/>"
      "<w:tab w:val=\"center\"/><w:tab w:pos=\"x\"/><w:tab w:val=\"Center\" w:pos=\"2880\" w:leader=\"dot\"/></w:tabs>"
      "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"4\"/></w:pBdr><w:shd w:val=\"clear\" w:fill=\"00FF00\"/>");
  ASSERT_TRUE(p.tabs);
  ASSERT_EQ(p.tabs->size(), 3u);
  EXPECT_EQ((*p.tabs)[0], (doc::TabStop{36, doc::TabAlign::Clear, doc::TabLeader::None}));
  EXPECT_EQ((*p.tabs)[1], (doc::TabStop{72, doc::TabAlign::Right, doc::TabLeader::Underscore}));
  EXPECT_EQ((*p.tabs)[2], (doc::TabStop{144, doc::TabAlign::Left, doc::TabLeader::Dot}));
  ASSERT_TRUE(p.borders);
  EXPECT_TRUE(p.borders->bottom);
  EXPECT_EQ(p.shading, (doc::Rgb{0, 255, 0}));

  // An empty list is set and differs from unset.
  p = read("<w:tabs/>");
  ASSERT_TRUE(p.tabs);
  EXPECT_TRUE(p.tabs->empty());

  std::string many = "<w:tabs>";
  for (int i = 1; i <= 70; ++i) many += "<w:tab w:pos=\"" + std::to_string(i * 20) + "\"/>";
  many += "</w:tabs>";
  p = read(many);
  ASSERT_TRUE(p.tabs);
  EXPECT_EQ(p.tabs->size(), 64u);
}

TEST(ParaProps, StyleAlignFlags) {
  DocxReadContext ctx;
  ctx.style_ids["Heading1Char"] = "Heading1";
  const auto p = read_ppr(ctx, parse_ppr("<w:pStyle w:val=\"Heading1Char\"/><w:jc w:val=\"both\"/>"
                                         "<w:widowControl w:val=\"0\"/><w:bidi/><w:snapToGrid w:val=\"off\"/>"))
                     .first;
  EXPECT_EQ(p.style, "Heading1");
  EXPECT_EQ(p.align, doc::Align::Justify);
  EXPECT_EQ(p.widow_control, false);
  EXPECT_EQ(p.bidi, true);
  EXPECT_EQ(p.snap_to_grid, false);
  EXPECT_FALSE(read("<w:jc/>").align);
  EXPECT_FALSE(read("<w:pStyle w:val=\"\"/>").style);
}

doc::Style para_style(std::string id, std::optional<std::string> based_on, std::optional<doc::NumRef> num) {
  doc::Style s;
  s.id = std::move(id);
  s.name = s.id;
  s.basedOn = std::move(based_on);
  s.para.numbering = num;
  return s;
}

TEST(NumberingCompletion, TakesTheIdFromTheStyleChain) {
  doc::StyleSheet sheet;
  sheet.styles.push_back(para_style("Normal", std::nullopt, std::nullopt));
  sheet.styles.push_back(para_style("ListBase", "Normal", doc::NumRef{5, 0}));
  sheet.styles.push_back(para_style("List", "ListBase", doc::NumRef{kNumIdFromStyle, 1}));
  sheet.styles.push_back(para_style("Plain", "Normal", std::nullopt));

  struct Case {
    std::optional<std::string> style;
    std::optional<doc::NumRef> before;
    std::optional<doc::NumRef> after;
  };
  const Case cases[] = {
      {"List", doc::NumRef{kNumIdFromStyle, 2}, doc::NumRef{5, 2}},
      {"Plain", doc::NumRef{kNumIdFromStyle, 2}, std::nullopt},
      {"Missing", doc::NumRef{kNumIdFromStyle, 2}, std::nullopt},
      {"List", doc::NumRef{7, 3}, doc::NumRef{7, 3}},
      {"List", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style.value_or("-"));
    doc::ParaProps p;
    p.style = c.style;
    p.numbering = c.before;
    complete_numbering_from_styles(sheet, p, "Normal");
    EXPECT_EQ(p.numbering, c.after);
  }

  // Without a style of its own the paragraph falls back to "Normal".
  sheet.styles[0].para.numbering = doc::NumRef{9, 0};
  doc::ParaProps p;
  p.numbering = doc::NumRef{kNumIdFromStyle, 1};
  resolve_numbering_from_styles(sheet, p, "Normal");
  EXPECT_EQ(p.numbering, (doc::NumRef{9, 1}));
}

}  // namespace
}  // namespace inkwright::docx
