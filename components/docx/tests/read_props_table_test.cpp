// The table, row and cell properties readers and the margin containers.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_el(std::string_view name, std::string_view inner) {
  std::string text = "<";
  text += name;
  text += " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  text += inner;
  text += "</";
  text += name;
  text += ">";
  return testing::parse_fixture(text);
}

doc::TableProps table(std::string_view inner) { return read_table_props(DocxReadContext{}, parse_el("w:tblPr", inner)); }
doc::RowProps row(std::string_view inner) { return read_row_props(parse_el("w:trPr", inner)); }
CellPropsRead cell(std::string_view inner) { return read_cell_props(DocxReadContext{}, parse_el("w:tcPr", inner)); }

TEST(TableProps, EmptyHasTheDefaultLook) {
  const auto p = table("");
  EXPECT_EQ(p.look, default_table_look());
  EXPECT_TRUE(p.look.header_row);
  EXPECT_TRUE(p.look.banded_rows);
  EXPECT_TRUE(p.look.first_column);
  EXPECT_FALSE(p.width);
  EXPECT_FALSE(p.floating);
}

TEST(TableProps, Widths) {
  struct Case {
    std::string_view xml;
    std::optional<float> width, pct;
  };
  const Case cases[] = {
      {"<w:tblW w:type=\"pct\" w:w=\"5000\"/>", {}, 100.0f},
      {"<w:tblW w:type=\"pct\" w:w=\"50%\"/>", {}, 50.0f},
      {"<w:tblW w:type=\"pct\" w:w=\"20000\"/>", {}, 400.0f},
      {"<w:tblW w:type=\"pct\" w:w=\"90000\"/>", {}, 1000.0f},
      {"<w:tblW w:type=\"dxa\" w:w=\"2880\"/>", 144.0f, {}},
      {"<w:tblW w:w=\"2880\"/><w:tblW w:type=\"dxa\" w:w=\"0\"/>", {}, {}},
      {"<w:tblW w:w=\"2880\"/><w:tblW w:type=\"auto\" w:w=\"0\"/>", 144.0f, {}},
      {"<w:tblW/>", {}, {}},
      {"<w:tblW w:w=\"2880\"/><w:tblW w:type=\"pct\" w:w=\"2500\"/>", 144.0f, 50.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto p = table(c.xml);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.width_pct, c.pct);
  }
}

TEST(TableProps, FloatAndOverlap) {
  auto p = table("<w:tblOverlap w:val=\"never\"/><w:tblpPr w:horzAnchor=\"page\" w:tblpX=\"1440\" w:tblpYSpec=\"bottom\" "
                 "w:leftFromText=\"40000\"/>");
  ASSERT_TRUE(p.floating);
  EXPECT_TRUE(p.floating->overlap);
  EXPECT_EQ(p.floating->h_rel, doc::AnchorRel::Page);
  EXPECT_EQ(p.floating->v_rel, doc::AnchorRel::Paragraph);
  EXPECT_EQ(p.floating->x, 72.0f);
  EXPECT_EQ(p.floating->v_align, doc::AnchorAlign::End);
  EXPECT_FALSE(p.floating->h_align);
  EXPECT_EQ(p.floating->dist[0], 1584.0f);
  p = table("<w:tblpPr/><w:tblOverlap w:val=\"never\"/>");
  ASSERT_TRUE(p.floating);
  EXPECT_FALSE(p.floating->overlap);
  EXPECT_EQ(p.floating->h_rel, doc::AnchorRel::Column);
}

TEST(TableProps, Look) {
  struct Case {
    std::string_view xml;
    doc::TableLook want;
  };
  const Case cases[] = {
      {"<w:tblLook w:val=\"xyz\"/>", default_table_look()},
      {"<w:tblLook w:val=\"0000\" w:noHBand=\"0\"/>", {false, false, true, false, false, true}},
      {"<w:tblLook w:val=\"0000\" w:firstRow=\"False\"/>", {true, false, true, false, false, true}},
      {"<w:tblLook w:val=\"0660\"/>", {true, true, false, false, false, false}},
      {"<w:tblLook w:firstRow=\"0\" w:lastColumn=\"1\"/>", {false, false, true, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(table(c.xml).look, c.want);
  }
}

TEST(TableProps, OtherChildren) {
  DocxReadContext ctx;
  ctx.style_ids["Grid1"] = "TableGrid";
  const auto p = read_table_props(
      ctx, parse_el("w:tblPr", "<w:tblStyle w:val=\"Grid1\"/><w:jc w:val=\"center\"/><w:tblInd w:w=\"-108\" w:type=\"dxa\"/>"
                               "<w:tblBorders><w:insideV w:sz=\"4\"/></w:tblBorders><w:tblLayout w:type=\"fixed\"/>"
                               "<w:tblCellMar><w:left w:w=\"108\"/><w:end w:w=\"40000\"/></w:tblCellMar>"
                               "<w:bidiVisual/><w:shd w:fill=\"FF0000\"/>"));
  EXPECT_EQ(p.style, "TableGrid");
  EXPECT_EQ(p.align, doc::Align::Center);
  EXPECT_EQ(p.indent, -5.4f);
  ASSERT_TRUE(p.borders);
  EXPECT_TRUE(p.borders->inside_v);
  EXPECT_TRUE(p.fixed);
  EXPECT_EQ(p.cell_margins, (doc::Margins{0.0f, 5.4f, 0.0f, 1584.0f}));
  EXPECT_TRUE(p.bidi_visual);
  EXPECT_EQ(p.shading, (doc::Rgb{255, 0, 0}));

  const std::string caption = "<w:tblCaption w:val=\"" + std::string(11999, 'a') + "\u00e9\"/>";
  const auto q = table(caption);
  ASSERT_TRUE(q.caption);
  EXPECT_EQ(q.caption->size(), 10000u);
  const std::string wide = "<w:tblDescription w:val=\"" + std::string("\u00e9") + "x\"/>";
  EXPECT_EQ(table(wide).description, "\u00e9x");
}

TEST(RowProps, Reads) {
  auto r = row("<w:trHeight w:val=\"-400\"/>");
  EXPECT_EQ(r.height, 20.0f);
  EXPECT_EQ(r.height_rule, doc::HeightRule::AtLeast);
  EXPECT_EQ(row("<w:trHeight w:val=\"400\" w:hRule=\"EXACT\"/>").height_rule, doc::HeightRule::Exact);
  EXPECT_EQ(row("").height_rule, doc::HeightRule::Auto);
  r = row("<w:tblHeader/><w:cantSplit w:val=\"0\"/><w:gridBefore w:val=\"100\"/><w:gridAfter w:val=\"-1\"/>"
          "<w:wBefore w:w=\"720\"/><w:wAfter w:w=\"10\" w:type=\"pct\"/>");
  EXPECT_TRUE(r.header);
  EXPECT_FALSE(r.cant_split);
  EXPECT_EQ(r.grid_before, 63u);
  EXPECT_EQ(r.grid_after, 0u);
  EXPECT_EQ(r.w_before, 36.0f);
  EXPECT_FALSE(r.w_after);
}

TEST(CellProps, Reads) {
  struct SpanCase {
    std::string_view xml;
    std::uint32_t span;
  };
  const SpanCase spans[] = {{"<w:gridSpan w:val=\"100\"/>", 63}, {"<w:gridSpan w:val=\"0\"/>", 1},
                            {"<w:gridSpan w:val=\"3\"/>", 3},   {"<w:gridSpan/>", 1}};
  for (const auto& c : spans) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(cell(c.xml).props.span, c.span);
  }
  auto c = cell("<w:tcW w:w=\"50%\" w:type=\"pct\"/><w:vMerge/><w:hMerge/><w:vAlign w:val=\"bottom\"/>");
  EXPECT_EQ(c.props.width_pct, 50.0f);
  EXPECT_FALSE(c.props.width);
  EXPECT_EQ(c.props.vmerge, doc::VMerge::Continue);
  EXPECT_TRUE(c.h_merge_continue);
  EXPECT_EQ(c.props.valign, doc::CellVAlign::Bottom);
  c = cell("<w:tcW w:w=\"1440\" w:type=\"dxa\"/><w:vMerge w:val=\"restart\"/><w:hMerge w:val=\"restart\"/>"
           "<w:tcW w:w=\"0\" w:type=\"auto\"/><w:vAlign w:val=\"both\"/>");
  EXPECT_EQ(c.props.width, 72.0f);
  EXPECT_EQ(c.props.vmerge, doc::VMerge::Restart);
  EXPECT_FALSE(c.h_merge_continue);
  EXPECT_EQ(c.props.valign, doc::CellVAlign::Top);
  EXPECT_EQ(cell("<w:tcW w:w=\"9000\" w:type=\"pct\"/>").props.width_pct, 100.0f);
  EXPECT_FALSE(cell("").props.valign);
}

TEST(CellProps, MarginsAndDirection) {
  auto c = cell("<w:tcMar><w:top w:w=\"100\"/><w:start w:w=\"40\"/><w:bottom w:w=\"100\"/><w:end w:w=\"40\"/></w:tcMar>");
  EXPECT_EQ(c.props.margins, (doc::Margins{5, 2, 5, 2}));
  EXPECT_FALSE(c.props.partial_margins);
  c = cell("<w:tcMar><w:top w:w=\"100\"/><w:start w:w=\"40\"/><w:end w:w=\"40\"/></w:tcMar>");
  EXPECT_FALSE(c.props.margins);
  ASSERT_TRUE(c.props.partial_margins);
  EXPECT_EQ((*c.props.partial_margins)[0], 5.0f);
  EXPECT_FALSE((*c.props.partial_margins)[2]);
  // w:left present (even unreadable) hides w:start
  const auto set = read_margin_set(parse_el("w:tcMar", "<w:left w:w=\"x\"/><w:start w:w=\"40\"/>"));
  EXPECT_FALSE(set[1]);

  c = cell("<w:textDirection w:val=\"lrTb\"/>");
  EXPECT_EQ(c.props.text_direction, doc::TextDirection::Horizontal);
  EXPECT_TRUE(c.props.text_direction_set);
  c = cell("<w:textDirection w:val=\"btLr\"/>");
  EXPECT_EQ(c.props.text_direction, doc::TextDirection::Up);
  EXPECT_FALSE(c.props.text_direction_set);
  c = cell("<w:noWrap/><w:hideMark w:val=\"1\"/><w:tcBorders><w:tl2br/><w:top/></w:tcBorders>");
  EXPECT_TRUE(c.props.no_wrap);
  EXPECT_TRUE(c.props.hide_mark);
  ASSERT_TRUE(c.props.borders);
  EXPECT_TRUE(c.props.borders->top);
}

}  // namespace
}  // namespace inkwright::docx
