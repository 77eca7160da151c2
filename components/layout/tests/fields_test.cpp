// Field results at layout time and the texts around fields.
#include <gtest/gtest.h>

#include "layout/fields.h"

namespace inkwright::layout {
namespace {

FieldContext sample_context() {
  FieldContext ctx;
  ctx.page = 4;
  ctx.page_count = 12;
  ctx.section_page_count = 3;
  ctx.section = 2;
  ctx.title = std::make_shared<const std::string>("Annual report");
  ctx.file_name = std::make_shared<const std::string>("report.docx");
  ctx.file_path = std::make_shared<const std::string>("/home/a/report.docx");
  auto marks = std::make_shared<std::map<std::string, std::pair<std::uint32_t, doc::NumFmt>>>();
  (*marks)["intro"] = {7, doc::NumFmt::LowerRoman};
  ctx.bookmark_pages = marks;
  return ctx;
}

TEST(Fields, EvaluateTable) {
  const auto ctx = sample_context();
  struct Case {
    std::string_view instr, stored;
    std::string text;
    bool page;
  };
  const Case cases[] = {
      {" PAGE ", "1", "4", true},
      {"PAGE \\* roman", "1", "iv", true},
      {"PAGE \\* MERGEFORMAT \\* ROMAN", "1", "IV", true},
      {"NUMPAGES", "9", "12", true},
      {"SECTIONPAGES", "", "3", true},
      {"SECTION \\* alphabetic", "", "b", true},
      {"DATE \\@ \"d MMMM yyyy\"", "3 March 2020", "3 March 2020", false},
      {"REF intro \\h", "Introduction", "Introduction", false},
      {"SEQ Figure \\* ARABIC", "2", "2", false},
      {"STYLEREF 1", "Chapter One", "Chapter One", false},  // no search scope: the stored result
      {"TITLE", "", "Annual report", false},
      {"TITLE", "Kept", "Kept", false},
      {"FILENAME \\p", "", "/home/a/report.docx", false},
      {"FILENAME", "", "report.docx", false},
      {"PAGEREF intro \\h", "?", "vii", true},
      {"PAGEREF \"intro\" \\* Arabic", "?", "7", true},
      {"PAGEREF intro \\p", "above", "above", false},
      {"PAGEREF missing", "?", "?", false},
      {"SET x 1", "1", "", false},
      {"=PAGE", "", "4", true},
      {"", "stored", "stored", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.instr));
    const auto r = evaluate_field(c.instr, c.stored, ctx, ctx.page);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.page_dependent, c.page);
  }
}

TEST(Fields, FileNameWithoutContext) {
  EXPECT_EQ(evaluate_field("FILENAME", "", FieldContext{}, 1).text, "Document1");
}

TEST(Fields, SwitchesAndTexts) {
  EXPECT_EQ(field_name("  =page \\* roman"), "PAGE");
  EXPECT_EQ(field_name("==="), "");
  EXPECT_EQ(field_number_format("PAGE \\*roman"), doc::NumFmt::LowerRoman);
  EXPECT_EQ(field_number_format("PAGE \\* chinesenum3"), doc::NumFmt::IdeographDigital);
  EXPECT_EQ(field_number_format("PAGE \\* Upper"), std::nullopt);
  EXPECT_TRUE(field_has_p_switch("PAGEREF x \\p"));
  EXPECT_TRUE(field_has_p_switch("PAGEREF x \\p\\h"));
  EXPECT_FALSE(field_has_p_switch("SHAPE \\pos"));
  EXPECT_EQ(field_code_display_text("  PAGE  "), "{ PAGE }");
  EXPECT_EQ(ref_hyperlink_target("REF _Ref123 \\h"), "#_Ref123");
  EXPECT_EQ(ref_hyperlink_target("REF _Ref123"), std::nullopt);
  EXPECT_EQ(num_fmt_json_name(static_cast<doc::NumFmt>(200)), "decimal");
  FieldContext ctx;
  EXPECT_EQ(note_reference_text(ctx, 5, doc::NumFmt::LowerRoman), "i");
  auto notes = std::make_shared<std::map<std::uint32_t, std::pair<std::uint32_t, doc::NumFmt>>>();
  (*notes)[5] = {3, doc::NumFmt::UpperLetter};
  ctx.note_numbers = notes;
  EXPECT_EQ(note_reference_text(ctx, 5, doc::NumFmt::Decimal), "C");
  ctx.page_by_offset = {{0, 2}, {100, 3}};
  EXPECT_EQ(field_page_at(ctx, 50), 2u);
  EXPECT_EQ(field_page_at(ctx, 100), 3u);
}

TEST(Fields, EnclosuresAndLevelWords) {
  const std::vector<std::string> args = {"□", "◇", "字", "", "○○"};
  EXPECT_EQ(enclosure_shapes(args), (std::vector<std::uint8_t>{1, 3}));
  EXPECT_EQ(enclosure_texts(args), (std::vector<std::string_view>{"字", "○○"}));
  const std::vector<LevelText> levels = {{"1", false}, {"2", false}};
  EXPECT_EQ(words_containing_any("Chapter 2.", levels), (std::vector<std::string_view>{"2."}));
  EXPECT_TRUE(words_containing_any("abc", {{"", false}}).empty());
  const std::vector<LevelText> three = {{"1", false}, {"2", true}, {"3", false}};
  EXPECT_EQ(styleref_level_texts(three, 2), (std::vector<std::string_view>{"1"}));
}

}  // namespace
}  // namespace inkwright::layout
