// Colour text forms, highlight names and colour transforms.
#include <doc/colour.h>

#include <base/ascii.h>
#include <base/unicode.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace inkwright::doc {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t to_byte(double v) {
  double r = std::round(v);  // half away from zero
  if (!(r > 0)) return 0;
  if (r > 255) return 255;
  return static_cast<std::uint8_t>(r);
}

struct Hsl {
  double h = 0, s = 0, l = 0;
};

Hsl rgb_to_hsl(Rgb c) {
  double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl out;
  out.l = (mx + mn) / 2;
  if (mx == mn) return out;
  double d = mx - mn;
  out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  double h;
  if (r == mx) {
    h = (g - b) / d + (g < b ? 6 : 0);
  } else if (g == mx) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  out.h = h / 6;
  return out;
}

double hue_channel(double p, double q, double t) {
  t = std::fmod(t, 1.0);
  if (t < 0) t += 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

}  // namespace

std::optional<Rgb> color_from_hex(std::string_view text) {
  std::string_view s = base::trim_white_space(text);
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6) return std::nullopt;
  int v[6];
  for (std::size_t i = 0; i < 6; ++i) {
    v[i] = hex_value(s[i]);
    if (v[i] < 0) return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
             static_cast<std::uint8_t>(v[4] * 16 + v[5])};
}

std::optional<Color> color_from_str(std::string_view text) {
  if (base::ascii_iequals(text, "auto") || base::ascii_iequals(text, "automatic")) return Color::automatic();
  auto rgb = color_from_hex(text);
  if (!rgb) return std::nullopt;
  return Color::from_rgb(*rgb);
}

std::string rgb_to_hex(Rgb c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(6);
  for (std::uint8_t b : {c.r, c.g, c.b}) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

Highlight highlight_from_ooxml(std::string_view text) {
  struct Entry { std::string_view name; Highlight value; };
  static constexpr Entry kTable[] = {
      {"none", Highlight::None},         {"yellow", Highlight::Yellow},
      {"green", Highlight::BrightGreen}, {"cyan", Highlight::Turquoise},
      {"magenta", Highlight::Pink},      {"blue", Highlight::Blue},
      {"red", Highlight::Red},           {"darkBlue", Highlight::DarkBlue},
      {"darkCyan", Highlight::Teal},     {"darkGreen", Highlight::Green},
      {"darkMagenta", Highlight::Violet}, {"darkRed", Highlight::DarkRed},
      {"darkYellow", Highlight::DarkYellow}, {"darkGray", Highlight::Gray50},
      {"lightGray", Highlight::Gray25},  {"black", Highlight::Black},
      {"white", Highlight::White},
  };
  for (const auto& e : kTable)
    if (e.name == text) return e.value;
  return Highlight::None;
}

Rgb hsl_to_rgb(double h, double s, double l) {
  if (s == 0) {
    std::uint8_t v = to_byte(l * 255);
    return Rgb{v, v, v};
  }
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  return Rgb{to_byte(hue_channel(p, q, h + 1.0 / 3) * 255), to_byte(hue_channel(p, q, h) * 255),
             to_byte(hue_channel(p, q, h - 1.0 / 3) * 255)};
}

Rgb apply_color_transform(Rgb c, std::string_view name, double x) {
  if (name == "tint") {
    auto f = [&](std::uint8_t v) { return to_byte(v * x + 255 * (1 - x)); };
    return Rgb{f(c.r), f(c.g), f(c.b)};
  }
  if (name == "shade") {
    auto f = [&](std::uint8_t v) { return to_byte(v * x); };
    return Rgb{f(c.r), f(c.g), f(c.b)};
  }
  if (name == "lumMod" || name == "lumOff" || name == "satMod") {
    Hsl hsl = rgb_to_hsl(c);
    // std::clamp with a NaN bound is undefined; a NaN fraction leaves 0.
    auto clamp01 = [](double v) { return v > 1 ? 1.0 : (v > 0 ? v : 0.0); };
    if (name == "lumMod") hsl.l = clamp01(hsl.l * x);
    else if (name == "lumOff") hsl.l = clamp01(hsl.l + x);
    else hsl.s = clamp01(hsl.s * x);
    return hsl_to_rgb(hsl.h, hsl.s, hsl.l);
  }
  return c;
}

}  // namespace inkwright::doc
