// Complex-script language tags from text and from paragraph styles.
#include "docx/cs_language.h"

#include <doc/style_resolution.h>

#include "docx/short_texts.h"

namespace inkwright::docx {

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
    const char32_t cp = text_next_char(text, i);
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
