// Character formatting through the dispatcher: targets, toggles, setters,
// size steps and clearing.
#include "formatting_fixture.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(CharTarget, CaretInsideWordFormatsTheWord) {
  auto s = formatting_session("hello world");
  s.selection = doc::Selection::caret(at(0, 2));
  run(s, "format.bold");
  EXPECT_EQ(props_at(s, 0, 0).bold, true);
  EXPECT_EQ(props_at(s, 0, 4).bold_cs, true);
  EXPECT_FALSE(props_at(s, 0, 5).bold.has_value());
  EXPECT_TRUE(s.selection.is_caret());
  EXPECT_FALSE(s.pending_format.has_value());
}

TEST(CharTarget, ApostropheKeepsTheCaretInsideTheWord) {
  auto s = formatting_session("I don't know");
  s.selection = doc::Selection::caret(at(0, 5));  // between "don" and "'t"
  run(s, "format.italic");
  EXPECT_EQ(props_at(s, 0, 2).italic, true);
  EXPECT_EQ(props_at(s, 0, 6).italic, true);
  EXPECT_FALSE(props_at(s, 0, 8).italic.has_value());
}

TEST(CharTarget, CaretAtWordEdgeSetsOnlyThePendingFormat) {
  auto s = formatting_session("hello world");
  s.selection = doc::Selection::caret(at(0, 5));
  run(s, "format.bold");
  EXPECT_FALSE(props_at(s, 0, 0).bold.has_value());
  ASSERT_TRUE(s.pending_format);
  EXPECT_EQ(s.pending_format->bold, true);
  run(s, "text.insert", args({{"text", "X"}}));
  EXPECT_EQ(para_text(s, 0), "helloX world");
  EXPECT_EQ(props_at(s, 0, 5).bold, true);
}

TEST(CharTarget, EmptyParagraphMarkFollowsTheCaret) {
  auto s = formatting_session("a\n\nb");
  s.selection = doc::Selection::caret(at(1, 0));
  run(s, "format.size", args({{"size", 20}}));
  EXPECT_EQ(para_of(s, 1).mark.size, 20.0F);
  EXPECT_EQ(s.pending_format->size, 20.0F);
}

TEST(CharTarget, SelectionAcrossParagraphs) {
  auto s = formatting_session("one\ntwo\nthree");
  select(s, at(0, 1), at(2, 2));
  run(s, "format.underline");
  EXPECT_FALSE(props_at(s, 0, 0).underline.has_value());
  EXPECT_EQ(props_at(s, 0, 1).underline, doc::Underline::Single);
  EXPECT_EQ(props_at(s, 1, 0).underline, doc::Underline::Single);
  EXPECT_EQ(props_at(s, 2, 1).underline, doc::Underline::Single);
  EXPECT_FALSE(props_at(s, 2, 2).underline.has_value());
}

TEST(CharToggles, PartlyOnTurnsAllOnThenAllOff) {
  auto s = formatting_session("abcdef");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.bold");
  select(s, at(0, 0), at(0, 6));
  run(s, "format.bold");
  EXPECT_EQ(props_at(s, 0, 5).bold, true);
  run(s, "format.bold");
  // Off is written explicitly so a bold style is overridden.
  EXPECT_EQ(props_at(s, 0, 0).bold, false);
  EXPECT_EQ(props_at(s, 0, 0).bold_cs, false);
}

TEST(CharToggles, ValueMustBeABoolean) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.bold", args({{"value", true}}));
  run(s, "format.bold", args({{"value", true}}));
  EXPECT_EQ(props_at(s, 0, 0).bold, true);
  run(s, "format.bold", args({{"value", "true"}}));  // a string toggles
  EXPECT_EQ(props_at(s, 0, 0).bold, false);
}

TEST(CharToggles, TableRows) {
  struct Case {
    std::string_view id;
    std::function<bool(const doc::CharProps&)> on;
  };
  const Case cases[] = {
      {"format.strikethrough", [](const doc::CharProps& p) { return p.strike == true; }},
      {"format.doubleStrikethrough", [](const doc::CharProps& p) { return p.double_strike == true; }},
      {"format.allCaps", [](const doc::CharProps& p) { return p.caps == true; }},
      {"format.smallCaps", [](const doc::CharProps& p) { return p.small_caps == true; }},
      {"format.hidden", [](const doc::CharProps& p) { return p.hidden == true; }},
      {"format.outline", [](const doc::CharProps& p) { return p.outline == true; }},
      {"format.shadow", [](const doc::CharProps& p) { return p.shadow == true; }},
      {"format.emboss", [](const doc::CharProps& p) { return p.emboss == true; }},
      {"format.engrave", [](const doc::CharProps& p) { return p.engrave == true; }},
      {"format.subscript", [](const doc::CharProps& p) { return p.vert_align == doc::VertAlign::Subscript; }},
      {"format.superscript", [](const doc::CharProps& p) { return p.vert_align == doc::VertAlign::Superscript; }},
      {"format.border", [](const doc::CharProps& p) { return p.border.has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto s = formatting_session("abc");
    select(s, at(0, 0), at(0, 3));
    run(s, c.id);
    EXPECT_TRUE(c.on(props_at(s, 0, 1)));
    run(s, c.id);
    EXPECT_FALSE(c.on(props_at(s, 0, 1)));
  }
}

TEST(CharToggles, SubscriptReplacesSuperscriptAndBorderOffUnsets) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.superscript");
  run(s, "format.subscript");
  EXPECT_EQ(props_at(s, 0, 0).vert_align, doc::VertAlign::Subscript);
  run(s, "format.border");
  const auto border = props_at(s, 0, 0).border;
  ASSERT_TRUE(border);
  EXPECT_EQ(border->style, doc::BorderStyle::Single);
  EXPECT_EQ(border->width, 0.5F);
  run(s, "format.border");
  EXPECT_FALSE(props_at(s, 0, 0).border.has_value());
}

TEST(Underline, StylesValueAndToggle) {
  struct Case {
    std::string_view args;
    doc::Underline want;
  };
  const Case cases[] = {{R"({"style": "wave"})", doc::Underline::Wave},
                        {R"({"style": "Wave"})", doc::Underline::Single},
                        {R"({"style": "wavyDouble"})", doc::Underline::DoubleWave},
                        {R"({"value": false, "style": "double"})", doc::Underline::None},
                        {R"({"value": true})", doc::Underline::Single}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto s = formatting_session("abc");
    select(s, at(0, 0), at(0, 3));
    run(s, "format.underline", json(c.args));
    EXPECT_EQ(props_at(s, 0, 1).underline, c.want);
  }
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.doubleUnderline", json(R"({"style": "wave"})"));
  EXPECT_EQ(props_at(s, 0, 0).underline, doc::Underline::Double);
  run(s, "format.underline");  // all underlined (double): off
  EXPECT_EQ(props_at(s, 0, 0).underline, doc::Underline::None);
  run(s, "format.wordUnderline");
  EXPECT_EQ(props_at(s, 0, 0).underline, doc::Underline::Words);
}

TEST(CharSetters, SizeColourHighlightAndStyle) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.size", args({{"size", 10.3}}));
  EXPECT_EQ(props_at(s, 0, 0).size, 10.5F);
  EXPECT_EQ(props_at(s, 0, 0).size_cs, 10.5F);
  run(s, "format.color", args({{"color", " #1a2B3c "}}));
  EXPECT_EQ(props_at(s, 0, 0).color, doc::Color::from_rgb({0x1A, 0x2B, 0x3C}));
  run(s, "format.color", args({{"color", "AUTO"}}));
  EXPECT_EQ(props_at(s, 0, 0).color, doc::Color::automatic());
  run(s, "format.underlineColor", args({{"color", "FF0000"}}));
  EXPECT_TRUE(props_at(s, 0, 0).underline_color.has_value());
  run(s, "format.underlineColor", args({{"color", "auto"}}));
  EXPECT_FALSE(props_at(s, 0, 0).underline_color.has_value());

  struct Highlight {
    std::string_view name;
    doc::Highlight want;
  };
  const Highlight highlights[] = {{"Gray-25%", doc::Highlight::Gray25}, {"lightGray", doc::Highlight::Gray25},
                                  {"green", doc::Highlight::BrightGreen}, {"darkGreen", doc::Highlight::Green},
                                  {"none", doc::Highlight::None},         {"GRAY50", doc::Highlight::Gray50}};
  for (const Highlight& h : highlights) {
    SCOPED_TRACE(h.name);
    run(s, "format.highlight", args({{"color", h.name}}));
    EXPECT_EQ(props_at(s, 0, 0).highlight, h.want);
  }
  run(s, "format.highlight");
  EXPECT_EQ(props_at(s, 0, 0).highlight, doc::Highlight::Yellow);

  run(s, "format.charStyle", args({{"style", "HEADING 1"}}));
  EXPECT_EQ(props_at(s, 0, 0).style, "Heading1");
}

TEST(CharSetters, FontSetsLatinAndComplexScript) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.font", args({{"name", "  Arial  "}}));
  EXPECT_EQ(props_at(s, 0, 0).font, "Arial");
  EXPECT_EQ(props_at(s, 0, 0).font_cs, "Arial");
  EXPECT_FALSE(props_at(s, 0, 0).font_ea.has_value());
  run(s, "format.font", args({{"eastAsia", "MS Mincho"}}));
  EXPECT_EQ(props_at(s, 0, 0).font_ea, "MS Mincho");
  EXPECT_EQ(props_at(s, 0, 0).font, "Arial");
}

TEST(CharSetters, OverlayCompletesComplexScriptFields) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.set", json(R"({"props": {"size": 14, "bold": true}})"));
  EXPECT_EQ(props_at(s, 0, 0).size_cs, 14.0F);
  EXPECT_EQ(props_at(s, 0, 0).bold_cs, true);
  run(s, "format.set", json(R"({"props": {"sizeCs": 10, "size": 16}})"));
  EXPECT_EQ(props_at(s, 0, 0).size_cs, 10.0F);
  EXPECT_EQ(props_at(s, 0, 0).size, 16.0F);
}

TEST(SizeSteps, LadderAndOnePoint) {
  struct Case {
    float from;
    std::string_view id;
    float want;
  };
  const Case cases[] = {{12, "format.growFont", 14},    {10.5F, "format.growFont", 11}, {72, "format.growFont", 80},
                        {1638, "format.growFont", 1638}, {14, "format.shrinkFont", 12}, {9, "format.shrinkFont", 8},
                        {8, "format.shrinkFont", 1},     {100, "format.shrinkFont", 72}, {1, "format.shrinkFont1", 1},
                        {1638, "format.growFont1", 1638}, {10, "format.growFont1", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.from));
    auto s = formatting_session("abc");
    select(s, at(0, 0), at(0, 3));
    run(s, "format.size", args({{"size", c.from}}));
    run(s, c.id);
    EXPECT_EQ(props_at(s, 0, 0).size, c.want);
  }
}

TEST(SizeSteps, MixedSelectionStepsFromItsFirstRun) {
  auto s = formatting_session("abcd");
  select(s, at(0, 0), at(0, 2));
  run(s, "format.size", args({{"size", 10}}));
  select(s, at(0, 2), at(0, 4));
  run(s, "format.size", args({{"size", 20}}));
  select(s, at(0, 0), at(0, 4));
  run(s, "format.growFont1");
  EXPECT_EQ(props_at(s, 0, 0).size, 11.0F);
  EXPECT_EQ(props_at(s, 0, 3).size, 11.0F);
}

TEST(AdvancedSpacing, ClampedNotRefused) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.spacing", args({{"points", 250}}));
  EXPECT_EQ(props_at(s, 0, 0).spacing, 100.0F);
  run(s, "format.scale", args({{"percent", 0}}));
  EXPECT_EQ(props_at(s, 0, 0).scale, 1.0F);
  run(s, "format.position", args({{"points", -2000}}));
  EXPECT_EQ(props_at(s, 0, 0).position, -1584.0F);
  run(s, "format.shading", args({{"color", "#00FF00"}}));
  EXPECT_EQ(props_at(s, 0, 0).shading, (doc::Rgb{0, 255, 0}));
  run(s, "format.shading", args({{"color", "red"}}));
  EXPECT_FALSE(props_at(s, 0, 0).shading.has_value());
}

TEST(Clearing, ResetKeepsStyleAndMarksClearDropsStyleAndParagraph) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.set", json(R"({"props": {"bold": true, "color": "FF0000", "style": "Strong", "link": "#x"}})"));
  run(s, "para.alignCenter");
  run(s, "format.resetChar");
  auto p = props_at(s, 0, 1);
  EXPECT_FALSE(p.bold.has_value());
  EXPECT_FALSE(p.color.has_value());
  EXPECT_EQ(p.style, "Strong");
  EXPECT_EQ(p.link, "#x");
  EXPECT_EQ(para_of(s, 0).props.align, doc::Align::Center);
  run(s, "format.clear");
  p = props_at(s, 0, 1);
  EXPECT_FALSE(p.style.has_value());
  EXPECT_EQ(p.link, "#x");
  EXPECT_EQ(para_of(s, 0).props, doc::ParaProps{});
}

TEST(Clearing, ResetAtCaretBetweenWordsClearsOnlyThePendingFormat) {
  auto s = formatting_session("ab cd");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");
  s.selection = doc::Selection::caret(at(0, 2));
  run(s, "format.resetChar");
  EXPECT_EQ(props_at(s, 0, 0).bold, true);
  ASSERT_TRUE(s.pending_format);
  EXPECT_TRUE(doc::char_props_is_default(*s.pending_format));
}

TEST(FontDialog, QueuesTheRequestWithoutEditing) {
  auto s = formatting_session("abc");
  const auto before = s.document;
  run(s, "format.fontDialog");
  ASSERT_FALSE(s.ui_requests.empty());
  EXPECT_EQ(s.ui_requests.back(), args({{"open", "font"}}));
  EXPECT_EQ(s.document, before);
}

}  // namespace
}  // namespace inkwright::commands
