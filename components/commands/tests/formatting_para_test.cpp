// Paragraph formatting through the dispatcher: alignment toggles and
// direction, indent steps, spacing rules, flow options, borders and tabs.
#include "formatting_fixture.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(ParaAlign, ButtonsToggleBackToTheStartEdge) {
  auto s = formatting_session("abc");
  run(s, "para.alignCenter");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Center);
  run(s, "para.alignCenter");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Left);  // stored, not unset
  run(s, "para.alignRight");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Right);
  run(s, "para.alignRight");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Left);
}

TEST(ParaAlign, RightToLeftParagraphsStoreReadingDirectionTerms) {
  auto s = formatting_session("abc");
  run(s, "para.rtl");
  EXPECT_EQ(para_of(s, 0).props.bidi, true);
  run(s, "para.align", args({{"value", "left"}}));
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Right);
  run(s, "para.alignRight");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Left);
  run(s, "para.align", args({{"value", "start"}}));
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Left);
  run(s, "para.align", args({{"value", "both"}}));
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Justify);
  run(s, "para.ltr", args({{"value", false}}));
  EXPECT_EQ(para_of(s, 0).props.bidi, true);
  run(s, "para.ltr");
  EXPECT_EQ(para_of(s, 0).props.bidi, false);
}

TEST(ParaIndent, StepsByTheDefaultTabStop) {
  struct Case {
    float from;
    float tab;
    std::string_view id;
    float want;
  };
  const Case cases[] = {{40, 36, "para.indent", 72}, {40, 36, "para.outdent", 36}, {36, 36, "para.outdent", 0},
                        {10, 36, "para.outdent", 0}, {2.5F, 0, "para.indent", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.from));
    auto s = formatting_session("abc");
    s.document.settings.defaultTab = c.tab;
    run(s, "para.indents", args({{"left", c.from}}));
    run(s, c.id);
    EXPECT_EQ(para_of(s, 0).props.indent_left, c.want);
    EXPECT_EQ(para_of(s, 0).props.indent_left_chars, 0.0F);
  }
}

TEST(ParaIndent, ListParagraphsChangeLevelWithinBounds) {
  auto s = formatting_session("abc");
  run(s, "para.set", json(R"({"props": {"numbering": {"num": 3, "level": 8}}})"));
  run(s, "para.indent");
  EXPECT_EQ(para_of(s, 0).props.numbering->level, 8);
  run(s, "para.outdent");
  EXPECT_EQ(para_of(s, 0).props.numbering->level, 7);
  EXPECT_EQ(para_of(s, 0).props.numbering->num, 3U);
}

TEST(ParaIndent, HangingUsesTheParagraphsOwnIndent) {
  auto s = formatting_session("abc");
  run(s, "para.indents", args({{"left", 18}}));
  run(s, "para.hangingIndent");
  EXPECT_EQ(para_of(s, 0).props.indent_left, 54.0F);
  EXPECT_EQ(para_of(s, 0).props.indent_first, -36.0F);
  run(s, "para.indents", args({{"left", 20}}));
  run(s, "para.removeHanging");
  EXPECT_EQ(para_of(s, 0).props.indent_left, 0.0F);
  EXPECT_EQ(para_of(s, 0).props.indent_first, 0.0F);
}

TEST(ParaSpacing, LineSpacingRulesAndClamps) {
  struct Case {
    std::string_view args;
    doc::LineSpacing want;
  };
  const Case cases[] = {{R"({"atLeast": 2000, "value": 2})", doc::LineSpacing::at_least(1584)},
                        {R"({"exactly": 0.1})", doc::LineSpacing::exactly(0.7F)},
                        {R"({"value": 500})", doc::LineSpacing::multiple(132)},
                        {R"({"atLeast": "x", "value": 1.5})", doc::LineSpacing::multiple(1.5F)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto s = formatting_session("abc");
    run(s, "para.lineSpacing", json(c.args));
    EXPECT_EQ(para_of(s, 0).props.line_spacing, c.want);
  }
  auto s = formatting_session("abc");
  run(s, "para.double");
  EXPECT_EQ(para_of(s, 0).props.line_spacing, doc::LineSpacing::multiple(2));
}

TEST(ParaSpacing, TogglesAndAutomaticSpacing) {
  auto s = formatting_session("abc");
  run(s, "para.spacing", args({{"before", 0}, {"beforeAuto", true}}));
  run(s, "para.addSpaceBefore");  // automatic spacing shows 14 pt: switch off
  EXPECT_EQ(para_of(s, 0).props.space_before, 0.0F);
  EXPECT_EQ(para_of(s, 0).props.space_before_auto, false);
  run(s, "para.addSpaceBefore");
  EXPECT_EQ(para_of(s, 0).props.space_before, 12.0F);
  run(s, "para.spacing", args({{"after", 0}, {"afterAuto", true}}));
  run(s, "para.spacing", args({{"after", 6}}));
  EXPECT_EQ(para_of(s, 0).props.space_after, 6.0F);
  EXPECT_EQ(para_of(s, 0).props.space_after_auto, false);
}

TEST(ParaFlow, TogglesTheOwnSettingOnly) {
  auto s = formatting_session("abc");
  run(s, "para.set", json(R"({"props": {"style": "Heading1"}})"));  // the style keeps with next
  run(s, "para.keepNext");
  EXPECT_EQ(para_of(s, 0).props.keep_next, true);
  run(s, "para.keepNext");
  EXPECT_EQ(para_of(s, 0).props.keep_next, false);
  run(s, "para.widowControl", args({{"value", false}}));
  EXPECT_EQ(para_of(s, 0).props.widow_control, false);
  run(s, "para.outlineLevel", args({{"level", 12}}));
  EXPECT_EQ(para_of(s, 0).props.outline_level, 9);
  run(s, "para.outlineLevel");
  EXPECT_FALSE(para_of(s, 0).props.outline_level.has_value());
}

TEST(ParaSet, OnPageIndentsFollowTheNewDirection) {
  auto s = formatting_session("abc");
  run(s, "para.set", json(R"({"props": {"bidi": true}, "onPage": {"left": 10, "align": "left"}})"));
  EXPECT_EQ(para_of(s, 0).props.bidi, true);
  EXPECT_EQ(para_of(s, 0).props.indent_right, 10.0F);
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Right);
}

TEST(ParaReset, KeepsStyleAndListDropsTheRest) {
  auto s = formatting_session("abc");
  run(s, "para.set", json(R"({"props": {"style": "Heading2", "numbering": {"num": 1, "level": 0}}})"));
  run(s, "para.borders", args({{"kind", "all"}}));
  run(s, "para.tabs", json(R"({"set": [{"pos": 36}]})"));
  run(s, "para.reset");
  EXPECT_EQ(para_of(s, 0).props.style, "Heading2");
  EXPECT_TRUE(para_of(s, 0).props.numbering.has_value());
  EXPECT_FALSE(para_of(s, 0).props.borders.has_value());
  EXPECT_FALSE(para_of(s, 0).props.tabs.has_value());
}

TEST(ParaBorders, KindsSidesAndHorizontalLine) {
  auto s = formatting_session("abc");
  run(s, "para.borders");
  ASSERT_TRUE(para_of(s, 0).props.borders && para_of(s, 0).props.borders->bottom);
  EXPECT_EQ(para_of(s, 0).props.borders->bottom->width, 0.5F);
  EXPECT_EQ(para_of(s, 0).props.borders->bottom->space, 1.0F);
  run(s, "para.borders");
  EXPECT_EQ(para_of(s, 0).props.borders, doc::Borders{});

  run(s, "para.borders", args({{"kind", "left"}, {"width", 10}}));
  EXPECT_EQ(para_of(s, 0).props.borders->left->width, 6.0F);
  EXPECT_EQ(para_of(s, 0).props.borders->left->space, 4.0F);

  run(s, "para.borders", json(R"({"sides": {"top": {}}, "kind": "all"})"));
  const doc::Borders b = *para_of(s, 0).props.borders;
  EXPECT_TRUE(b.top && !b.left && !b.bottom && !b.right && !b.between);

  run(s, "para.borders", args({{"kind", "horizontalLine"}, {"width", 3}, {"style", "double"}}));
  const doc::Borders h = *para_of(s, 0).props.borders;
  ASSERT_TRUE(h.bottom);
  EXPECT_EQ(h.bottom->style, doc::BorderStyle::Double);
  EXPECT_EQ(h.bottom->width, 1.5F);
  EXPECT_FALSE(h.top);
}

TEST(ParaTabs, DefaultStopAndEdits) {
  auto s = formatting_session("abc");
  run(s, "para.tabs", args({{"default", 0.5}}));
  EXPECT_EQ(s.document.settings.defaultTab, 1.0F);
  EXPECT_FALSE(para_of(s, 0).props.tabs.has_value());
  run(s, "para.tabs", json(R"({"tabs": [{"pos": 36.3}], "set": [{"pos": 36, "align": "right"}]})"));
  const auto tabs = *para_of(s, 0).props.tabs;
  ASSERT_EQ(tabs.size(), 1U);
  EXPECT_EQ(tabs[0].pos, 36.0F);
  EXPECT_EQ(tabs[0].align, doc::TabAlign::Right);
}

TEST(ParaDialog, QueuesTheRequest) {
  auto s = formatting_session("abc");
  run(s, "para.dialog");
  ASSERT_FALSE(s.ui_requests.empty());
  EXPECT_EQ(s.ui_requests.back(), args({{"open", "paragraph"}}));
}

TEST(ParaAsianTypography, ReportsTheFlagsAtTheCaret) {
  auto s = formatting_session("abc");
  const auto result = run(s, "para.asianTypography", args({{"kinsoku", false}}));
  EXPECT_EQ(para_of(s, 0).props.kinsoku, false);
  const base::JsonValue* flags = result.find("asianTypography");
  ASSERT_TRUE(flags);
  EXPECT_EQ(*flags->find("kinsoku"), base::JsonValue(false));
  EXPECT_EQ(*flags->find("wordWrap"), base::JsonValue(true));
}

}  // namespace
}  // namespace inkwright::commands
