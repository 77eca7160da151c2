// Letter case with Turkic i, the AutoCorrect word tests and block texts.
#include <gtest/gtest.h>

#include <commands/text_routines.h>
#include <doc/paragraph.h>
#include <doc/table.h>

namespace inkwright::commands {
namespace {

TEST(TextRoutines, Casing) {
  EXPECT_EQ(lower_char_turkic(U'I', true), "\u0131");
  EXPECT_EQ(lower_char_turkic(U'I', false), "i");
  EXPECT_EQ(lower_char_turkic(0x130, false), "i");
  EXPECT_EQ(lower_char_turkic(0x3A3, false), "\u03C3");
  EXPECT_EQ(upper_char_turkic(U'i', true), "\u0130");
  EXPECT_EQ(upper_char_turkic(U'i', false), "I");
  EXPECT_EQ(upper_char_turkic(0xDF, false), "SS");
  EXPECT_EQ(upper_char_turkic(0xB5, false), "\u039C");
}

TEST(TextRoutines, AutoCorrectWords) {
  EXPECT_TRUE(is_autocorrect_word(std::string(255, 'a')));
  EXPECT_FALSE(is_autocorrect_word(std::string(256, 'a')));
  EXPECT_FALSE(is_autocorrect_word("two words"));
  EXPECT_FALSE(is_autocorrect_word("no\u00A0break"));
  EXPECT_FALSE(is_autocorrect_word(""));
  const std::pair<std::string, std::string> cases[] = {
      {"He wrote (e.g.)", "e.g."}, {"Mr. Smith", ""}, {"the end.\u201D  ", "end."}, {"", ""}};
  for (const auto& [text, word] : cases) EXPECT_EQ(word_before_full_stop(text), word) << text;
}

doc::Table grid(std::initializer_list<std::string_view> texts) {
  doc::Table table;
  auto it = texts.begin();
  for (int r = 0; r < 2; ++r) {
    doc::Row row;
    for (int c = 0; c < 2; ++c) {
      doc::Cell cell;
      cell.blocks.push_back(doc::make_block(doc::paragraph_with_text(*it++, doc::CharProps{})));
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

TEST(TextRoutines, BlockTextAndRuns) {
  const doc::Block table(grid({"a", "b", "c", "d"}));
  EXPECT_EQ(block_plain_text(table, 0), "a\tb\tc\td");
  EXPECT_EQ(block_plain_text(table, 16), "");
  const doc::Block bold = block_map_runs(table, [](doc::CharProps& p) { p.bold = true; }, 0);
  const doc::Paragraph* first = bold.table()->rows[0].cells[0].blocks[0]->paragraph();
  ASSERT_TRUE(first && !first->runs.empty());
  EXPECT_EQ(first->runs[0].props.bold, std::optional<bool>(true));
  // The source keeps its formatting.
  EXPECT_FALSE(table.table()->rows[0].cells[0].blocks[0]->paragraph()->runs[0].props.bold.value_or(false));
}

}  // namespace
}  // namespace inkwright::commands
