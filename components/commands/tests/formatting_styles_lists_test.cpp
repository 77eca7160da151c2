// Applying styles and toggling lists through the dispatcher.
#include "formatting_fixture.h"

#include <doc/numbering_ops.h>

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(ApplyStyle, ByDisplayNameStoresTheIdAndClearsDirectFontsInOneParagraph) {
  auto s = formatting_session("abc\ndef");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.set", json(R"({"props": {"font": "Arial", "size": 20, "color": "FF0000", "bold": true}})"));
  s.selection = doc::Selection::caret(at(0, 1));
  run(s, "para.style", args({{"style", "heading 1"}}));
  EXPECT_EQ(para_of(s, 0).props.style, "Heading1");
  const auto p = props_at(s, 0, 1);
  EXPECT_FALSE(p.font || p.size || p.color);
  EXPECT_EQ(p.bold, true);
}

TEST(ApplyStyle, AcrossParagraphsKeepsDirectFormatting) {
  auto s = formatting_session("abc\ndef");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.size", args({{"size", 20}}));
  select(s, at(0, 1), at(1, 1));
  run(s, "para.heading2");
  EXPECT_EQ(para_of(s, 0).props.style, "Heading2");
  EXPECT_EQ(para_of(s, 1).props.style, "Heading2");
  EXPECT_EQ(props_at(s, 0, 0).size, 20.0F);
}

TEST(ApplyStyle, NumberingRules) {
  struct Case {
    std::string_view style;
    std::uint32_t list;
    bool kept;
  };
  const Case cases[] = {{"Normal", 3, false}, {"Quote", 3, true}, {"Heading1", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto s = formatting_session("abc");
    run(s, "para.set", json(R"({"props": {"numbering": {"num": )" + std::to_string(c.list) + R"(, "level": 0}}})"));
    run(s, "para.style", args({{"style", c.style}}));
    EXPECT_EQ(para_of(s, 0).props.numbering.has_value(), c.kept);
  }
}

TEST(ApplyStyle, CharacterStyleGoesOnTheText) {
  auto s = formatting_session("hello world");
  s.selection = doc::Selection::caret(at(0, 2));
  run(s, "para.style", args({{"style", "Strong"}}));
  EXPECT_EQ(props_at(s, 0, 0).style, "Strong");
  EXPECT_FALSE(para_of(s, 0).props.style.has_value());
}

TEST(ApplyStyle, ErrorsAndTheStylesBox) {
  auto s = formatting_session("abc");
  EXPECT_EQ(error_of(s, "para.style", args({{"style", 3}})), "bad parameters: `style` (string) is required");
  EXPECT_EQ(error_of(s, "para.style", args({{"style", "Nope"}})), "bad parameters: no style `Nope`");
  EXPECT_EQ(error_of(s, "styles.apply", args({{"style", "  "}})), "bad parameters: `style` must not be empty");
  EXPECT_EQ(error_of(s, "styles.apply", args({{"style", 1}})),
            "bad parameters: `style` must be a string (name or id)");
  EXPECT_EQ(error_of(s, "styles.apply", args({{"style", " Heading1"}})), "bad parameters: no style ` Heading1`");
  EXPECT_EQ(run(s, "styles.apply", base::JsonValue()), args({{"pane", true}}));
  EXPECT_TRUE(s.view.styles_pane);
  run(s, "styles.apply", args({{"style", "Title"}}));
  EXPECT_EQ(para_of(s, 0).props.style, "Title");
  run(s, "styles.pane");
  run(s, "styles.pane");
  EXPECT_TRUE(s.view.styles_pane);
}

TEST(ApplyStyle, MissingHeadingStyleIsNotCreated) {
  auto s = formatting_session("abc");
  std::erase_if(s.document.styles.styles, [](const doc::Style& st) { return st.id == "Heading1"; });
  EXPECT_EQ(error_of(s, "para.heading1", base::JsonValue::object()), "bad parameters: no style `Heading1`");
}

TEST(Lists, BulletsOnThenOffAndListParagraphStyle) {
  auto s = formatting_session("one\ntwo");
  select(s, at(0, 0), at(1, 1));
  run(s, "para.bullets");
  const auto first = para_of(s, 0).props.numbering;
  ASSERT_TRUE(first && first->num != 0);
  EXPECT_EQ(para_of(s, 1).props.numbering, first);
  EXPECT_EQ(para_of(s, 0).props.style, "ListParagraph");
  const doc::Level* level = doc::effective_level(s.document.numbering, first->num, 0);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->format, doc::NumFormat::Bullet);
  run(s, "para.bullets");
  EXPECT_EQ(para_of(s, 0).props.numbering, (doc::NumRef{0, 0}));
  EXPECT_FALSE(para_of(s, 0).props.style.has_value());
}

TEST(Lists, NumberingContinuesTheListAbove) {
  auto s = formatting_session("one\ntwo\nthree");
  s.selection = doc::Selection::caret(at(0, 0));
  run(s, "para.numbering");
  s.selection = doc::Selection::caret(at(2, 0));
  run(s, "para.numbering");
  EXPECT_FALSE(para_of(s, 1).props.numbering.has_value());
  s.selection = doc::Selection::caret(at(1, 0));
  run(s, "para.numbering");
  EXPECT_EQ(para_of(s, 1).props.numbering->num, para_of(s, 0).props.numbering->num);
  run(s, "para.listLevel", args({{"level", 12}}));
  EXPECT_EQ(para_of(s, 1).props.numbering->level, 8);
}

TEST(Lists, RestartNumberingRenumbersTheRestOfTheList) {
  auto s = formatting_session("a\nb\nc\nd\nafter");
  select(s, at(0, 0), at(3, 1));
  run(s, "para.numbering");
  const std::uint32_t old_id = para_of(s, 0).props.numbering->num;
  s.selection = doc::Selection::caret(at(2, 0));
  run(s, "para.restartNumbering");
  EXPECT_EQ(para_of(s, 1).props.numbering->num, old_id);
  EXPECT_NE(para_of(s, 2).props.numbering->num, old_id);
  EXPECT_EQ(para_of(s, 3).props.numbering->num, para_of(s, 2).props.numbering->num);
  s.selection = doc::Selection::caret(at(4, 0));
  EXPECT_EQ(error_of(s, "para.restartNumbering", base::JsonValue::object()), "not in a numbered list");
}

TEST(ApplyStyle, EnterAfterAHeadingStartsTheNextStyleWithAPlainMark) {
  auto s = formatting_session("Title");
  s.selection = doc::Selection::caret(at(0, 1));
  run(s, "para.heading1");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");  // the whole paragraph: the mark turns bold too
  EXPECT_EQ(para_of(s, 0).mark.bold, true);
  s.selection = doc::Selection::caret(at(0, 5));
  run(s, "text.newParagraph");
  EXPECT_EQ(para_of(s, 1).props.style, "Normal");
  EXPECT_TRUE(doc::char_props_is_default(para_of(s, 1).mark));
  // Splitting inside the text keeps style and mark with both halves.
  s.selection = doc::Selection::caret(at(0, 2));
  run(s, "text.newParagraph");
  EXPECT_EQ(para_of(s, 1).props.style, "Heading1");
  EXPECT_EQ(para_of(s, 1).mark.bold, true);
}

}  // namespace
}  // namespace inkwright::commands
