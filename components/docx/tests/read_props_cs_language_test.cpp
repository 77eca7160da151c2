// Complex-script language tags from text and paragraph styles.
#include <gtest/gtest.h>

#include <string>

#include "docx/cs_language.h"

namespace inkwright::docx {
namespace {

std::string utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

TEST(CsLanguage, TagFromText) {
  struct Case {
    std::string text;
    std::optional<std::string_view> tag;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"abc 123, !", std::nullopt},
      {"abc " + utf8(0x05D0), "he-IL"},
      {utf8(0x0627) + utf8(0x05D0), "ar-SA"},
      {utf8(0xFB2A), "he-IL"},
      {utf8(0xFEFB), "ar-SA"},
      {utf8(0x074F), "syr-SY"},
      {utf8(0x0750), "ar-SA"},
      {utf8(0x077F), "ar-SA"},
      {utf8(0x0780), "dv-MV"},
      {utf8(0x07BF), "dv-MV"},
      {utf8(0x07C0), std::nullopt},
      {"\xFF\xFE" + utf8(0x05D0), "he-IL"},  // malformed bytes are passed over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(complex_script_lang_tag(c.text), c.tag);
  }
}

TEST(CsLanguage, StyleChainSetsLanguage) {
  doc::StyleSheet sheet;
  doc::Style normal;
  normal.id = "Normal";
  normal.chr.lang_bidi = "ar-SA";
  doc::Style plain;
  plain.id = "Plain";
  sheet.styles = {normal, plain};
  EXPECT_TRUE(para_style_sets_lang_bidi(sheet, std::nullopt));
  EXPECT_FALSE(para_style_sets_lang_bidi(sheet, "Plain"));
  EXPECT_FALSE(para_style_sets_lang_bidi(sheet, "Missing"));
  sheet.defaultChr.lang_bidi = "he-IL";
  EXPECT_TRUE(para_style_sets_lang_bidi(sheet, "Missing"));
}

}  // namespace
}  // namespace inkwright::docx
