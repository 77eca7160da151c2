// Complex-script language tags: the tag a right-to-left text implies, and
// whether a paragraph style already supplies one.
#pragma once

#include <optional>
#include <string_view>

#include <doc/style_sheet.h>

namespace inkwright::docx {

/// The tag of the first Hebrew, Arabic, Syriac or Thaana character of a UTF-8
/// text ("he-IL", "ar-SA", "syr-SY", "dv-MV"); none when it holds none.
[[nodiscard]] std::optional<std::string_view> complex_script_lang_tag(std::string_view text);

/// True when the effective run properties of the paragraph style ("Normal"
/// when none is named) set a complex-script language.
[[nodiscard]] bool para_style_sets_lang_bidi(const doc::StyleSheet& sheet, std::optional<std::string_view> style_id);
[[nodiscard]] inline bool style_has_cs_language(const doc::StyleSheet& sheet, std::optional<std::string_view> style_id) {
  return para_style_sets_lang_bidi(sheet, style_id);
}

}  // namespace inkwright::docx
