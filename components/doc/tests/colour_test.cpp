#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/para_props.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace inkwright::doc {
namespace {

TEST(ColourHex, Parses) {
  struct Case {
    std::string_view text;
    std::optional<Rgb> want;
  };
  const Case cases[] = {
      {"#A1b2C3", Rgb{161, 178, 195}},
      {" \ta1b2c3 ", Rgb{161, 178, 195}},
      {"\u3000a1b2c3\u00A0", Rgb{161, 178, 195}},  // Unicode white space trims too
      {"000000", Rgb{0, 0, 0}},
      {"FFFFFF", Rgb{255, 255, 255}},
      {"##a1b2c3", std::nullopt},
      {"a1b2c", std::nullopt},
      {"a1b2c3d", std::nullopt},
      {"+a1b2c3", std::nullopt},
      {"g1b2c3", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
      {"a1 b2c3", std::nullopt},
      {"\xff\xfe" "a1b2c3", std::nullopt},  // malformed UTF-8 is not white space
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(color_from_hex(c.text), c.want);
  }
}

TEST(ColourStr, AutoAndHex) {
  struct Case {
    std::string_view text;
    std::optional<Color> want;
  };
  const Case cases[] = {
      {"auto", Color::automatic()},
      {"AUTO", Color::automatic()},
      {"Automatic", Color::automatic()},
      {"auto ", std::nullopt},
      {" auto", std::nullopt},
      {"autom", std::nullopt},
      {"000000", Color::from_rgb({0, 0, 0})},
      {" #ff8000 ", Color::from_rgb({255, 128, 0})},
      {"nope", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(color_from_str(c.text), c.want);
  }
  EXPECT_FALSE(color_from_str("000000")->is_auto());
}

TEST(ColourHex, WritesUpperCaseDigits) {
  EXPECT_EQ(rgb_to_hex({10, 0, 255}), "0A00FF");
  EXPECT_EQ(rgb_to_hex({0, 0, 0}), "000000");
  for (Rgb c : {Rgb{1, 2, 3}, Rgb{254, 127, 16}}) EXPECT_EQ(color_from_hex(rgb_to_hex(c)), c);
}

TEST(Highlight, FromOoxmlNames) {
  struct Case {
    std::string_view text;
    Highlight want;
  };
  const Case cases[] = {
      {"yellow", Highlight::Yellow},     {"Yellow", Highlight::None},
      {"green", Highlight::BrightGreen}, {"darkGreen", Highlight::Green},
      {"cyan", Highlight::Turquoise},    {"darkCyan", Highlight::Teal},
      {"magenta", Highlight::Pink},      {"darkMagenta", Highlight::Violet},
      {"darkGray", Highlight::Gray50},   {"lightGray", Highlight::Gray25},
      {"white", Highlight::White},       {"", Highlight::None},
      {" red", Highlight::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(highlight_from_ooxml(c.text), c.want);
  }
  EXPECT_EQ(enum_name(Highlight::BrightGreen), "brightGreen");
  EXPECT_EQ(enum_from_name<Highlight>("gray25"), Highlight::Gray25);
}

TEST(ColourTransform, NamedTransforms) {
  struct Case {
    Rgb in;
    std::string_view name;
    double x;
    Rgb want;
  };
  const Case cases[] = {
      {{200, 100, 50}, "tint", 1, {200, 100, 50}},
      {{200, 100, 50}, "tint", 0, {255, 255, 255}},
      {{200, 100, 50}, "tint", 0.5, {228, 178, 153}},  // 227.5 rounds away from zero
      {{200, 100, 50}, "shade", 0, {0, 0, 0}},
      {{200, 100, 50}, "shade", 0.5, {100, 50, 25}},
      {{200, 100, 50}, "shade", 2, {255, 200, 100}},  // clamped
      {{200, 100, 50}, "lumMod", 0, {0, 0, 0}},
      {{200, 100, 50}, "lumMod", 0.5, {100, 50, 25}},
      {{200, 100, 50}, "lumMod", 1, {200, 100, 50}},
      {{200, 100, 50}, "lumOff", 1, {255, 255, 255}},
      {{128, 128, 128}, "satMod", 3, {128, 128, 128}},
      {{200, 100, 50}, "LumMod", 0, {200, 100, 50}},  // names are exact
      {{200, 100, 50}, "alpha", 0, {200, 100, 50}},
      {{200, 100, 50}, "lumMod", std::nan(""), {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.x));
    EXPECT_EQ(apply_color_transform(c.in, c.name, c.x), c.want);
  }
}

TEST(ColourTransform, HslToRgb) {
  struct Case {
    double h, s, l;
    Rgb want;
  };
  const Case cases[] = {
      {0, 0, 0.5, {128, 128, 128}},   // grey: lightness alone, 127.5 rounds up
      {0, 0, 1.5, {255, 255, 255}},   // clamped
      {0, 1, 0.5, {255, 0, 0}},
      {1.0 / 3, 1, 0.5, {0, 255, 0}},
      {2.0 / 3, 1, 0.5, {0, 0, 255}},
      {-1.0 / 3, 1, 0.5, {0, 0, 255}},  // negative hue wraps
      {1, 1, 0.5, {255, 0, 0}},
      {0, 1, 0.25, {128, 0, 0}},
      {0, 0, -1, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.s) + "," + std::to_string(c.l));
    EXPECT_EQ(hsl_to_rgb(c.h, c.s, c.l), c.want);
  }
  Rgb nan = hsl_to_rgb(std::nan(""), std::nan(""), std::nan(""));  // must not trap
  (void)nan;
}

TEST(LineStyles, UnderlineAndBorderNames) {
  EXPECT_EQ(underline_from_ooxml("wavyDouble"), Underline::DoubleWave);
  EXPECT_EQ(underline_from_ooxml("dashDotDotHeavy"), Underline::DotDotDash);
  EXPECT_EQ(underline_from_ooxml("dashLongHeavy"), Underline::Dash);
  EXPECT_EQ(underline_from_ooxml("none"), Underline::None);
  EXPECT_EQ(underline_from_ooxml(""), Underline::Single);
  EXPECT_EQ(underline_from_ooxml("Wave"), Underline::Single);
  EXPECT_EQ(border_style_from_ooxml("dashSmallGap"), BorderStyle::Dashed);
  EXPECT_EQ(border_style_from_ooxml("nil"), BorderStyle::None);
  EXPECT_EQ(border_style_from_ooxml("dotDotDash"), BorderStyle::DotDash);
  EXPECT_EQ(border_style_from_ooxml("doubleWave"), BorderStyle::Wave);
  EXPECT_EQ(border_style_from_ooxml("apples"), BorderStyle::Single);
}

TEST(LineStyles, BordersVisible) {
  Borders b;
  EXPECT_FALSE(borders_visible(b));
  b.bottom = Border{BorderStyle::Single, 0, std::nullopt, 0};
  EXPECT_FALSE(borders_visible(b));
  b.top = Border{BorderStyle::None, 1, std::nullopt, 0};
  EXPECT_FALSE(borders_visible(b));
  b.inside_v = Border{BorderStyle::Double, 0.25f, Rgb{1, 2, 3}, 0};
  EXPECT_TRUE(borders_visible(b));
}

}  // namespace
}  // namespace inkwright::doc
