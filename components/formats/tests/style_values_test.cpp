// Colours in style text and data URLs.
#include <formats/style_values.h>
#include <gtest/gtest.h>

namespace inkwright::formats {
namespace {

TEST(CssColour, Forms) {
  struct Case {
    std::string_view text;
    std::optional<doc::Rgb> rgb;
  };
  const Case cases[] = {
      {"  #FFF  ", doc::Rgb{255, 255, 255}},    {"#f0f8", doc::Rgb{255, 0, 255}},
      {"#12345678", doc::Rgb{0x12, 0x34, 0x56}}, {"#1234567", std::nullopt},
      {"#12", std::nullopt},                    {"#ff8000", doc::Rgb{255, 128, 0}},
      {"##ff8000", doc::Rgb{255, 128, 0}},      {"RGB(255, 0, 0)", doc::Rgb{255, 0, 0}},
      {"rgb(100% 50% 0% / 0.5)", doc::Rgb{255, 128, 0}}, {"rgba(10,20,30,0.4)", doc::Rgb{10, 20, 30}},
      {"rgb(10, 20)", std::nullopt},            {"rgb(a, 2, 3)", std::nullopt},
      {"rgb(300, -5, 12.5)", doc::Rgb{255, 0, 13}}, {"hsl(120, 100%, 50%)", doc::Rgb{0, 255, 0}},
      {"hsl(0.5turn 100% 50%)", doc::Rgb{0, 255, 255}}, {"hsl(3.14159rad, 1, 0.5)", doc::Rgb{0, 255, 255}},
      {"hsl(-120, 100%, 50%)", doc::Rgb{0, 0, 255}}, {"hsl(0, 0%, 50%)", doc::Rgb{128, 128, 128}},
      {"hsl(10, 20%)", std::nullopt},           {"Grey", doc::Rgb{128, 128, 128}},
      {"transparent", std::nullopt},            {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_css_color(c.text), c.rgb) << c.text;
}

TEST(DataUrl, Payloads) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    std::string_view url;
    std::optional<Bytes> bytes;
  };
  const Case cases[] = {
      {"data:image/png;base64,iVBORw0KGgo=", Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}},
      {"  data:,Hello%20World", Bytes{'H', 'e', 'l', 'l', 'o', ' ', 'W', 'o', 'r', 'l', 'd'}},
      {"DATA:image/png;base64,AAAA", std::nullopt},
      {"data:image/png;base64", std::nullopt},
      {"data:image/png;BASE64,QQ==", Bytes{'Q', 'Q', '=', '='}},
      {"data:;base64,QU JD=ignored", Bytes{'A', 'B', 'C'}},
      {"data:;base64,QUJ*", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_data_url(c.url), c.bytes) << c.url;
}

}  // namespace
}  // namespace inkwright::formats
