// Case mapping, control blanking, the capitals test, grid metrics and the
// proofing text.
#include "layout/text_transform.h"

#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/style_resolution.h>

#include "lines/utf8.h"

namespace inkwright::layout {

using detail::append_utf8;
using detail::next_char;

namespace {

/// The full upper-case mapping of one character (one to three characters).
std::u32string full_upper(char32_t c) {
  UChar src[2];
  int32_t n = 0;
  U16_APPEND_UNSAFE(src, n, static_cast<UChar32>(c));
  UChar dst[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t len = u_strToUpper(dst, 8, src, n, "", &status);
  std::u32string out;
  if (U_FAILURE(status) || len <= 0 || len > 8) return {c};
  for (int32_t i = 0; i < len;) {
    UChar32 ch = 0;
    U16_NEXT(dst, i, len, ch);
    out.push_back(static_cast<char32_t>(ch));
  }
  return out;
}

bool is_lowercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE); }

}  // namespace

std::u32string upper_mapping(char32_t c) { return full_upper(c); }

char32_t simple_upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xB5) return c;
  const auto u = full_upper(c);
  return u.empty() ? c : u.front();
}

char32_t run_case_mapping(const doc::EffectiveCharFormat& f, char32_t c) {
  if (f.caps) return simple_upper(c);
  if (f.small_caps && ((c >= 'a' && c <= 'z') || is_lowercase(c))) return simple_upper(c);
  return c;
}

std::string case_mapped_text(std::string_view text, const doc::EffectiveCharFormat& f) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) append_utf8(out, run_case_mapping(f, next_char(text, i)));
  return out;
}

std::string case_mapped_text_same_lengths(std::string_view text, const doc::EffectiveCharFormat& f) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t c = next_char(text, i);
    const char32_t m = run_case_mapping(f, c);
    if (detail::utf8_len(m) == i - at) append_utf8(out, m);
    else out.append(text.substr(at, i - at));
  }
  return out;
}

std::string blank_control_chars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    append_utf8(out, (c < 0x20 || (c >= 0x7F && c <= 0x9F)) ? U' ' : c);
  }
  return out;
}

bool is_all_capitals(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    if (c >= 'a' && c <= 'z') return false;
    if (c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) {
      const bool upper = c >= 0xC0 && c < 0x1F400 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
      if (!upper) return false;
    }
  }
  return true;
}

DocGridMetrics doc_grid_metrics(const doc::Document& document, const doc::SectionProps& section) {
  DocGridMetrics m;
  if (!section.doc_grid || section.doc_grid->kind == doc::DocGridType::Default) return m;
  const auto& g = *section.doc_grid;
  m.present = true;
  m.line_pitch = std::isfinite(g.line_pitch) ? std::clamp(g.line_pitch, 1.0f, 1584.0f) : 18.0f;
  const float normal = doc::resolve_char_props(document.styles, "Normal", nullptr, doc::CharProps{}).size;
  m.char_base_size = std::isfinite(normal) ? std::clamp(normal, 1.0f, 1584.0f) : 10.5f;
  if (g.kind == doc::DocGridType::LinesAndChars || g.kind == doc::DocGridType::SnapToChars) {
    m.char_grid = true;
    const auto space = std::clamp<std::int64_t>(g.char_space, -6488064, 6488064);
    m.char_pitch = std::clamp(m.char_base_size + static_cast<float>(space) / 4096.0f, 1.0f, 1584.0f);
  }
  m.snap_all_text = g.kind == doc::DocGridType::SnapToChars;
  return m;
}

std::string proofing_text(const doc::Paragraph& para) {
  const std::string& t = para.text;
  std::string out;
  out.reserve(t.size());
  std::size_t run = 0;
  std::uint64_t run_end = para.runs.empty() ? 0 : para.runs[0].len;
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t at = i;
    const char32_t c = next_char(t, i);
    while (run < para.runs.size() && run_end <= at) {
      ++run;
      if (run < para.runs.size()) run_end += para.runs[run].len;
    }
    const doc::CharProps& props = run < para.runs.size() ? para.runs[run].props : para.mark;
    if (c == 0xFFFC || props.del) out.append(i - at, '\x01');
    else out.append(t.substr(at, i - at));
  }
  return out;
}

}  // namespace inkwright::layout
