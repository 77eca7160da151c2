// Cutting a paragraph's runs into stretches of one writing direction, so that
// right-to-left text is marked as such when it is written.
#include <unicode/ubidi.h>
#include <unicode/utf16.h>

#include <memory>

#include <base/unicode.h>
#include <doc/paragraph.h>
#include <doc/style_resolution.h>

#include "prop_writers.h"

namespace inkwright::docx {

namespace {

bool is_rtl_block(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool has_rtl_characters(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = base::decode_utf8(text, i);
    if (is_rtl_block(ch.code_point)) return true;
    i += std::max<std::size_t>(ch.length, 1);
  }
  return false;
}

/// The resolved embedding level of every byte of the text; empty when the
/// algorithm cannot run (every byte then counts as left-to-right).
std::vector<std::uint8_t> byte_levels(std::string_view text, bool paragraph_rtl) {
  std::u16string utf16;
  std::vector<std::size_t> unit_byte;  // byte offset of each UTF-16 unit's character
  utf16.reserve(text.size());
  unit_byte.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = base::decode_utf8(text, i);
    const std::size_t len = std::max<std::size_t>(ch.length, 1);
    if (ch.code_point > 0xFFFF) {
      utf16.push_back(static_cast<char16_t>(U16_LEAD(ch.code_point)));
      utf16.push_back(static_cast<char16_t>(U16_TRAIL(ch.code_point)));
      unit_byte.push_back(i);
      unit_byte.push_back(i);
    } else {
      utf16.push_back(static_cast<char16_t>(ch.code_point));
      unit_byte.push_back(i);
    }
    i += len;
  }
  if (utf16.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  if (!bidi) return {};
  ubidi_setPara(bidi.get(), utf16.data(), static_cast<int32_t>(utf16.size()),
                static_cast<UBiDiLevel>(paragraph_rtl ? 1 : 0), nullptr, &status);
  if (U_FAILURE(status)) return {};
  const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
  if (U_FAILURE(status) || levels == nullptr) return {};
  std::vector<std::uint8_t> out(text.size(), paragraph_rtl ? 1 : 0);
  for (std::size_t u = 0; u < utf16.size(); ++u) {
    const std::size_t start = unit_byte[u];
    const std::size_t end = u + 1 < utf16.size() ? unit_byte[u + 1] : text.size();
    for (std::size_t b = start; b < std::max(end, start + 1) && b < text.size(); ++b) out[b] = levels[u];
  }
  return out;
}

bool style_chain_gives_bidi_language(const doc::StyleSheet& sheet, const doc::CharProps& props) {
  if (!props.style) return false;
  for (const doc::Style* s : doc::style_chain(sheet, *props.style))
    if (s->chr.lang_bidi) return true;
  return false;
}

bool is_rtl_language(std::string_view lang) {
  const std::size_t cut = lang.find_first_of("-_");
  std::string primary(lang.substr(0, cut));
  for (char& c : primary)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  static constexpr std::string_view kRtl[] = {"ar", "fa", "ur", "ps", "sd", "ug", "dv",
                                              "he", "iw", "yi", "ku", "ckb", "syr"};
  for (const auto l : kRtl)
    if (primary == l) return true;
  return false;
}

void mark_rtl(doc::CharProps& p, const std::optional<std::string>& lang) {
  if (!p.rtl) p.rtl = true;
  if (lang && !p.lang_bidi) p.lang_bidi = *lang;
}

struct Stretch {
  std::size_t start;
  std::size_t end;
  bool rtl;
};

RunSegment direction_segment(std::string_view text, const doc::Run& run, const Stretch& s, bool language_given,
                             const std::optional<std::string>& paragraph_guess) {
  RunSegment seg{s.start, s.end, run.props};
  if (!s.rtl) return seg;
  std::optional<std::string> lang;
  if (!language_given) {
    if (run.props.lang && is_rtl_language(*run.props.lang)) {
      lang = *run.props.lang;
    } else {
      if (base::is_char_boundary(text, s.start) && base::is_char_boundary(text, s.end))
        lang = guess_bidi_language(text.substr(s.start, s.end - s.start));
      if (!lang) lang = paragraph_guess;
    }
  }
  mark_rtl(seg.props, lang);
  if (seg.props.fmt_change) mark_rtl(seg.props.fmt_change->old, lang);
  return seg;
}

}  // namespace

std::optional<std::string> guess_bidi_language(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = base::decode_utf8(text, i);
    const char32_t c = ch.code_point;
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return "he-IL";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x0870 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return "ar-SA";
    if (c >= 0x0700 && c <= 0x074F) return "syr-SY";
    if (c >= 0x0780 && c <= 0x07BF) return "dv-MV";
    i += std::max<std::size_t>(ch.length, 1);
  }
  return std::nullopt;
}

std::vector<RunSegment> segment_runs(std::string_view text, std::span<const doc::Run> runs, bool paragraph_rtl,
                                     bool style_has_bidi_language, const doc::StyleSheet& sheet,
                                     std::size_t first_offset) {
  std::vector<RunSegment> out;
  out.reserve(runs.size());
  std::size_t pos = first_offset;
  auto whole_run = [&](const doc::Run& run, std::size_t start, std::size_t end) {
    out.push_back(RunSegment{start, end, run.props});
  };
  if (!has_rtl_characters(text)) {
    for (const auto& run : runs) {
      const std::size_t end = run.len > SIZE_MAX - pos ? SIZE_MAX : pos + static_cast<std::size_t>(run.len);
      whole_run(run, pos, end);
      pos = end;
    }
    return out;
  }
  const std::vector<std::uint8_t> levels = byte_levels(text, paragraph_rtl);
  const std::optional<std::string> paragraph_guess = guess_bidi_language(text);
  auto is_rtl_at = [&](std::size_t byte) { return byte < levels.size() && (levels[byte] & 1u) != 0; };

  for (const auto& run : runs) {
    const std::size_t start = pos;
    // Saturate: a run reaching beyond the text is written whole.
    const std::size_t end = run.len > SIZE_MAX - start ? SIZE_MAX : start + static_cast<std::size_t>(run.len);
    pos = end;
    const bool inside = end <= text.size() && base::is_char_boundary(text, start) && base::is_char_boundary(text, end);
    if (!inside || run.props.rtl) {
      whole_run(run, start, end);
      continue;
    }
    const bool language_given =
        run.props.lang_bidi || style_has_bidi_language || style_chain_gives_bidi_language(sheet, run.props);
    std::size_t stretch_start = start;
    bool stretch_rtl = is_rtl_at(start);
    for (std::size_t i = start; i < end;) {
      const bool rtl = is_rtl_at(i);
      if (rtl != stretch_rtl) {
        out.push_back(direction_segment(text, run, {stretch_start, i, stretch_rtl}, language_given, paragraph_guess));
        stretch_start = i;
        stretch_rtl = rtl;
      }
      const std::size_t next = base::next_char_boundary(text, i);
      i = next > i ? next : i + 1;
    }
    if (stretch_start < end || start == end)
      out.push_back(direction_segment(text, run, {stretch_start, end, stretch_rtl}, language_given, paragraph_guess));
  }
  return out;
}

}  // namespace inkwright::docx
