#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "doc/paragraph.h"
#include "doc/symbol_fonts.h"
#include "doc/text_filters.h"

namespace inkwright::doc {
namespace {

TEST(SymbolFonts, FontNames) {
  struct Case {
    std::string_view name;
    bool has_table;
  };
  const Case cases[] = {
      {"Symbol", true},       {"symbol (PCL6)", true}, {"  WINGDINGS \t", true}, {"Wingdings 2", true},
      {"wingdings 3", true},  {"Webdings", true},      {"Wingdings2", false},    {"Symbol MT", false},
      {"", false},            {"Arial", false},        {"Wingdings  2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(symbol_font_map(c.name).has_value(), c.has_table);
  }
}

TEST(SymbolFonts, TablesAreDistinct) {
  const auto a = symbol_font_map("Wingdings");
  const auto b = symbol_font_map("Wingdings 2");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->data(), b->data());
}

TEST(SymbolFonts, KnownEntries) {
  struct Case {
    std::string_view font;
    std::uint32_t code;
    std::uint32_t expected;  // 0: no mapping
  };
  const Case cases[] = {
      // The first entry is the space in every table.
      {"Symbol", 0x20, 0x20}, {"Wingdings", 0x20, 0x20}, {"Wingdings 2", 0x20, 0x20},
      {"Wingdings 3", 0x20, 0x20}, {"Webdings", 0x20, 0x20},
      {"Symbol", 0x21, 0x21}, {"Wingdings", 0x21, 0x1F589}, {"Wingdings 2", 0x21, 0x1F58A},
      {"Wingdings 3", 0x21, 0x2B60}, {"Webdings", 0x21, 0x1F577},
      {"Symbol", 0x22, 0x2200}, {"Wingdings", 0x22, 0x2702}, {"Wingdings 2", 0x22, 0x1F58B},
      {"Wingdings 3", 0x22, 0x2B62}, {"Webdings", 0x22, 0x1F578},
      {"Symbol", 0x41, 0x0391}, {"Wingdings", 0x41, 0x270C}, {"Wingdings 2", 0x41, 0x1F59B},
      {"Wingdings 3", 0x41, 0x2B91}, {"Webdings", 0x41, 0x1F3D7},
      {"Symbol", 0x5A, 0x0396}, {"Symbol", 0x57, 0x03A9}, {"Symbol", 0x7A, 0x03B6}, {"Symbol", 0x6A, 0x03D5},
      {"Symbol", 0x61, 0x03B1}, {"Wingdings", 0x61, 0x264B}, {"Wingdings 2", 0x61, 0x1F666},
      {"Wingdings 3", 0x61, 0x1F8A7}, {"Webdings", 0x61, 0x2714},
      {"Symbol", 0xA0, 0x20AC}, {"Wingdings", 0xA0, 0x2B1D}, {"Wingdings 2", 0xA0, 0x1F78D},
      {"Wingdings 3", 0xA0, 0x1F807}, {"Webdings", 0xA0, 0x1F575},
      {"Symbol", 0xA5, 0x221E}, {"Wingdings", 0xA5, 0x1F78B}, {"Wingdings 2", 0xA5, 0x1F792},
      {"Wingdings 3", 0xA5, 0x1F820}, {"Webdings", 0xA5, 0x1F5D2},
      {"Symbol", 0xB7, 0x2022}, {"Wingdings", 0xB7, 0x1F550}, {"Wingdings 2", 0xB7, 0x2B27},
      {"Wingdings 3", 0xB7, 0x1F839}, {"Webdings", 0xB7, 0x1F3AC},
      {"Symbol", 0xF0, 0}, {"Wingdings", 0xF0, 0x21E8}, {"Wingdings 2", 0xF0, 0x2739},
      {"Wingdings 3", 0xF0, 0x1F897}, {"Webdings", 0xF0, 0x1F5E7},
      // The last entry.
      {"Symbol", 0xFF, 0}, {"Wingdings", 0xFF, 0}, {"Wingdings 2", 0xFF, 0}, {"Wingdings 3", 0xFF, 0},
      {"Webdings", 0xFF, 0x1F54A},
      {"Symbol", 0x7F, 0}, {"Wingdings", 0x7F, 0}, {"Webdings", 0x7F, 0},
      {"Symbol", 0x60, 0}, {"Symbol", 0xD2, 0}, {"Symbol", 0xF5, 0x2321},
      {"Wingdings 2", 0xF9, 0x2042}, {"Wingdings 2", 0xFA, 0}, {"Wingdings 3", 0xF1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " code " + std::to_string(c.code));
    const auto table = symbol_font_map(c.font);
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[c.code - 0x20], c.expected);
  }
}

TEST(SymbolFonts, MappedCodeCounts) {
  struct Case {
    std::string_view font;
    int mapped;
  };
  const Case cases[] = {{"Symbol", 160}, {"Wingdings", 222}, {"Wingdings 2", 217}, {"Wingdings 3", 208}, {"Webdings", 223}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    const auto table = symbol_font_map(c.font);
    ASSERT_TRUE(table);
    int mapped = 0;
    for (auto v : *table) {
      if (v != 0) ++mapped;
      EXPECT_LE(v, 0x10FFFFu);
      EXPECT_FALSE(v >= 0xD800 && v <= 0xDFFF);
    }
    EXPECT_EQ(mapped, c.mapped);
  }
}

TEST(SymbolFonts, CharToUnicode) {
  struct Case {
    std::string_view font;
    char32_t c;
    std::optional<char32_t> expected;
  };
  const Case cases[] = {
      {"Symbol", 0xF041, U'\u0391'}, {"Symbol", 0x41, U'\u0391'},    {"Symbol", 0xAD, std::nullopt},
      {"Symbol", 0xF0AD, U'\u2191'}, {"Symbol", 0x1F, std::nullopt}, {"Symbol", 0x100, std::nullopt},
      {"Webdings", 0x1F, std::nullopt}, {"Webdings", 0x100, std::nullopt}, {"Webdings", 0xF0FF, U'\U0001F54A'},
      {"Wingdings", 0xF07F, std::nullopt}, {"Wingdings", 0xF01F, std::nullopt}, {"Arial", 0x41, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(static_cast<std::uint32_t>(c.c)));
    EXPECT_EQ(symbol_char_to_unicode(c.font, c.c), c.expected);
  }
}

TEST(SymbolFonts, MapTextInFont) {
  struct Case {
    std::string_view text;
    std::string_view font;
    std::string_view expected;
  };
  const Case cases[] = {
      {"abc", "Symbol", "\u03B1\u03B2\u03C7"},
      {"\uF06C", "Arial", "\uF06C"},                 // no table: kept
      {"\uF06C", "Wingdings", "\u25CF"},
      {"a\u00ADb", "Symbol", "\u03B1\u00AD\u03B2"},  // the soft hyphen is never mapped
      {"\u0100x", "Symbol", "\u0100\u03BE"},          // outside the code range: kept
      {"\x7F", "Symbol", "\x7F"},                     // unmapped code: kept
      {"", "Symbol", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(map_symbol_font_chars(c.text, c.font), c.expected);
  }
}

Run run_in(std::uint64_t len, std::optional<std::string> font, std::optional<std::string> sym_font = std::nullopt) {
  Run run;
  run.len = len;
  run.props.font = std::move(font);
  run.props.sym_font = std::move(sym_font);
  return run;
}

TEST(SymbolFonts, ParagraphPlainTextMapped) {
  Paragraph p;
  // "ab" in Arial, "ab" in Symbol, a field placeholder in Symbol, "\uF041" with
  // a blank symbol font over Wingdings, then "a" with the symbol font winning.
  p.text = "abab\uFFFC\uF041a";
  InlineObject::Field field;
  field.result = "ab";  // an object's text is never mapped
  p.objects.push_back(field);
  p.runs = {run_in(2, "Arial"), run_in(5, "Symbol"), run_in(3, "Wingdings", "  "), run_in(1, "Arial", "Symbol")};
  EXPECT_EQ(para_plain_text_mapped(p), "ab\u03B1\u03B2ab\u270C\u03B1");

  // Characters past the runs, and runs without a font, stay as they are.
  Paragraph q;
  q.text = "aab";
  q.runs = {run_in(1, std::nullopt), run_in(1, "Symbol")};
  EXPECT_EQ(para_plain_text_mapped(q), "a\u03B1b");
}

}  // namespace
}  // namespace inkwright::doc
