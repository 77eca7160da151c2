// Character classes, script preferences and script and direction runs.
#include "fonts/script.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "base/ascii.h"
#include "base/unicode.h"

namespace inkwright::fonts {
namespace {

UScriptCode script_code(char32_t c) {
  if (c > base::kMaxCodePoint) return USCRIPT_UNKNOWN;
  UErrorCode err = U_ZERO_ERROR;
  const UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &err);
  return U_FAILURE(err) ? USCRIPT_UNKNOWN : s;
}

int bidi_class(char32_t c) {
  if (c > base::kMaxCodePoint) return U_LEFT_TO_RIGHT;
  return u_charDirection(static_cast<UChar32>(c));
}

constexpr std::string_view kEmojiFamilies[] = {"Segoe UI Emoji", "Apple Color Emoji", "Noto Color Emoji"};
constexpr std::string_view kBengaliFamilies[] = {"Nirmala UI", "Vrinda", "Kohinoor Bangla",
                                                 "Noto Sans Bengali", "Noto Serif Bengali", "Lohit Bengali"};
constexpr std::string_view kDevanagariFamilies[] = {"Nirmala UI", "Mangal", "Kohinoor Devanagari",
                                                    "Noto Sans Devanagari", "Noto Serif Devanagari",
                                                    "Lohit Devanagari"};
constexpr std::string_view kIndicFamilies[] = {"Nirmala UI"};
constexpr std::string_view kHangulFamilies[] = {"Malgun Gothic", "Apple SD Gothic Neo", "Noto Sans CJK KR",
                                                "Noto Sans KR", "NanumGothic", "NanumBarunGothic", "Pretendard"};
constexpr std::string_view kKhmerFamilies[] = {"Leelawadee UI", "Khmer UI", "Noto Sans Khmer",
                                               "Noto Serif Khmer", "Khmer OS", "Khmer Sangam MN", "Khmer MN"};
constexpr std::string_view kLaoFamilies[] = {"Leelawadee UI", "Lao UI", "Noto Sans Lao", "Noto Serif Lao",
                                             "Lao Sangam MN"};
constexpr std::string_view kMyanmarFamilies[] = {"Myanmar Text", "Noto Sans Myanmar", "Padauk", "Pyidaungsu",
                                                 "Noto Serif Myanmar", "Myanmar Sangam MN", "Myanmar MN"};
constexpr std::string_view kThaiFamilies[] = {"Leelawadee UI", "Leelawadee", "Tahoma", "Thonburi",
                                              "Noto Sans Thai", "Noto Serif Thai"};

constexpr std::string_view kRtlChain[] = {
    "Vazirmatn", "Noto Naskh Arabic", "Noto Sans Arabic", "Noto Sans Arabic UI", "Sahel",
    "Shabnam",   "Samim",             "Noto Sans Hebrew", "David",               "Miriam",
    "Segoe UI",  "Tahoma",            "Arial",            "DejaVu Sans"};

struct Range {
  char32_t first;
  char32_t last;
};
// Emoji_Presentation characters of the basic plane.
constexpr Range kBmpEmoji[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};

constexpr Range kCjkRanges[] = {{0x2E80, 0x2FDF}, {0x3000, 0x33FF}, {0x3400, 0x4DBF},
                                {0x4E00, 0x9FFF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF},
                                {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}};

template <std::size_t N>
bool in_ranges(char32_t c, const Range (&ranges)[N]) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool is_complex_script(UScriptCode s) {
  switch (s) {
    case USCRIPT_ARABIC: case USCRIPT_BALINESE: case USCRIPT_BENGALI: case USCRIPT_DEVANAGARI:
    case USCRIPT_GUJARATI: case USCRIPT_GURMUKHI: case USCRIPT_JAVANESE: case USCRIPT_KHMER:
    case USCRIPT_KANNADA: case USCRIPT_LANNA: case USCRIPT_LAO: case USCRIPT_MALAYALAM:
    case USCRIPT_MYANMAR: case USCRIPT_ORIYA: case USCRIPT_SINHALA: case USCRIPT_SYRIAC:
    case USCRIPT_TAMIL: case USCRIPT_TELUGU: case USCRIPT_THAI: case USCRIPT_TIBETAN:
      return true;
    default:
      return false;
  }
}

template <std::size_t N>
std::span<const std::string_view> all(const std::string_view (&names)[N]) {
  return {names, N};
}

std::string ascii_lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = base::ascii_lower(c);
  return out;
}

}  // namespace

bool is_rtl_char(char32_t c) {
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return true;
  const int bc = bidi_class(c);
  return bc == U_RIGHT_TO_LEFT || bc == U_RIGHT_TO_LEFT_ARABIC;
}

bool is_hangul_char(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7FF);
}

bool is_emoji_char(char32_t c) { return (c >= 0x1F000 && c <= 0x1FAFF) || in_ranges(c, kBmpEmoji); }

bool is_complex_script_char(char32_t c) { return is_complex_script(script_code(c)); }

std::span<const std::string_view> script_preferred_families(char32_t c) {
  if (is_emoji_char(c)) return all(kEmojiFamilies);
  switch (script_code(c)) {
    case USCRIPT_BENGALI: return all(kBengaliFamilies);
    case USCRIPT_DEVANAGARI: return all(kDevanagariFamilies);
    case USCRIPT_GUJARATI: case USCRIPT_GURMUKHI: case USCRIPT_KANNADA: case USCRIPT_MALAYALAM:
    case USCRIPT_ORIYA: case USCRIPT_TAMIL: case USCRIPT_TELUGU:
      return all(kIndicFamilies);
    case USCRIPT_HANGUL: return all(kHangulFamilies);
    case USCRIPT_KHMER: return all(kKhmerFamilies);
    case USCRIPT_LAO: return all(kLaoFamilies);
    case USCRIPT_MYANMAR: return all(kMyanmarFamilies);
    case USCRIPT_THAI: return all(kThaiFamilies);
    default: return {};
  }
}

std::size_t script_family_rank(char32_t c, std::string_view family) {
  const auto preferred = script_preferred_families(c);
  for (std::size_t i = 0; i < preferred.size(); ++i)
    if (base::ascii_iequals(preferred[i], family)) return i;
  const UScriptCode s = script_code(c);
  if (is_complex_script(s)) {
    const char* long_name = uscript_getName(s);
    std::string script = ascii_lowered(long_name != nullptr ? long_name : "");
    std::replace(script.begin(), script.end(), '_', ' ');
    if (!script.empty() && ascii_lowered(family).find(script) != std::string::npos) return preferred.size();
  }
  return preferred.size() + 1;
}

std::span<const std::string_view> rtl_family_chain() { return all(kRtlChain); }

std::size_t rtl_chain_rank(std::string_view family) {
  for (std::size_t i = 0; i < std::size(kRtlChain); ++i)
    if (base::ascii_iequals(kRtlChain[i], family)) return i;
  return std::size(kRtlChain);
}

bool is_cjk_char(char32_t c) { return in_ranges(c, kCjkRanges); }

std::vector<char32_t> cjk_chars_of_texts(std::span<const std::string> texts) {
  std::vector<char32_t> out;
  for (const auto& text : texts) {
    for (std::size_t at = 0; at < text.size();) {
      const base::Utf8Char c = base::decode_utf8(text, at);
      at += c.length;
      if (c.valid && is_cjk_char(c.code_point)) out.push_back(c.code_point);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

namespace {

bool all_ascii(std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  while (n >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if ((word & 0x8080808080808080ULL) != 0) return false;
    p += 8;
    n -= 8;
  }
  for (; n > 0; --n, ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

}  // namespace

std::vector<ScriptRun> script_runs(std::string_view text) {
  if (all_ascii(text)) return {ScriptRun{0, text.size()}};
  std::vector<ScriptRun> runs;
  bool have_script = false;
  UScriptCode current = USCRIPT_COMMON;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const base::Utf8Char c = base::decode_utf8(text, at);
    UScriptCode s = c.valid ? script_code(c.code_point) : USCRIPT_UNKNOWN;
    if (s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN) {
      at += c.length;
      continue;
    }
    if (s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA || s == USCRIPT_BOPOMOFO) s = USCRIPT_HAN;
    if (have_script && s != current) {
      runs.push_back({start, at});
      start = at;
    }
    current = s;
    have_script = true;
    at += c.length;
  }
  runs.push_back({start, text.size()});
  return runs;
}

std::vector<DirectionRun> direction_runs(std::string_view text) {
  std::vector<DirectionRun> runs;
  enum class Dir { None, Ltr, Rtl } current = Dir::None;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const base::Utf8Char c = base::decode_utf8(text, at);
    const int bc = c.valid ? bidi_class(c.code_point) : U_OTHER_NEUTRAL;
    Dir dir = Dir::None;
    if (bc == U_RIGHT_TO_LEFT || bc == U_RIGHT_TO_LEFT_ARABIC) dir = Dir::Rtl;
    else if (bc == U_LEFT_TO_RIGHT) dir = Dir::Ltr;
    if (dir != Dir::None) {
      if (current != Dir::None && current != dir) {
        runs.push_back({start, at, current == Dir::Rtl});
        start = at;
      }
      current = dir;
    }
    at += c.length;
  }
  runs.push_back({start, text.size(), current == Dir::Rtl});
  return runs;
}

}  // namespace inkwright::fonts
