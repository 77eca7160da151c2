// Complex-script language tags from text and from paragraph styles.
#include "docx/cs_language.h"

#include <doc/style_resolution.h>

namespace inkwright::docx {
namespace {

/// Decodes one UTF-8 sequence at `i`; a malformed byte gives U+FFFD and moves on by one.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 1;
  char32_t cp = 0xFFFD;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return cp;
}

}  // namespace

std::optional<std::string_view> complex_script_lang_tag(std::string_view text) {
  struct Range {
    char32_t lo;
    char32_t hi;
    std::string_view tag;
  };
  static constexpr Range kRanges[] = {
      {0x0590, 0x05FF, "he-IL"}, {0xFB1D, 0xFB4F, "he-IL"}, {0x0600, 0x06FF, "ar-SA"}, {0x0750, 0x077F, "ar-SA"},
      {0x0870, 0x08FF, "ar-SA"}, {0xFB50, 0xFDFF, "ar-SA"}, {0xFE70, 0xFEFF, "ar-SA"}, {0x0700, 0x074F, "syr-SY"},
      {0x0780, 0x07BF, "dv-MV"},
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    for (const auto& r : kRanges)
      if (cp >= r.lo && cp <= r.hi) return r.tag;
  }
  return std::nullopt;
}

bool para_style_sets_lang_bidi(const doc::StyleSheet& sheet, std::optional<std::string_view> style_id) {
  const auto [para, chr] = doc::resolve_para_style_chain(sheet, style_id.value_or("Normal"), sheet.defaultPara,
                                                          sheet.defaultChr);
  (void)para;
  return chr.lang_bidi.has_value();
}

}  // namespace inkwright::docx
