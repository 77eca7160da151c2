// Plain text import and export: exact texts, line ends, lists, tables.
#include <formats/plain_text.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <doc/block.h>
#include <doc/inline_object.h>

#include "test_docs.h"

namespace inkwright::formats {
namespace {

using namespace testing;

std::vector<std::string> body_texts(const doc::Document& d) {
  std::vector<std::string> out;
  for (const auto& b : d.body) {
    if (const auto* p = b->paragraph()) out.push_back(p->text);
    else out.push_back("<table>");
  }
  return out;
}

TEST(TextImport, SplitsAndCleansLines) {
  struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"lf", "a\nb", {"a", "b"}},
      {"crlf", "a\r\nb", {"a", "b"}},
      {"lone cr", "a\rb", {"a", "b"}},
      {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
      {"empty", "", {""}},
      {"trailing line end", "a\r\n", {"a", ""}},
      {"only line ends", "\n\n", {"", "", ""}},
      {"controls dropped", std::string("a\0b\x01" "c\x1B" "d\x7F" "e", 10), {"abcde"}},
      {"tab and form feed stay", "a\tb\fc", {"a\tb\fc"}},
      {"c1 control dropped", "a\xC2\x85" "b\xC2\x9F" "c\xC2\xA0", {"abc\xC2\xA0"}},
      {"object placeholder dropped", "x\xEF\xBF\xBCy", {"xy"}},
      {"malformed byte replaced", "a\xFF" "b", {"a\xEF\xBF\xBD" "b"}},
      {"truncated sequence replaced", "a\xE2\x82", {"a\xEF\xBF\xBD\xEF\xBF\xBD"}},
      {"multibyte kept", "\xE6\x97\xA5\xE6\x9C\xAC\r\n\xF0\x9F\x98\x80", {"\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(body_texts(text_import(c.input)), c.paragraphs);
  }
}

TEST(TextImport, VeryLongLineStaysOneParagraph) {
  std::string line(2'000'000, 'x');
  line += "\r\nend";
  const doc::Document d = text_import(line);
  ASSERT_EQ(d.body.size(), 2u);
  EXPECT_EQ(d.body[0]->paragraph()->text.size(), 2'000'000u);
  EXPECT_EQ(d.body[1]->paragraph()->text, "end");
}

TEST(TextImport, PageSetupBecomesLastSection) {
  doc::SectionProps setup;
  setup.page_w = 595.0f;
  setup.page_h = 842.0f;
  setup.margin_left = 50.0f;
  const doc::Document d = text_import_with_page_setup("a\nb", setup);
  EXPECT_EQ(d.lastSection, setup);
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"a", "b"}));
}

TEST(TextExport, ParagraphsAndBreaks) {
  struct Case {
    std::string name;
    std::vector<std::string> paragraphs;
    std::string expected;
  };
  const Case cases[] = {
      {"two paragraphs", {"first", "second"}, "first\r\nsecond"},
      {"one empty paragraph", {""}, ""},
      {"empty lines kept", {"a", "", "b", ""}, "a\r\n\r\nb\r\n"},
      {"line break", {"a\nb"}, "a\r\nb"},
      {"page break splits", {"a\fb"}, "a\r\nb"},
      {"leading page break", {"\fb"}, "b"},
      {"column break vanishes", {"a\x0E" "b"}, "ab"},
      {"tab kept", {"a\tb"}, "a\tb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<doc::Block> blocks;
    for (const auto& p : c.paragraphs) blocks.emplace_back(para(p));
    EXPECT_EQ(text_export(doc_of(std::move(blocks))), c.expected);
  }
}

TEST(TextExport, ListsUseDocumentLabels) {
  doc::Document d = doc_of({});
  const std::uint32_t numbered = add_preset_list(d, doc::ListPresetKind::Numbered);
  const std::uint32_t bullets = add_preset_list(d, doc::ListPresetKind::Bullet);
  ASSERT_NE(numbered, 0u);
  ASSERT_NE(bullets, 0u);
  for (auto p : {list_para("one", numbered, 0), list_para("two", numbered, 0), list_para("two a", numbered, 1),
                 list_para("two a i", numbered, 2), list_para("two b", numbered, 1), list_para("three", numbered, 0),
                 list_para("three a", numbered, 1), para("plain"), list_para("dot", bullets, 0),
                 list_para("circle", bullets, 1)})
    d.body.push_back(doc::make_block(std::move(p)));
  EXPECT_EQ(text_export(d),
            "1.\tone\r\n"
            "2.\ttwo\r\n"
            "\ta.\ttwo a\r\n"
            "\t\ti.\ttwo a i\r\n"
            "\tb.\ttwo b\r\n"
            "3.\tthree\r\n"
            "\ta.\tthree a\r\n"
            "plain\r\n"
            "\xE2\x80\xA2\tdot\r\n"
            "\t\xE2\x97\x8B\tcircle");
}

TEST(TextExport, DocumentLabelsWinOverMadeUpOnes) {
  doc::Document d = doc_of({});
  const std::uint32_t paren = add_preset_list(d, doc::ListPresetKind::NumberedParen);
  d.body.push_back(doc::make_block(list_para("one", paren, 0)));
  d.body.push_back(doc::make_block(list_para("two", paren, 0)));
  EXPECT_EQ(text_export(d), "1)\tone\r\n2)\ttwo");
}

TEST(TextExport, LabelsAreMadeUpWhenTheCountsDisagree) {
  // A list item inside ten nested tables has no document label, so every item
  // falls back to made-up labels rather than taking a neighbour's.
  doc::Document d = doc_of({});
  const std::uint32_t paren = add_preset_list(d, doc::ListPresetKind::NumberedParen);
  doc::Cell innermost;
  innermost.blocks.push_back(doc::make_block(list_para("deep", paren, 0)));
  doc::Table nested = table_of({{std::move(innermost)}});
  for (int i = 0; i < 9; ++i) {
    doc::Cell c;
    c.blocks.push_back(doc::make_block(std::move(nested)));
    nested = table_of({{std::move(c)}});
  }
  d.body.push_back(doc::make_block(list_para("top", paren, 0)));
  d.body.push_back(doc::make_block(std::move(nested)));
  EXPECT_EQ(text_export(d), "1.\ttop\r\n1.\tdeep");
}

TEST(TextExport, ListItemsInsideTableCells) {
  doc::Document d = doc_of({});
  const std::uint32_t numbered = add_preset_list(d, doc::ListPresetKind::Numbered);
  doc::Cell cell;
  cell.blocks.push_back(doc::make_block(list_para("x", numbered, 0)));
  cell.blocks.push_back(doc::make_block(list_para("y", numbered, 0)));
  d.body.push_back(doc::make_block(table_of({{std::move(cell), cell_of({"z"})}})));
  d.body.push_back(doc::make_block(list_para("after", numbered, 0)));
  EXPECT_EQ(text_export(d), "1.\tx 2.\ty\tz\r\n3.\tafter");
}

TEST(TextExport, Tables) {
  doc::Document d = doc_of({doc::Block(para("before")),
                            doc::Block(table_of({{cell_of({"a"}), cell_of({"b"})},
                                                 {cell_of({"c", "d"}), cell_of({""})}})),
                            doc::Block(para("after"))});
  EXPECT_EQ(text_export(d), "before\r\na\tb\r\nc d\t\r\nafter");
}

TEST(TextExport, NestedTableCellsJoinWithSpaces) {
  doc::Cell outer;
  outer.blocks.push_back(doc::make_block(table_of({{cell_of({"p"}), cell_of({"q"})}, {cell_of({"r"})}})));
  outer.blocks.push_back(doc::make_block(para("s")));
  doc::Document d = doc_of({doc::Block(table_of({{std::move(outer), cell_of({"t"})}}))});
  EXPECT_EQ(text_export(d), "p\tq r s\tt");
}

TEST(TextExport, ObjectsAndRunFormatting) {
  using O = doc::InlineObject;
  doc::Document d = doc_of({});
  d.revisions.push_back(doc::Revision{doc::RevisionKind::Delete, "Ann", "2024-01-01", std::nullopt});
  const std::string media = doc::add_media(d, doc::Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "png");

  doc::Paragraph fields = para("Page ");
  append_object(fields, O::Field{"PAGE", "7", false, false, false, ""});
  append_text(fields, " of ", {});
  append_object(fields, O::FieldStart{"NUMPAGES", false, false});
  append_text(fields, "9", {});
  append_object(fields, O::FieldEnd{});

  doc::Paragraph deleted = para("keep ");
  doc::CharProps del;
  del.del = 0;
  append_text(deleted, "gone ", del);
  append_text(deleted, "kept", {});

  doc::Paragraph hidden = para("seen");
  doc::CharProps hid;
  hid.hidden = true;
  append_text(hidden, " unseen", hid);

  doc::Paragraph objects = para("a");
  O::Image image;
  image.media = media;
  image.alt = "picture";
  append_object(objects, image);
  append_object(objects, O::BookmarkStart{"mark"});
  append_text(objects, "b", {});
  append_object(objects, O::Equation{"x^2", false, {}});
  append_object(objects, O::PositionalTab{});
  O::Ruby ruby;
  ruby.base = "base";
  ruby.ruby = "note";
  append_object(objects, ruby);

  doc::Paragraph symbols;
  doc::CharProps symbol_font;
  symbol_font.font = "Symbol";
  append_text(symbols, "a", symbol_font);

  doc::Paragraph missing_media = para("[");
  O::Image lost;
  lost.media = "nowhere.png";
  lost.alt = "alt text";
  append_object(missing_media, lost);
  append_text(missing_media, "]", {});

  for (auto& p : {fields, deleted, hidden, objects, symbols, missing_media}) d.body.push_back(doc::make_block(p));
  EXPECT_EQ(text_export(d),
            "Page 7 of 9\r\n"
            "keep kept\r\n"
            "seen\r\n"
            "abx^2\tbase\r\n"
            "\xCE\xB1\r\n"
            "[alt text]");
}

TEST(TextRoundTrip, TextThroughDocumentAndBack) {
  const std::string texts[] = {
      "",
      "one line",
      "one\r\ntwo\r\n\r\nthree\tcolumns",
      "ends with a line end\r\n",
      "\r\n\r\n",
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text_export(text_import(text)), text);
  }
}

TEST(FallbackListLabel, Sequences) {
  struct Item {
    std::uint8_t level;
    bool ordered;
    std::uint32_t start;
    std::string label;
  };
  struct Case {
    std::string name;
    std::vector<Item> items;
  };
  const Case cases[] = {
      {"numbered levels", {{0, true, 1, "1."}, {1, true, 1, "a."}, {2, true, 1, "i."}, {3, true, 1, "1."}}},
      {"bulleted levels",
       {{0, false, 1, "\xE2\x80\xA2"}, {1, false, 1, "\xE2\x97\xA6"}, {2, false, 1, "\xE2\x96\xAA"},
        {3, false, 1, "\xE2\x80\xA2"}}},
      {"deeper level restarts", {{0, true, 1, "1."}, {1, true, 1, "a."}, {1, true, 1, "b."}, {0, true, 1, "2."},
                                 {1, true, 1, "a."}}},
      {"start value", {{0, true, 5, "5."}, {0, true, 5, "6."}}},
      {"start zero counts from one", {{0, true, 0, "1."}, {0, true, 0, "2."}}},
      {"kind change restarts at start", {{0, true, 1, "1."}, {0, true, 1, "2."}, {0, false, 1, "\xE2\x80\xA2"},
                                         {0, true, 3, "3."}, {0, true, 3, "4."}}},
      {"levels above eight share level eight", {{9, true, 1, "1."}, {12, true, 1, "2."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListCounters counters;
    for (const auto& item : c.items)
      EXPECT_EQ(fallback_list_label(counters, ImListItem{item.start, item.level, item.ordered}), item.label);
  }
}

TEST(FallbackListLabel, LargeNumbers) {
  struct Case {
    std::uint8_t level;
    std::uint32_t start;
    std::string label;
  };
  const Case cases[] = {
      {1, 26, "z."},
      {1, 27, "aa."},
      {1, 53, "aaa."},
      {1, 780, std::string(30, 'z') + "."},
      {1, 100000, std::string(30, 'z') + "."},
      {2, 4, "iv."},
      {2, 1994, "mcmxciv."},
      {2, 50000, std::string(50, 'm') + "."},
      {2, 4000000, std::string(50, 'm') + "."},
      {0, 4294967295u, "4294967295."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ListCounters counters;
    EXPECT_EQ(fallback_list_label(counters, ImListItem{c.start, c.level, true}), c.label);
  }
  // The counter saturates instead of wrapping to zero.
  ListCounters counters;
  counters.ordered[0] = true;
  counters.counters[0] = 4294967295u;
  EXPECT_EQ(fallback_list_label(counters, ImListItem{1, 0, true}), "4294967295.");
}

TEST(ImBlocksToLines, FallbackLabelsWithoutDocumentLabels) {
  std::vector<ImBlock> blocks;
  for (auto [level, ordered] : std::vector<std::pair<std::uint8_t, bool>>{{0, true}, {1, true}, {2, true}, {1, false}}) {
    ImParagraph p;
    p.list = ImListItem{1, level, ordered};
    push_im_text(p.inlines, "x", ImStyle{});
    blocks.emplace_back(std::move(p));
  }
  std::vector<std::string> lines;
  ListCounters counters;
  im_blocks_to_lines(blocks, lines, counters, nullptr, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"1.\tx", "\ta.\tx", "\t\ti.\tx", "\t\xE2\x97\xA6\tx"}));
}

}  // namespace
}  // namespace inkwright::formats
