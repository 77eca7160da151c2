// Character classes and word tokenising for proofing.
#include "proof/proof_text.h"

#include <unicode/uchar.h>

#include "base/unicode.h"
#include "proof/user_words.h"

namespace inkwright::proof {
namespace {

template <typename Keep>
std::string_view trim_with(std::string_view word, Keep keep) {
  std::size_t b = 0, e = word.size();
  while (b < e) {
    auto c = base::decode_utf8(word, b);
    if (keep(c.code_point)) break;
    b += c.length;
  }
  while (e > b) {
    auto c = base::decode_utf8_before(word, e);
    if (keep(c.code_point)) break;
    e -= c.length ? c.length : 1;
  }
  return word.substr(b, e - b);
}

bool is_combining_diacritic(char32_t c) { return c >= 0x300 && c <= 0x36F; }

}  // namespace

bool is_letter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}
bool is_lower_char(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}
bool is_upper_char(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}
bool is_alnum_char(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || is_letter(c);
  return base::is_alphabetic(c) || base::is_numeric(c);
}
bool is_space_char(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 9 && c <= 13);
  return base::is_white_space(c);
}

CasePattern case_pattern(std::string_view word) {
  std::size_t upper = 0, lower = 0;
  bool first_upper = false;
  for (std::size_t i = 0; i < word.size();) {
    auto c = base::decode_utf8(word, i);
    bool up = is_upper_char(c.code_point);
    if (i == 0) first_upper = up;
    upper += up;
    lower += is_lower_char(c.code_point);
    i += c.length;
  }
  if (upper == 0) return CasePattern::Lower;
  if (upper == 1 && first_upper) return CasePattern::Capitalized;
  if (lower == 0) return CasePattern::Upper;
  return CasePattern::Mixed;
}

std::string capitalize_first(std::string_view word) {
  if (word.empty()) return {};
  auto c = base::decode_utf8(word, 0);
  std::string out = base::upper_of(c.code_point);
  out += word.substr(c.length);
  return out;
}

std::string_view trim_to_word(std::string_view word) {
  return trim_with(word, [](char32_t c) { return is_alnum_char(c) || c == 0x27; });
}
std::string_view trim_to_word_curly(std::string_view word) {
  return trim_with(word, [](char32_t c) { return is_alnum_char(c) || c == 0x27 || c == 0x2019; });
}
std::string_view trim_to_word_hyphen(std::string_view word) {
  return trim_with(word, [](char32_t c) { return is_alnum_char(c) || c == 0x2D; });
}

std::vector<std::pair<std::size_t, std::size_t>> word_spans(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  auto emit = [&](std::size_t b, std::size_t e) {
    auto inner = trim_with(text.substr(b, e - b), [](char32_t c) { return c != 0x27 && c != 0x2D && c != 0x2019; });
    if (inner.empty()) return;
    std::size_t start = static_cast<std::size_t>(inner.data() - text.data());
    out.emplace_back(start, start + inner.size());
  };
  bool in_word = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto c = base::decode_utf8(text, i);
    char32_t cp = c.code_point;
    bool word_char = is_alnum_char(cp) || cp == 0x27 || cp == 0x2019;
    if (word_char || cp == '-') {
      if (!in_word) {
        in_word = true;
        start = i;
      }
    } else if (in_word) {
      emit(start, i);
      in_word = false;
    }
    i += c.length;
  }
  if (in_word) emit(start, text.size());
  return out;
}

bool word_is_exempt(std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  std::string_view w = trim_to_word(word);
  while (w.starts_with('\'')) w.remove_prefix(1);
  while (w.ends_with('\'')) w.remove_suffix(1);
  std::size_t chars = 0;
  bool letter = false, digit = false, lower = false;
  for (std::size_t i = 0; i < w.size();) {
    auto c = base::decode_utf8(w, i);
    ++chars;
    letter |= is_letter(c.code_point);
    digit |= c.code_point >= '0' && c.code_point <= '9';
    lower |= c.code_point < 0x80 ? is_lower_char(c.code_point) : (c.code_point >= 0xAA && is_lower_char(c.code_point));
    i += c.length;
  }
  if (chars < 2 || !letter) return true;
  if (ignore_numbers && digit) return true;
  if (ignore_uppercase && !lower) return true;
  return user_words_contain(base::to_lower(w));
}

bool is_vietnamese_word(std::string_view word) {
  bool prev_mark = false;
  for (std::size_t i = 0; i < word.size();) {
    auto c = base::decode_utf8(word, i);
    char32_t cp = c.code_point;
    i += c.length;
    switch (cp) {
      case 0x1A0: case 0x1A1: case 0x1AF: case 0x1B0: case 0x128: case 0x129: case 0x168: case 0x169:
      case 0x309: case 0x31B: case 0x323: return true;
      default: break;
    }
    if (cp >= 0x1EA0 && cp <= 0x1EF9) return true;
    bool mark = is_combining_diacritic(cp);
    if (mark && prev_mark) return true;
    prev_mark = mark;
  }
  return false;
}

bool is_vietnamese_text(std::string_view text) {
  std::size_t n = 0, v = 0;
  std::size_t start = 0;
  bool in_word = false;
  auto part = [](char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || is_letter(c);
    if (c >= 0xAA && base::is_alphabetic(c)) return true;
    return c >= 0xB2 && (base::is_numeric(c) || is_combining_diacritic(c));
  };
  for (std::size_t i = 0; i <= text.size();) {
    bool inside = false;
    std::size_t len = 1;
    if (i < text.size()) {
      auto c = base::decode_utf8(text, i);
      inside = part(c.code_point);
      len = c.length;
    }
    if (inside && !in_word) {
      in_word = true;
      start = i;
    } else if (!inside && in_word) {
      in_word = false;
      ++n;
      v += is_vietnamese_word(text.substr(start, i - start));
    }
    i += len;
  }
  return v >= 1 && (n < 4 || v >= 2) && 6 * v >= n;
}

}  // namespace inkwright::proof
