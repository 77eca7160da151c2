// Caret stops, words and sentences inside one paragraph text.
#include <doc/text_units.h>

#include "model/text_util.h"

namespace inkwright::doc {
namespace {

using detail::decode_at;
using detail::floor_boundary;
using detail::prev_char_start;

char32_t char_at(std::string_view t, std::size_t p, std::size_t* len) { return decode_at(t, p, len); }

char32_t char_before(std::string_view t, std::size_t p, std::size_t* start) {
  *start = prev_char_start(t, p);
  std::size_t len = 1;
  return decode_at(t, *start, &len);
}

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Characters that continue a cluster after a virama-like joiner, so the caret
// must not stop in front of them.
bool joins_previous(char32_t c) {
  return in(c, 0x102B, 0x103E) || in(c, 0x1056, 0x1059) || in(c, 0x105E, 0x1060) ||
         in(c, 0x1062, 0x1064) || in(c, 0x1067, 0x106D) || in(c, 0x1071, 0x1074) ||
         in(c, 0x1082, 0x108D) || c == 0x108F || in(c, 0x109A, 0x109D) || in(c, 0x17B4, 0x17D1) ||
         c == 0x17D3 || c == 0x17DD || in(c, 0x1A55, 0x1A5E) || in(c, 0x1A61, 0x1A7C) || c == 0x1A7F ||
         c == 0xA9E5 || in(c, 0xAA7B, 0xAA7D);
}

// Scripts where Backspace removes one code point of a cluster.
bool backspace_by_code_point(char32_t c) {
  return in(c, 0x0900, 0x0DFF) || in(c, 0x0E00, 0x0FFF) || in(c, 0x1000, 0x109F) ||
         in(c, 0x1780, 0x17FF) || in(c, 0x1A20, 0x1AAF) || in(c, 0x1B00, 0x1B7F) ||
         in(c, 0xA980, 0xA9FF) || in(c, 0xAA60, 0xAA7F);
}

bool is_space(char32_t c) { return c == U' ' || c == 0x00A0; }
bool is_terminator(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

}  // namespace

bool is_caret_boundary(std::string_view text, std::uint64_t off) {
  if (off == 0 || off >= text.size()) return true;
  const auto p = static_cast<std::size_t>(off);
  if (!detail::is_char_boundary(text, p)) return false;
  if (!detail::is_grapheme_boundary(text, p)) return false;
  std::size_t start = 0, len = 1;
  const char32_t before = char_before(text, p, &start);
  if (before == 0x1039 || before == 0x17D2 || before == 0x1A60) return false;
  if (joins_previous(char_at(text, p, &len))) return false;
  return true;
}

std::uint64_t next_caret_stop(std::string_view text, std::uint64_t off) {
  std::size_t p = floor_boundary(text, off);
  do {
    p = detail::next_grapheme_boundary(text, p);
  } while (!is_caret_boundary(text, p));
  return p;
}

std::uint64_t prev_caret_stop(std::string_view text, std::uint64_t off) {
  std::size_t p = floor_boundary(text, off);
  do {
    p = detail::prev_grapheme_boundary(text, p);
  } while (!is_caret_boundary(text, p));
  return p;
}

std::uint64_t backspace_start(std::string_view text, std::uint64_t off) {
  const std::size_t p = floor_boundary(text, off);
  if (p == 0) return 0;
  std::size_t start = 0;
  if (backspace_by_code_point(char_before(text, p, &start))) return start;
  return prev_caret_stop(text, p);
}

bool is_word_char(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
  if (c == U'\'' || c == U'_' || c == 0x0640 || c == 0x0670 || c == 0x200C || c == 0x200D) return true;
  if (in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E8) ||
      in(c, 0x06EA, 0x06ED) || in(c, 0x08D3, 0x08FF) || in(c, 0x0300, 0x036F))
    return true;
  if (c < 0x80) return false;
  return detail::is_alphabetic(c) || detail::is_numeric(c);
}

std::uint64_t prev_word_start(std::string_view text, std::uint64_t off) {
  std::size_t p = floor_boundary(text, off);
  std::size_t start = 0;
  while (p > 0 && !is_word_char(char_before(text, p, &start))) p = start;
  while (p > 0 && is_word_char(char_before(text, p, &start))) p = start;
  return p;
}

std::uint64_t next_word_start(std::string_view text, std::uint64_t off) {
  std::size_t p = floor_boundary(text, off);
  const std::size_t n = text.size();
  if (p >= n) return n;
  std::size_t len = 1;
  const char32_t c = char_at(text, p, &len);
  if (is_word_char(c) && c != U'\'') {
    while (p < n && is_word_char(char_at(text, p, &len))) p += len;
    if (p < n && is_space(char_at(text, p, &len))) {
      while (p < n && is_space(char_at(text, p, &len))) p += len;
    }
    return p;
  }
  p += len;
  while (p < n && is_space(char_at(text, p, &len))) p += len;
  return p;
}

std::pair<std::uint64_t, std::uint64_t> word_bounds(std::string_view text, std::uint64_t off) {
  const std::size_t p = floor_boundary(text, off);
  const std::size_t n = text.size();
  std::size_t start = p, end = p, prev = 0, len = 1;
  while (start > 0 && is_word_char(char_before(text, start, &prev))) start = prev;
  while (end < n && is_word_char(char_at(text, end, &len))) end += len;
  if (start == p && end == p && p < n) {
    char_at(text, p, &len);
    end = p + len;
  }
  while (end < n && text[end] == ' ') ++end;
  return {start, end};
}

std::pair<std::uint64_t, std::uint64_t> sentence_bounds(std::string_view text, std::uint64_t off) {
  const std::size_t p = floor_boundary(text, off);
  const std::size_t n = text.size();
  std::size_t len = 1;

  std::size_t start = 0;
  bool after_terminator = false;
  for (std::size_t i = 0; i < n && i <= p; i += len) {
    const char32_t c = char_at(text, i, &len);
    if (c == U' ') continue;
    if (after_terminator) start = i;
    after_terminator = is_terminator(c);
  }

  auto end_after_spaces = [&](std::size_t i) {
    while (i < n && text[i] == ' ') ++i;
    return i;
  };
  std::size_t before_start = 0;
  if (p > 0 && p < n && text[p] == ' ' && is_terminator(char_before(text, p, &before_start)))
    return {start, end_after_spaces(p)};
  for (std::size_t i = p; i < n; i += len) {
    if (is_terminator(char_at(text, i, &len))) return {start, end_after_spaces(i + len)};
  }
  return {start, n};
}

}  // namespace inkwright::doc
