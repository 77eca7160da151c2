// Text filters and link-target tests.
#include "doc/text_filters.h"

#include <algorithm>
#include <cstdint>

#include "base/unicode.h"
#include "doc/symbol_fonts.h"

namespace inkwright::doc {
namespace {

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = ascii_lower(c);
  return out;
}

bool is_web_scheme(std::string_view scheme) {
  const auto lower = lower_ascii(scheme);
  return lower == "http" || lower == "https" || lower == "mailto";
}

/// Calls `f(code_point, bytes)` for each character; ill-formed bytes come as
/// U+FFFD with their own bytes.
template <class F>
void for_each_char(std::string_view text, F f) {
  for (std::size_t i = 0; i < text.size();) {
    auto ch = base::decode_utf8(text, i);
    f(ch.code_point, text.substr(i, ch.length));
    i += ch.length;
  }
}

}  // namespace

bool link_target_allowed(std::string_view target) {
  const std::string t = without_blanks_and_controls(target);
  if (t.empty()) return false;
  if (t.size() >= 2 && (t[0] == '/' || t[0] == '\\') && (t[1] == '/' || t[1] == '\\')) return false;
  const auto colon = t.find(':');
  if (colon == std::string::npos || colon == 0 || !is_ascii_alpha(t[0])) return true;
  const std::string_view scheme = std::string_view(t).substr(0, colon);
  const bool scheme_chars = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.';
  });
  if (!scheme_chars) return true;
  return is_web_scheme(scheme);
}

bool is_followable_link(std::string_view target) {
  const auto colon = target.find(':');
  if (colon == std::string_view::npos) return false;
  return is_web_scheme(target.substr(0, colon));
}

std::string without_blanks_and_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F) continue;
    out += c;
  }
  return out;
}

std::string one_line_text(std::string_view text, std::size_t max_chars) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size() && count < max_chars; ++count) {
    auto ch = base::decode_utf8(text, i);
    if (is_control(ch.code_point))
      out += ' ';
    else
      out += text.substr(i, ch.length);
    i += ch.length;
  }
  return out;
}

std::string_view trim_start_blank_and_control(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto ch = base::decode_utf8(text, i);
    if (!ch.valid || !(base::is_white_space(ch.code_point) || is_control(ch.code_point))) break;
    i += ch.length;
  }
  return text.substr(i);
}

std::string name_key(std::string_view text) {
  std::string out;
  for_each_char(text, [&](char32_t c, std::string_view bytes) {
    if (c == '-' || c == '_' || base::is_white_space(c)) return;
    out += bytes;
  });
  return out;
}

std::string alphanumeric_only(std::string_view text) {
  std::string out;
  for_each_char(text, [&](char32_t c, std::string_view bytes) {
    if (base::is_alphabetic(c) || base::is_numeric(c)) out += bytes;
  });
  return out;
}

std::string map_symbol_font_chars(std::string_view text, std::string_view font_name) {
  const auto table = symbol_font_map(font_name);
  if (!table) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](char32_t c, std::string_view bytes) {
    std::uint32_t mapped = 0;
    if (c >= 0xF020 && c <= 0xF0FF)
      mapped = (*table)[c - 0xF020];
    else if (c >= 0x20 && c <= 0xFF && c != 0xAD)  // the soft hyphen keeps its meaning
      mapped = (*table)[c - 0x20];
    if (mapped != 0 && mapped <= 0x10FFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF))
      base::append_utf8(out, static_cast<char32_t>(mapped));
    else
      out += bytes;
  });
  return out;
}

std::string camel_join(const std::vector<std::string_view>& words) {
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    std::string w(words[k]);
    if (k > 0 && !w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
    out += w;
  }
  return out;
}

}  // namespace inkwright::doc
