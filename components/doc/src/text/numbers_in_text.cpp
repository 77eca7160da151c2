// Reading and writing numbers typed as text.
#include "doc/numbers_in_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/unicode.h"

namespace inkwright::doc {
namespace {

// Locales that write a full stop although their language writes a comma.
constexpr std::array<std::string_view, 15> kFullStopLocales = {
    "de-ch", "de-li", "it-ch", "es-mx", "es-us", "es-419", "es-pr", "es-do",
    "es-gt", "es-hn", "es-ni", "es-pa", "es-sv", "es-cu", "es-pe"};

constexpr std::array<std::string_view, 48> kCommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et",
    "eu", "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka",
    "kk", "ky", "lb", "lt", "lv", "mk", "mn", "nb", "nl", "nn", "no", "pl",
    "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};

constexpr std::array<char32_t, 17> kCurrencySigns = {
    0x24, 0xA2, 0xA3, 0xA5, 0x0E3F, 0x20A9, 0x20AA, 0x20AB, 0x20AC,
    0x20B1, 0x20B4, 0x20B8, 0x20B9, 0x20BA, 0x20BC, 0x20BD, 0x20BE};

bool is_currency_sign(char32_t c) {
  return std::find(kCurrencySigns.begin(), kCurrencySigns.end(), c) != kCurrencySigns.end();
}

bool is_separator_space(char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x2009 || c == 0x202F; }

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool all_ascii_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_ascii_digit); }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// Trims characters matching `drop` from both ends.
template <class Pred>
std::string_view trim_chars(std::string_view text, Pred drop) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto ch = base::decode_utf8(text, start);
    if (!drop(ch.code_point)) break;
    start += ch.length;
  }
  std::size_t end = text.size();
  while (end > start) {
    auto ch = base::decode_utf8_before(text, end);
    if (!drop(ch.code_point)) break;
    end -= ch.length;
  }
  return text.substr(start, end - start);
}

std::string_view trim_white(std::string_view text) {
  return trim_chars(text, [](char32_t c) { return base::is_white_space(c); });
}

struct CharSpan {
  std::size_t start;
  std::size_t length;
};

/// Byte spans of the characters of a text.
std::vector<CharSpan> char_spans(std::string_view text) {
  std::vector<CharSpan> out;
  for (std::size_t i = 0; i < text.size();) {
    auto ch = base::decode_utf8(text, i);
    out.push_back({i, ch.length});
    i += ch.length;
  }
  return out;
}

bool is_group_separator(char32_t c, char decimal) {
  if (c == 0x20 || c == 0xA0 || c == 0x202F || c == 0x2009 || c == 0x27 || c == 0x2019) return true;
  return (c == ',' || c == '.') && c != static_cast<char32_t>(decimal);
}

/// The integer digits of a grouped integer part, or nothing when the grouping is
/// not valid.
std::optional<std::string> integer_digits(std::string_view part, char decimal) {
  if (all_ascii_digits(part)) return std::string(part);
  std::vector<std::string_view> pieces;
  std::size_t piece_start = 0;
  for (std::size_t i = 0; i < part.size();) {
    auto ch = base::decode_utf8(part, i);
    if (is_group_separator(ch.code_point, decimal)) {
      pieces.push_back(part.substr(piece_start, i - piece_start));
      piece_start = i + ch.length;
    }
    i += ch.length;
  }
  pieces.push_back(part.substr(piece_start));
  const auto first = pieces.front();
  if (first.empty() || first.size() > 3 || first.front() == '0' || !all_ascii_digits(first)) return std::nullopt;
  std::string digits(first);
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    if (pieces[k].size() != 3 || !all_ascii_digits(pieces[k])) return std::nullopt;
    digits += pieces[k];
  }
  return digits;
}

/// Drops a leading sign character; returns true for a minus.
bool take_sign(std::string_view& text, bool& had_sign) {
  had_sign = false;
  if (text.empty()) return false;
  auto ch = base::decode_utf8(text, 0);
  if (ch.code_point == '-' || ch.code_point == 0x2013 || ch.code_point == 0x2212) {
    had_sign = true;
    text.remove_prefix(ch.length);
    return true;
  }
  if (ch.code_point == '+') {
    had_sign = true;
    text.remove_prefix(ch.length);
  }
  return false;
}

/// Whether a value lies exactly halfway between two hundredths; such values are
/// odd multiples of 1/8, and multiplying by 8 is exact in binary.
bool is_exact_half_cent(double value) {
  const double eighths = value * 8;
  return std::isfinite(eighths) && eighths == std::trunc(eighths) && std::fmod(std::fabs(eighths), 2.0) == 1.0;
}

/// The value with two decimals, halfway cases rounded away from zero.
std::string two_decimals(double value) {
  std::array<char, 400> buf{};
  if (!is_exact_half_cent(value)) {
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2);
    return std::string(buf.data(), res.ptr);
  }
  // Exactly three decimals ending in 5: drop the 5 and add one hundredth to the
  // magnitude, carrying through the digits.
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 3);
  std::string text(buf.data(), res.ptr - 1);
  std::size_t i = text.size();
  bool carry = true;
  while (carry && i > 0) {
    char& c = text[--i];
    if (c == '.' || c == '-') continue;
    if (c == '9') {
      c = '0';
    } else {
      ++c;
      carry = false;
    }
  }
  if (carry) text.insert(text[0] == '-' ? 1 : 0, 1, '1');
  return text;
}

}  // namespace

std::string language_code(std::optional<std::string_view> tag) {
  if (!tag) return {};
  std::string_view t = *tag;
  auto cut = t.find_first_of("_-");
  if (cut != std::string_view::npos) t = t.substr(0, cut);
  t = trim_white(t);
  std::string out(t);
  for (auto& c : out) c = ascii_lower(c);
  return out;
}

char decimal_separator(std::optional<std::string_view> tag) {
  std::string norm(trim_white(tag.value_or(std::string_view{})));
  for (auto& c : norm) {
    c = ascii_lower(c);
    if (c == '_') c = '-';
  }
  for (auto loc : kFullStopLocales) {
    if (norm == loc) return '.';
    if (norm.size() > loc.size() && norm.compare(0, loc.size(), loc) == 0 && norm[loc.size()] == '-') return '.';
  }
  const auto code = language_code(tag);
  if (std::find(kCommaLanguages.begin(), kCommaLanguages.end(), code) != kCommaLanguages.end()) return ',';
  return '.';
}

std::string_view trim_space_and_currency(std::string_view text) {
  return trim_chars(text, [](char32_t c) { return base::is_white_space(c) || is_currency_sign(c); });
}

std::string_view strip_currency(std::string_view text) {
  text = trim_space_and_currency(text);
  const auto spans = char_spans(text);

  // A trailing currency word: one to three letters or full stops after the last
  // separator space.
  for (std::size_t k = spans.size(); k-- > 0;) {
    if (!is_separator_space(base::decode_utf8(text, spans[k].start).code_point)) continue;
    const std::size_t after = spans.size() - k - 1;
    if (after >= 1 && after <= 3) {
      bool word = true;
      for (std::size_t j = k + 1; j < spans.size(); ++j) {
        const char32_t c = base::decode_utf8(text, spans[j].start).code_point;
        if (c != '.' && !base::is_alphabetic(c)) word = false;
      }
      if (word) text = text.substr(0, spans[k].start);
    }
    break;
  }

  // A leading three-letter currency code.
  for (std::size_t i = 0; i < text.size();) {
    auto ch = base::decode_utf8(text, i);
    if (is_separator_space(ch.code_point)) {
      auto code = text.substr(0, i);
      if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        text.remove_prefix(i + ch.length);
      break;
    }
    i += ch.length;
  }
  return trim_space_and_currency(text);
}

std::optional<double> parse_number_text(std::string_view text, std::optional<std::string_view> tag) {
  text = trim_white(text);
  if (!text.empty() && text.back() == '%') {
    text.remove_suffix(1);
    text = trim_white(text);
  }
  text = strip_currency(text);
  if (text.empty()) return std::nullopt;

  bool had_sign = false;
  const bool negative = take_sign(text, had_sign);
  if (had_sign) text = strip_currency(text);
  if (text.empty() || text.size() > 400) return std::nullopt;

  const char decimal = decimal_separator(tag);
  const auto split = text.find(decimal);
  const std::string_view int_part = split == std::string_view::npos ? text : text.substr(0, split);
  const std::optional<std::string_view> fraction =
      split == std::string_view::npos ? std::nullopt : std::optional(text.substr(split + 1));

  auto digits = integer_digits(int_part, decimal);
  if (!digits) {
    // With a comma language a single full stop is read as the decimal separator
    // when it cannot be a group separator (1.5 but not 1.500).
    if (decimal == ',' && text.find(',') == std::string_view::npos &&
        std::count(text.begin(), text.end(), '.') == 1) {
      std::string again = negative ? "-" : "";
      again += text;
      again[again.find('.')] = ',';
      return parse_number_text(again, tag);
    }
    return std::nullopt;
  }
  const std::string_view frac = fraction.value_or(std::string_view{});
  if (!all_ascii_digits(frac)) return std::nullopt;
  if (digits->empty() && frac.empty()) return std::nullopt;

  std::string decimal_text = "0" + *digits + "." + std::string(frac) + "0";
  double value = 0;
  auto res = std::from_chars(decimal_text.data(), decimal_text.data() + decimal_text.size(), value,
                             std::chars_format::fixed);
  if (res.ec == std::errc::result_out_of_range && res.ptr == decimal_text.data() + decimal_text.size()) {
    // Out of range with no non-zero integer digit is an underflow: a finite
    // value too small to hold, read as zero. Otherwise the value overflowed.
    if (digits->find_first_not_of('0') != std::string::npos) return std::nullopt;
    value = 0;
  } else if (res.ec != std::errc() || res.ptr != decimal_text.data() + decimal_text.size() ||
             !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string format_decimal(double value, std::optional<std::string_view> tag) {
  if (!std::isfinite(value)) return "0";
  std::string out;
  if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
    out = std::to_string(static_cast<std::int64_t>(value));
  } else {
    out = two_decimals(value);
    if (out == "-0.00") out = "0.00";
  }
  if (decimal_separator(tag) == ',') std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

}  // namespace inkwright::doc
