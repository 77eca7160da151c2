#include <doc/section_props.h>
#include <doc/table_props.h>

#include <gtest/gtest.h>

#include <cmath>

namespace inkwright::doc {
namespace {

TEST(TableProps, TextDirectionNames) {
  struct Case {
    std::string_view name;
    TextDirection want;
  };
  const Case cases[] = {
      {"tbRl", TextDirection::Down}, {"rl", TextDirection::Down},   {"tbRlV", TextDirection::Down},
      {"rlV", TextDirection::Down},  {"tbLrV", TextDirection::Down}, {"lrV", TextDirection::Down},
      {"btLr", TextDirection::Up},   {"lr", TextDirection::Up},     {"TBRL", TextDirection::Horizontal},
      {"tbrl", TextDirection::Horizontal}, {"lrTb", TextDirection::Horizontal},
      {"tb", TextDirection::Horizontal},   {"", TextDirection::Horizontal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_direction_from_name(c.name), c.want);
  }
}

TEST(TableProps, RowCopyIsDeep) {
  RowProps row;
  row.exceptions = TableProps{};
  row.exceptions->style = "TableGrid";
  RowProps old = row;
  row.fmt_change = PropChange<RowProps>{3, old};
  RowProps copy = row_props_clone(row);
  EXPECT_TRUE(row_props_eq(copy, row));
  EXPECT_NE(copy.exceptions.get(), row.exceptions.get());
  copy.exceptions->style = "Other";
  copy.fmt_change->old.exceptions->indent = 4;
  EXPECT_EQ(*row.exceptions->style, "TableGrid");
  EXPECT_FALSE(row.fmt_change->old.exceptions->indent.has_value());
  EXPECT_FALSE(row_props_eq(copy, row));
}

TEST(TableProps, DefaultsAndEquality) {
  CellProps cell;
  EXPECT_EQ(cell.span, 1u);
  EXPECT_EQ(cell.vmerge, VMerge::None);
  CellProps other = cell;
  other.partial_margins = PartialMargins{5.0f, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_FALSE(cell_props_eq(cell, other));
  TableProps t;
  TableProps u;
  u.look.banded_rows = true;
  EXPECT_FALSE(table_props_eq(t, u));
  u = t;
  u.cell_margins = Margins{0, std::nanf(""), 0, 0};
  EXPECT_FALSE(table_props_eq(u, u));
}

SectionProps letter() { return section_props_default(); }

TEST(SectionProps, NewDocumentSection) {
  SectionProps s = letter();
  EXPECT_EQ(s.page_w, 612);
  EXPECT_EQ(s.page_h, 792);
  EXPECT_EQ(s.margin_left, 72);
  EXPECT_EQ(s.header, 36);
  EXPECT_EQ(s.columns.count, 1u);
  EXPECT_EQ(s.columns.space, 36);
  EXPECT_EQ(s.page_num_format, NumFormat::Decimal);
  EXPECT_TRUE(s.footnote_pr.empty());
  EXPECT_FALSE(s.headers.default_.has_value());
  EXPECT_TRUE(section_props_eq(s, SectionProps{}));
}

TEST(SectionProps, ColumnBoxes) {
  struct Case {
    const char* name;
    std::uint32_t count;
    float space;
    std::vector<std::pair<float, float>> widths;
    bool rtl;
    std::vector<ColumnBox> want;
  };
  const Case cases[] = {
      {"two equal", 2, 36, {}, false, {{0, 216}, {252, 216}}},
      {"two equal rtl", 2, 36, {}, true, {{252, 216}, {0, 216}}},
      {"count 0 is one", 0, 36, {}, false, {{0, 468}}},
      {"explicit widths", 3, 36, {{100, 10}, {5, 20}, {200, 0}}, false, {{0, 100}, {110, 18}, {135, 200}}},
      {"widths of the wrong count ignored", 3, 0, {{100, 10}, {5, 20}}, false, {{0, 156}, {156, 156}, {312, 156}}},
      {"negative gap as zero", 2, -10, {}, false, {{0, 234}, {234, 234}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionProps s = letter();
    s.columns.count = c.count;
    s.columns.space = c.space;
    s.columns.widths = c.widths;
    s.rtl = c.rtl;
    EXPECT_EQ(section_column_boxes(s), c.want);
  }
  SectionProps many = letter();
  many.columns.count = 100;
  auto boxes = section_column_boxes(many);
  ASSERT_EQ(boxes.size(), 45u);
  for (const auto& b : boxes) EXPECT_GE(b.width, 18);
  SectionProps tiny = letter();
  tiny.margin_left = tiny.margin_right = 400;
  EXPECT_EQ(section_column_boxes(tiny), (std::vector<ColumnBox>{{0, 18}}));
}

TEST(SectionProps, Grid) {
  SectionProps s = letter();
  EXPECT_EQ(section_lines_per_page(s), 36u);
  EXPECT_EQ(section_chars_per_line(s, 10.5f), 44u);
  EXPECT_EQ(section_chars_per_line(s, std::nanf("")), 44u);
  EXPECT_FALSE(section_char_pitch(s, 12).has_value());

  s.doc_grid = DocGrid{DocGridType::Lines, 15.6f, 4096};
  EXPECT_EQ(section_lines_per_page(s), 41u);
  EXPECT_EQ(section_chars_per_line(s, 10.5f), 40u);
  EXPECT_FALSE(section_char_pitch(s, 10.5f).has_value());

  s.doc_grid = DocGrid{DocGridType::LinesAndChars, 18, -8192};
  EXPECT_EQ(section_char_pitch(s, 12), 10.0f);
  s.doc_grid->char_space = -2000000000;  // clamped, pitch floored at 1
  EXPECT_EQ(section_char_pitch(s, 12), 1.0f);
  EXPECT_EQ(section_chars_per_line(s, 12), 468u);
  s.doc_grid->line_pitch = std::nanf("");
  EXPECT_EQ(section_lines_per_page(s), 36u);
  s.doc_grid->line_pitch = 0;
  EXPECT_EQ(section_lines_per_page(s), 648u);
  s.page_h = std::nanf("");
  EXPECT_GE(section_lines_per_page(s), 1u);

  EXPECT_EQ(doc_grid_type_from_name("linesAndChars"), DocGridType::LinesAndChars);
  EXPECT_EQ(doc_grid_type_from_name("Lines"), std::nullopt);
  EXPECT_EQ(doc_grid_type_from_name(""), std::nullopt);
}

TEST(SectionProps, CopyIsDeep) {
  SectionProps s = letter();
  s.fmt_change = PropChange<SectionProps>{1, letter()};
  s.columns.widths = {{100, 10}};
  SectionProps t = section_props_clone(s);
  EXPECT_TRUE(section_props_eq(s, t));
  t.fmt_change->old.page_w = 1;
  EXPECT_EQ(s.fmt_change->old.page_w, 612);
  EXPECT_FALSE(section_props_eq(s, t));
}

}  // namespace
}  // namespace inkwright::doc
