// Effective run and paragraph formats: defaults, clamps, derived values, and the
// bounds of glyph effects.
#include <doc/effective_format.h>
#include <doc/text_effect_limits.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

void expect_float(float actual, float expected) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << actual;
  else
    EXPECT_FLOAT_EQ(actual, expected);
}

TEST(EffectiveCharFormat, NothingSetGivesDefaults) {
  EffectiveCharFormat f = effective_char_format(CharProps{});
  EXPECT_EQ(f.font, "Aptos");
  EXPECT_EQ(f.font_cs, "Aptos");
  EXPECT_EQ(f.size, 11);
  EXPECT_EQ(f.size_cs, 11);
  EXPECT_EQ(f.scale, 100);
  EXPECT_EQ(f.spacing, 0);
  EXPECT_EQ(f.kern, 0);
  EXPECT_TRUE(f.color.is_auto());
  EXPECT_EQ(f.underline, Underline::None);
  EXPECT_EQ(f.vert_align, VertAlign::Baseline);
  EXPECT_FALSE(f.bold || f.italic || f.strike || f.double_strike || f.caps || f.small_caps || f.hidden ||
               f.outline || f.shadow || f.emboss || f.engrave || f.no_proof || f.rtl || f.cs || f.bold_cs ||
               f.italic_cs);
  EXPECT_FALSE(f.highlight || f.border || f.text_effects || f.lang || f.link || f.fmt_change);
  EffectiveCharFormat expected;
  expected.font = expected.font_cs = "Aptos";
  EXPECT_EQ(f, expected);
}

struct CharNumberCase {
  const char* name;
  std::optional<float> CharProps::*prop;
  float EffectiveCharFormat::*out;
  float value;
  float expected;
};

TEST(EffectiveCharFormat, ClampsNumbers) {
  const CharNumberCase cases[] = {
      {"size 0.5", &CharProps::size, &EffectiveCharFormat::size, 0.5f, 1},
      {"size 2000", &CharProps::size, &EffectiveCharFormat::size, 2000, 1638},
      {"size inf", &CharProps::size, &EffectiveCharFormat::size, kInf, 1638},
      {"size -inf", &CharProps::size, &EffectiveCharFormat::size, -kInf, 1},
      {"size NaN passes", &CharProps::size, &EffectiveCharFormat::size, kNaN, kNaN},
      {"spacing -500", &CharProps::spacing, &EffectiveCharFormat::spacing, -500, -100},
      {"spacing 100.5", &CharProps::spacing, &EffectiveCharFormat::spacing, 100.5f, 100},
      {"spacing NaN passes", &CharProps::spacing, &EffectiveCharFormat::spacing, kNaN, kNaN},
      {"scale 700", &CharProps::scale, &EffectiveCharFormat::scale, 700, 600},
      {"scale 0", &CharProps::scale, &EffectiveCharFormat::scale, 0, 1},
      {"position 1000", &CharProps::position, &EffectiveCharFormat::position, 1000, 800},
      {"position -1000", &CharProps::position, &EffectiveCharFormat::position, -1000, -800},
      {"kern inf", &CharProps::kern, &EffectiveCharFormat::kern, kInf, 0},
      {"kern NaN", &CharProps::kern, &EffectiveCharFormat::kern, kNaN, 0},
      {"kern -3", &CharProps::kern, &EffectiveCharFormat::kern, -3, 0},
      {"kern 2000", &CharProps::kern, &EffectiveCharFormat::kern, 2000, 1638},
      {"size_cs 0", &CharProps::size_cs, &EffectiveCharFormat::size_cs, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharProps p;
    p.*(c.prop) = c.value;
    expect_float(effective_char_format(p).*(c.out), c.expected);
  }
}

TEST(EffectiveCharFormat, ChoosesFonts) {
  struct Case {
    const char* name;
    std::optional<std::string> font, sym_font, font_cs;
    std::string expected_font, expected_cs;
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}, "Aptos", "Aptos"},
      {"font", "Arial", {}, {}, "Arial", "Arial"},
      {"empty font stays empty", "", {}, {}, "", ""},
      {"symbol font wins but not for complex script", "Arial", "Wingdings", {}, "Wingdings", "Arial"},
      {"blank symbol font ignored", "Arial", " \t ", {}, "Arial", "Arial"},
      {"empty symbol font ignored", {}, "", {}, "Aptos", "Aptos"},
      {"complex-script font", "Arial", {}, "Noto Naskh", "Arial", "Noto Naskh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharProps p;
    p.font = c.font;
    p.sym_font = c.sym_font;
    p.font_cs = c.font_cs;
    EffectiveCharFormat f = effective_char_format(p);
    EXPECT_EQ(f.font, c.expected_font);
    EXPECT_EQ(f.font_cs, c.expected_cs);
  }
}

TEST(EffectiveCharFormat, ComplexScriptFallsBackToPlainValues) {
  struct Case {
    std::optional<bool> bold, bold_cs;
    std::optional<float> size, size_cs;
    bool expected_bold_cs;
    float expected_size_cs;
  };
  const Case cases[] = {
      {true, {}, 14, {}, true, 14},
      {true, false, 14, 9, false, 9},
      {{}, true, {}, 5000, true, 1638},
      {false, {}, {}, {}, false, 11},
  };
  for (const auto& c : cases) {
    CharProps p;
    p.bold = c.bold;
    p.bold_cs = c.bold_cs;
    p.size = c.size;
    p.size_cs = c.size_cs;
    EffectiveCharFormat f = effective_char_format(p);
    EXPECT_EQ(f.bold_cs, c.expected_bold_cs);
    EXPECT_FLOAT_EQ(f.size_cs, c.expected_size_cs);
  }
}

TEST(EffectiveCharFormat, ComplexScriptFormatSwapsFourFields) {
  CharProps p;
  p.font = "Arial";
  p.font_cs = "Noto Naskh";
  p.size = 10;
  p.size_cs = 14;
  p.bold = true;
  p.bold_cs = false;
  p.italic_cs = true;
  p.underline = Underline::Double;
  TextEffects fx;
  fx.glow = Glow{{1, 2, 3}, 5, 0};
  p.text_effects = fx;
  EffectiveCharFormat base = effective_char_format(p);
  EffectiveCharFormat cs = complex_script_char_format(base);
  EXPECT_EQ(cs.font, "Noto Naskh");
  EXPECT_EQ(cs.size, 14);
  EXPECT_FALSE(cs.bold);
  EXPECT_TRUE(cs.italic);
  EXPECT_EQ(cs.font_cs, "Noto Naskh");
  EXPECT_EQ(cs.underline, Underline::Double);
  EXPECT_EQ(cs.text_effects, base.text_effects);
  EXPECT_EQ(base.font, "Arial");  // the source is untouched
}

TEST(EffectiveCharFormat, HighlightColours) {
  struct Case {
    Highlight value;
    std::optional<Rgb> expected;
  };
  const Case cases[] = {
      {Highlight::None, std::nullopt},        {Highlight::Yellow, Rgb{0xFF, 0xFF, 0}},
      {Highlight::BrightGreen, Rgb{0, 0xFF, 0}}, {Highlight::Turquoise, Rgb{0, 0xFF, 0xFF}},
      {Highlight::Pink, Rgb{0xFF, 0, 0xFF}},  {Highlight::Blue, Rgb{0, 0, 0xFF}},
      {Highlight::Red, Rgb{0xFF, 0, 0}},      {Highlight::DarkBlue, Rgb{0, 0, 0x80}},
      {Highlight::Teal, Rgb{0, 0x80, 0x80}},  {Highlight::Green, Rgb{0, 0x80, 0}},
      {Highlight::Violet, Rgb{0x80, 0, 0x80}}, {Highlight::DarkRed, Rgb{0x80, 0, 0}},
      {Highlight::DarkYellow, Rgb{0x80, 0x80, 0}}, {Highlight::Gray50, Rgb{0x80, 0x80, 0x80}},
      {Highlight::Gray25, Rgb{0xC0, 0xC0, 0xC0}}, {Highlight::Black, Rgb{0, 0, 0}},
      {Highlight::White, Rgb{0xFF, 0xFF, 0xFF}},  {static_cast<Highlight>(17), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.value));
    CharProps p;
    p.highlight = c.value;
    EXPECT_EQ(effective_char_format(p).highlight, c.expected);
  }
}

TEST(EffectiveCharFormat, InvisibleBorderDropped) {
  struct Case {
    BorderStyle style;
    float width;
    bool kept;
  };
  const Case cases[] = {{BorderStyle::Single, 0, false},
                        {BorderStyle::None, 2, false},
                        {BorderStyle::Single, kNaN, false},
                        {BorderStyle::Double, 0.5f, true}};
  for (const auto& c : cases) {
    CharProps p;
    p.border = Border{c.style, c.width, std::nullopt, 0};
    EXPECT_EQ(effective_char_format(p).border.has_value(), c.kept);
  }
}

TEST(EffectiveCharFormat, TextEffectsNormalisedOrDropped) {
  CharProps p;
  p.text_effects = TextEffects{};
  EXPECT_FALSE(effective_char_format(p).text_effects) << "nothing set";

  TextEffects only_empty_glow;
  only_empty_glow.glow = Glow{{}, 0, 10};
  p.text_effects = only_empty_glow;
  EXPECT_FALSE(effective_char_format(p).text_effects) << "glow of no size leaves nothing";

  TextEffects shadow;
  shadow.shadow = Shadow{{}, kNaN, 500, 10, -45, false};
  p.text_effects = shadow;
  auto f = effective_char_format(p);
  ASSERT_TRUE(f.text_effects && f.text_effects->shadow);
  EXPECT_EQ(f.text_effects->shadow->transparency, 60);
  EXPECT_EQ(f.text_effects->shadow->blur, 100);
  EXPECT_EQ(f.text_effects->shadow->angle, 315);
}

TEST(EffectiveCharFormat, MarksCopied) {
  CharProps p;
  p.link = "#top";
  p.ins = 3;
  p.del = 4;
  p.fmt_change = PropChange<CharProps>{7, CharProps{}};
  p.style = "Strong";
  EffectiveCharFormat f = effective_char_format(p);
  EXPECT_EQ(f.link, "#top");
  EXPECT_EQ(f.ins, 3u);
  EXPECT_EQ(f.del, 4u);
  EXPECT_EQ(f.fmt_change, 7u);
}

TEST(EffectiveParaFormat, NothingSetGivesDefaults) {
  EffectiveParaFormat f = effective_para_format(ParaProps{}, "Normal");
  EXPECT_EQ(f.style, "Normal");
  EXPECT_EQ(f.align, Align::Left);
  EXPECT_EQ(f.line_spacing, LineSpacing::multiple(1.0f));
  EXPECT_TRUE(f.tabs.empty());
  EXPECT_FALSE(f.borders || f.frame || f.numbering || f.outline_level || f.drop_cap_font);
  EXPECT_TRUE(f.widow_control && f.kinsoku && f.word_wrap && f.overflow_punct && f.auto_space_de &&
              f.auto_space_dn && f.snap_to_grid);
  EXPECT_FALSE(f.top_line_punct || f.keep_next || f.keep_lines || f.contextual_spacing || f.bidi);
  EXPECT_EQ(f.space_before, 0);
  EXPECT_EQ(f.space_after, 0);
  EXPECT_EQ(f.drop_cap, 0);
}

TEST(EffectiveParaFormat, SortsTabsAndDropsClearAndNonFinite) {
  ParaProps p;
  p.tabs = std::vector<TabStop>{{72, TabAlign::Left},    {36, TabAlign::Clear},  {36, TabAlign::Decimal},
                                {18, TabAlign::Right},   {kNaN, TabAlign::Left}, {kInf, TabAlign::Left},
                                {36, TabAlign::Center}};
  EffectiveParaFormat f = effective_para_format(p, "Normal");
  std::vector<TabStop> expected = {
      {18, TabAlign::Right}, {36, TabAlign::Decimal}, {36, TabAlign::Center}, {72, TabAlign::Left}};
  EXPECT_EQ(f.tabs, expected);
}

TEST(EffectiveParaFormat, LineSpacingPerRule) {
  struct Case {
    const char* name;
    LineSpacing in;
    LineSpacing expected;
  };
  const Case cases[] = {
      {"exactly 0.5", LineSpacing::exactly(0.5f), LineSpacing::exactly(0.7f)},
      {"exactly inf", LineSpacing::exactly(kInf), LineSpacing::exactly(12)},
      {"exactly 2000", LineSpacing::exactly(2000), LineSpacing::exactly(1584)},
      {"multiple 200", LineSpacing::multiple(200), LineSpacing::multiple(132)},
      {"multiple 0", LineSpacing::multiple(0), LineSpacing::multiple(0.06f)},
      {"multiple NaN", LineSpacing::multiple(kNaN), LineSpacing::multiple(1)},
      {"atLeast NaN", LineSpacing::at_least(kNaN), LineSpacing::at_least(0)},
      {"atLeast -4", LineSpacing::at_least(-4), LineSpacing::at_least(0)},
      {"atLeast 18", LineSpacing::at_least(18), LineSpacing::at_least(18)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.line_spacing = c.in;
    EXPECT_EQ(effective_para_format(p, "").line_spacing, c.expected);
  }
}

struct ParaNumberCase {
  const char* name;
  std::optional<float> ParaProps::*prop;
  float EffectiveParaFormat::*out;
  float value;
  float expected;
};

TEST(EffectiveParaFormat, ClampsLengths) {
  const ParaNumberCase cases[] = {
      {"indent 2000", &ParaProps::indent_left, &EffectiveParaFormat::indent_left, 2000, 1584},
      {"indent -inf", &ParaProps::indent_first, &EffectiveParaFormat::indent_first, -kInf, -1584},
      {"indent NaN passes", &ParaProps::indent_right, &EffectiveParaFormat::indent_right, kNaN, kNaN},
      {"chars NaN", &ParaProps::indent_left_chars, &EffectiveParaFormat::indent_left_chars, kNaN, 0},
      {"chars inf", &ParaProps::indent_first_chars, &EffectiveParaFormat::indent_first_chars, kInf, 0},
      {"chars 3000", &ParaProps::indent_right_chars, &EffectiveParaFormat::indent_right_chars, 3000, 1584},
      {"space before -5", &ParaProps::space_before, &EffectiveParaFormat::space_before, -5, 0},
      {"space after NaN passes", &ParaProps::space_after, &EffectiveParaFormat::space_after, kNaN, kNaN},
      {"drop cap distance NaN", &ParaProps::drop_cap_distance, &EffectiveParaFormat::drop_cap_distance, kNaN, 0},
      {"drop cap distance 2000", &ParaProps::drop_cap_distance, &EffectiveParaFormat::drop_cap_distance, 2000,
       1584},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.*(c.prop) = c.value;
    expect_float(effective_para_format(p, "").*(c.out), c.expected);
  }
}

TEST(EffectiveParaFormat, AutoSpacingWins) {
  ParaProps p;
  p.space_before = 30;
  p.space_before_auto = true;
  p.space_after = 30;
  p.space_after_auto = false;
  EffectiveParaFormat f = effective_para_format(p, "");
  EXPECT_EQ(f.space_before, 14);
  EXPECT_EQ(f.space_after, 30);
}

TEST(EffectiveParaFormat, OutlineLevelAndNumbering) {
  struct Case {
    std::optional<std::uint8_t> level;
    std::optional<NumRef> numbering;
    std::optional<std::uint8_t> expected_level;
    bool numbered;
  };
  const Case cases[] = {
      {9, NumRef{0, 0}, std::nullopt, false},
      {8, NumRef{1, 2}, 8, true},
      {0, std::nullopt, 0, false},
  };
  for (const auto& c : cases) {
    ParaProps p;
    p.outline_level = c.level;
    p.numbering = c.numbering;
    EffectiveParaFormat f = effective_para_format(p, "");
    EXPECT_EQ(f.outline_level, c.expected_level);
    EXPECT_EQ(f.numbering.has_value(), c.numbered);
  }
}

TEST(EffectiveParaFormat, DropCapAndFrame) {
  struct Case {
    const char* name;
    std::optional<std::uint8_t> drop_cap;
    std::optional<std::string> font;
    std::uint8_t expected_lines;
    bool frame_kept;
    std::optional<std::string> expected_font;
  };
  const Case cases[] = {
      {"drop cap loses frame", 3, "Georgia", 3, false, "Georgia"},
      {"lines capped at 10", 12, {}, 10, false, {}},
      {"zero keeps frame", 0, "  ", 0, true, {}},
      {"unset keeps frame", {}, "", 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.drop_cap = c.drop_cap;
    p.drop_cap_font = c.font;
    p.frame = TextFrame{};
    EffectiveParaFormat f = effective_para_format(p, "");
    EXPECT_EQ(f.drop_cap, c.expected_lines);
    EXPECT_EQ(f.frame.has_value(), c.frame_kept);
    EXPECT_EQ(f.drop_cap_font, c.expected_font);
  }
}

TEST(EffectiveParaFormat, BordersKeptWholeWhenOneSideShows) {
  Border hidden{BorderStyle::Single, 0, std::nullopt, 0};
  Border none_style{BorderStyle::None, 3, std::nullopt, 0};
  Border shown{BorderStyle::Single, 0.5f, Rgb{1, 2, 3}, 1};

  ParaProps p;
  Borders invisible;
  invisible.top = hidden;
  invisible.bottom = none_style;
  p.borders = invisible;
  EXPECT_FALSE(effective_para_format(p, "").borders);

  Borders one_shown;
  one_shown.top = hidden;
  one_shown.inside_v = shown;
  p.borders = one_shown;
  auto f = effective_para_format(p, "");
  ASSERT_TRUE(f.borders);
  EXPECT_EQ(*f.borders, *p.borders);  // the invisible side stays
}

TEST(TextEffectLimits, GradientStops) {
  TextFillGradient g;
  const float positions[] = {90, 10, 50, 40, 250, kNaN, 40, 70, 20, 30, 5, 6};
  for (int i = 0; i < 12; ++i) g.stops.push_back(GradStop{positions[i], Rgb{static_cast<std::uint8_t>(i), 0, 0}, 0});
  g.angle = -90;
  auto out = text_fill_normalized(TextFill{g});
  ASSERT_TRUE(out);
  const auto& n = std::get<TextFillGradient>(*out);
  ASSERT_EQ(n.stops.size(), 10u);
  std::vector<std::pair<float, int>> got;
  for (const auto& s : n.stops) got.emplace_back(s.pos, s.color.r);
  // NaN goes to 0, 250 to 100; the two stops at 40 keep their order (3 before 6).
  std::vector<std::pair<float, int>> expected = {{0, 5},  {10, 1}, {20, 8},  {30, 9},  {40, 3},
                                                 {40, 6}, {50, 2}, {70, 7},  {90, 0},  {100, 4}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(n.angle, 270);
}

TEST(TextEffectLimits, Angles) {
  struct Case {
    float in;
    float gradient;
    float shadow;
  };
  const Case cases[] = {{-90, 270, 270}, {720, 0, 0},     {1e9f, 280, 280},  {kNaN, 0, 45},
                        {-45, 315, 315}, {360, 0, 0},     {-1e-6f, 0, 0},    {kInf, 0, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    TextFillGradient g;
    g.stops = {GradStop{}};
    g.angle = c.in;
    auto fill = text_fill_normalized(TextFill{g});
    ASSERT_TRUE(fill);
    EXPECT_FLOAT_EQ(std::get<TextFillGradient>(*fill).angle, c.gradient);
    TextEffects fx;
    fx.shadow = Shadow{};
    fx.shadow->angle = c.in;
    EXPECT_FLOAT_EQ(text_effects_normalized(fx).shadow->angle, c.shadow);
  }
}

TEST(TextEffectLimits, MembersBounded) {
  EXPECT_FALSE(text_fill_normalized(TextFill{TextFillGradient{}}));

  TextEffects fx;
  fx.fill = TextFill{TextFillGradient{}};
  fx.outline = TextOutline{std::nullopt, kNaN, 300};
  fx.glow = Glow{{}, 200, kNaN};
  fx.reflection = Reflection{kNaN, kNaN, kNaN, kNaN};
  TextEffects n = text_effects_normalized(fx);
  EXPECT_FALSE(n.fill);
  ASSERT_TRUE(n.outline && n.glow && n.reflection);
  EXPECT_EQ(n.outline->width, 0.75f);
  EXPECT_EQ(n.outline->transparency, 100);
  EXPECT_EQ(n.glow->size, 150);
  EXPECT_EQ(n.glow->transparency, 60);
  EXPECT_EQ(*n.reflection, (Reflection{50, 50, 0, 0}));

  for (float size : {0.0f, -4.0f, kNaN}) {
    TextEffects g;
    g.glow = Glow{{}, size, 0};
    EXPECT_FALSE(text_effects_normalized(g).glow) << size;
  }
}

}  // namespace
}  // namespace inkwright::doc
