#include <formats/style_values.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include <formats/inline_routines.h>

namespace inkwright::formats {

namespace {

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ws(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> number(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

int hexd(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::vector<std::string_view> components(std::string_view rest) {
  while (!rest.empty() && rest.back() == ')') rest.remove_suffix(1);
  rest = trim(rest);
  if (auto slash = rest.find('/'); slash != std::string_view::npos) rest = rest.substr(0, slash);
  std::vector<std::string_view> out;
  const bool comma = rest.find(',') != std::string_view::npos;
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t j = i;
    while (j < rest.size() && (comma ? rest[j] != ',' : !is_ws(rest[j]))) ++j;
    auto piece = trim(rest.substr(i, j - i));
    if (!piece.empty() || comma) out.push_back(piece);
    i = j + 1;
  }
  return out;
}

std::uint8_t channel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::round(v * 255.0), 0.0, 255.0));
}

struct Named {
  std::string_view name;
  doc::Rgb rgb;
};
constexpr Named kNamed[] = {
    {"red", {255, 0, 0}},       {"lime", {0, 255, 0}},     {"blue", {0, 0, 255}},      {"cyan", {0, 255, 255}},
    {"aqua", {0, 255, 255}},    {"gray", {128, 128, 128}}, {"grey", {128, 128, 128}},  {"navy", {0, 0, 128}},
    {"teal", {0, 128, 128}},    {"black", {0, 0, 0}},      {"white", {255, 255, 255}}, {"green", {0, 128, 0}},
    {"olive", {128, 128, 0}},   {"yellow", {255, 255, 0}}, {"silver", {192, 192, 192}}, {"maroon", {128, 0, 0}},
    {"purple", {128, 0, 128}},  {"orange", {255, 165, 0}}, {"magenta", {255, 0, 255}}, {"fuchsia", {255, 0, 255}},
};

}  // namespace

std::optional<std::uint8_t> parse_rgb_component(std::string_view text) {
  text = trim(text);
  float v = 0;
  if (!text.empty() && text.back() == '%') {
    auto n = number(text.substr(0, text.size() - 1));
    if (!n) return std::nullopt;
    v = std::clamp(static_cast<float>(*n), 0.0F, 100.0F) * 2.55F;
  } else {
    auto n = number(text);
    if (!n) return std::nullopt;
    v = std::clamp(static_cast<float>(*n), 0.0F, 255.0F);
  }
  if (std::isnan(v)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0F, 255.0F));
}

std::optional<double> parse_fraction(std::string_view text) {
  text = trim(text);
  std::optional<double> v;
  if (!text.empty() && text.back() == '%') {
    v = number(text.substr(0, text.size() - 1));
    if (v) *v /= 100.0;
  } else {
    v = number(text);
  }
  if (!v) return std::nullopt;
  return std::clamp(*v, 0.0, 1.0);
}

doc::Rgb hsl_to_rgb(double h, double s, double l) {
  double hh = std::fmod(h / 360.0, 1.0);
  if (hh < 0) hh += 1;
  s = std::clamp(s, 0.0, 1.0);
  l = std::clamp(l, 0.0, 1.0);
  if (s == 0) return {channel(l), channel(l), channel(l)};
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  auto hue = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  return {channel(hue(hh + 1.0 / 3)), channel(hue(hh)), channel(hue(hh - 1.0 / 3))};
}

std::optional<doc::Rgb> parse_css_color(std::string_view text) {
  std::string t(trim(text));
  if (t.empty()) return std::nullopt;
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (t.front() == '#') {
    const std::string_view h = std::string_view(t).substr(1);
    const bool ascii = std::ranges::all_of(h, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && (h.size() == 3 || h.size() == 4)) {
      const int a = hexd(h[0]), b = hexd(h[1]), c = hexd(h[2]);
      if (a < 0 || b < 0 || c < 0) return std::nullopt;
      return doc::Rgb{static_cast<std::uint8_t>(a * 17), static_cast<std::uint8_t>(b * 17),
                      static_cast<std::uint8_t>(c * 17)};
    }
    std::string_view six = h;
    if (ascii && h.size() == 8) six = h.substr(0, 6);
    else if (!six.empty() && six.front() == '#') six.remove_prefix(1);
    six = trim(six);
    if (six.size() != 6) return std::nullopt;
    std::uint8_t v[3];
    for (int i = 0; i < 3; ++i) {
      const int a = hexd(six[2 * i]), b = hexd(six[2 * i + 1]);
      if (a < 0 || b < 0) return std::nullopt;
      v[i] = static_cast<std::uint8_t>(a * 16 + b);
    }
    return doc::Rgb{v[0], v[1], v[2]};
  }
  const std::string_view sv = t;
  for (std::string_view prefix : {"rgba(", "rgb("})
    if (sv.starts_with(prefix)) {
      std::vector<std::uint8_t> got;
      for (auto c : components(sv.substr(prefix.size())))
        if (auto v = parse_rgb_component(c)) got.push_back(*v);
      if (got.size() < 3) return std::nullopt;
      return doc::Rgb{got[0], got[1], got[2]};
    }
  for (std::string_view prefix : {"hsla(", "hsl("})
    if (sv.starts_with(prefix)) {
      auto c = components(sv.substr(prefix.size()));
      if (c.size() < 3) return std::nullopt;
      std::string_view hs = trim(c[0]);
      std::optional<double> hue;
      if (hs.ends_with("deg")) hue = number(hs.substr(0, hs.size() - 3));
      else if (hs.ends_with("rad")) { hue = number(hs.substr(0, hs.size() - 3)); if (hue) *hue *= 180.0 / std::numbers::pi; }
      else if (hs.ends_with("turn")) { hue = number(hs.substr(0, hs.size() - 4)); if (hue) *hue *= 360.0; }
      else hue = number(hs);
      std::string_view ss = trim(c[1]);
      std::optional<double> sat = ss.ends_with("%") ? number(ss.substr(0, ss.size() - 1)) : number(ss);
      if (sat && ss.ends_with("%")) *sat /= 100.0;
      const auto light = parse_fraction(c[2]);
      if (!hue || !sat || !light) return std::nullopt;
      return hsl_to_rgb(*hue, std::clamp(*sat, 0.0, 1.0), *light);
    }
  for (const auto& n : kNamed)
    if (n.name == sv) return n.rgb;
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> base64_decode_lenient(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char ch : text) {
    int v = -1;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+' || ch == '-') v = 62;
    else if (ch == '/' || ch == '_') v = 63;
    else if (ch == '=') break;
    else if (is_ws(ch)) continue;
    else return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> decode_data_url(std::string_view url) {
  url = trim(url);
  if (!url.starts_with("data:")) return std::nullopt;
  const auto comma = url.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view header = url.substr(5, comma - 5);
  const std::string_view payload = url.substr(comma + 1);
  if (header.size() >= 7 && header.ends_with(";base64")) return base64_decode_lenient(payload);
  return percent_decode(payload);
}

}  // namespace inkwright::formats
