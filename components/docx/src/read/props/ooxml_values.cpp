// The shared number, flag and length parsers of the DOCX readers.
#include "docx/ooxml_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <base/unicode.h>

#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxNumberText = 40;
constexpr std::size_t kMaxCappedXml = 65536;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// A whole text as a double; a leading '+' is allowed (from_chars refuses it).
std::optional<double> parse_double(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // "+-1" must not pass as a number.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::int64_t saturate_round(double v) {
  const double r = std::round(v);  // halves away from zero
  if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<std::uint32_t> parse_ooxml_hex(std::string_view text) {
  text = ooxml_trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string_view ooxml_trim(std::string_view text) { return base::trim_white_space(text); }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::int64_t> parse_ooxml_int(std::string_view text) {
  text = ooxml_trim(text);
  if (text.empty() || text.size() > kMaxNumberText) return std::nullopt;
  std::size_t i = 0;
  if (text[0] == '+' || text[0] == '-') i = 1;
  bool all_digits = i < text.size();
  for (std::size_t k = i; k < text.size(); ++k)
    if (!is_digit(text[k])) all_digits = false;
  if (all_digits) {
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc{} && ptr == digits.data() + digits.size()) return value;
  }
  const auto d = parse_double(text);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return saturate_round(*d);
}

bool ooxml_on_off(const XmlElement& element) {
  const auto val = xml_attr(element, "w:val");
  if (!val) return true;
  const std::string_view t = ooxml_trim(*val);
  return !(t == "0" || t == "off" || t == "false" || t == "False" || t == "FALSE");
}

std::optional<float> parse_length_pt(std::string_view text, float divisor) {
  text = ooxml_trim(text);
  if (text.empty() || text.size() > kMaxNumberText) return std::nullopt;
  std::size_t i = 0;
  if (text[0] == '+' || text[0] == '-') i = 1;
  while (i < text.size()) {
    const char c = text[i];
    if (is_digit(c) || c == '.') {
      ++i;
      continue;
    }
    if (c == 'e' || c == 'E') {
      if (i + 1 < text.size() && is_digit(text[i + 1])) {
        i += 2;
        continue;
      }
      if (i + 2 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-') && is_digit(text[i + 2])) {
        i += 3;
        continue;
      }
    }
    break;
  }
  const auto number = parse_double(text.substr(0, i));
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const std::string unit = ascii_lower(ooxml_trim(text.substr(i)));
  double pt = 0;
  if (unit.empty()) {
    pt = *number / static_cast<double>(divisor);
  } else if (unit == "pt") {
    pt = *number;
  } else if (unit == "in") {
    pt = *number * 72.0;
  } else if (unit == "cm") {
    pt = *number * 72.0 / 2.54;
  } else if (unit == "mm") {
    pt = *number * 72.0 / 25.4;
  } else if (unit == "pc" || unit == "pi") {
    pt = *number * 12.0;
  } else if (unit == "px") {
    pt = *number * 0.75;
  } else if (unit == "emu") {
    pt = *number / 12700.0;
  } else {
    return std::nullopt;
  }
  const float single = static_cast<float>(pt);
  if (!std::isfinite(single)) return std::nullopt;
  if (single > kMaxLengthPt) return kMaxLengthPt;
  if (single < -kMaxLengthPt) return -kMaxLengthPt;
  return single;
}

std::optional<float> xml_attr_length_pt(const XmlElement& element, std::string_view name) {
  const auto v = xml_attr(element, name);
  if (!v) return std::nullopt;
  return parse_length_pt(*v, 20.0f);
}

std::optional<float> parse_auto_line_spacing(std::string_view text) {
  const std::string_view t = ooxml_trim(text);
  const bool has_unit = !t.empty() && is_ascii_letter(t.back());
  const auto v = parse_length_pt(t, 240.0f);
  if (!v) return std::nullopt;
  if (!has_unit) return v;
  return *v * 20.0f / 240.0f;
}

std::optional<std::uint32_t> parse_ooxml_percent(std::string_view text) {
  text = ooxml_trim(text);
  if (text.empty()) return std::nullopt;
  if (text.back() == '%') {
    const auto d = parse_double(text.substr(0, text.size() - 1));
    if (!d || !std::isfinite(*d)) return std::nullopt;
    const double v = *d * 1000.0;
    if (v < 0 || v > 4294967295.0) return std::nullopt;
    const double r = std::round(v);
    if (r > 4294967295.0) return std::nullopt;
    return static_cast<std::uint32_t>(r);
  }
  std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!is_digit(c)) return std::nullopt;
  std::uint32_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::string emu_string_from_pt(float points) {
  double p = std::isnan(points) ? 0.0 : static_cast<double>(points);
  if (p > kMaxLengthPt) p = kMaxLengthPt;
  if (p < -kMaxLengthPt) p = -kMaxLengthPt;
  return std::to_string(static_cast<std::int64_t>(std::round(p * 12700.0)));
}

std::string element_xml_capped(const XmlElement* element) {
  if (element == nullptr) return {};
  std::string out;
  xml_write_element(*element, out, 0);
  if (out.size() > kMaxCappedXml) return {};
  return out;
}

}  // namespace inkwright::docx
