// The section and note properties readers.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_el(std::string_view name, std::string_view inner) {
  std::string text = "<";
  text += name;
  text += " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  text += inner;
  text += "</";
  text += name;
  text += ">";
  return testing::parse_fixture(text);
}

SectionPropsRead section(std::string_view inner) { return read_section_props(parse_el("w:sectPr", inner)); }

TEST(SectionProps, EmptyIsTheDefaultPage) {
  const auto s = section("");
  EXPECT_EQ(s.props, doc::SectionProps{});
  EXPECT_TRUE(s.refs.empty());
  EXPECT_EQ(s.props.page_w, 612.0f);
  EXPECT_EQ(s.props.margin_top, 72.0f);
  EXPECT_EQ(s.props.columns.count, 1u);
}

TEST(SectionProps, PageSizeAndMargins) {
  auto s = section("<w:pgSz w:w=\"15840\" w:h=\"12240\"/>").props;
  EXPECT_TRUE(s.landscape);
  EXPECT_EQ(s.page_w, 792.0f);
  s = section("<w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"portrait\"/>").props;
  EXPECT_FALSE(s.landscape);
  EXPECT_EQ(s.page_h, 612.0f);
  s = section("<w:pgSz w:w=\"100\" w:h=\"x\"/>").props;
  EXPECT_EQ(s.page_w, 612.0f);
  EXPECT_EQ(s.page_h, 792.0f);

  s = section("<w:pgMar w:top=\"-1440\" w:left=\"20000\" w:header=\"x\" w:gutter=\"360\"/>").props;
  EXPECT_EQ(s.margin_top, 72.0f);
  EXPECT_EQ(s.margin_left, 792.0f);
  EXPECT_EQ(s.header, 36.0f);
  EXPECT_EQ(s.gutter, 18.0f);
  // The limit is the page as it stands when the margins are met.
  s = section("<w:pgMar w:left=\"40000\"/><w:pgSz w:w=\"24480\" w:h=\"31680\"/>").props;
  EXPECT_EQ(s.margin_left, 792.0f);
  s = section("<w:pgSz w:w=\"24480\" w:h=\"31680\"/><w:pgMar w:left=\"40000\"/>").props;
  EXPECT_EQ(s.margin_left, 1584.0f);
}

TEST(SectionProps, Columns) {
  struct Case {
    std::string_view xml;
    std::uint32_t count;
    std::size_t widths;
  };
  const Case cases[] = {
      {"<w:cols w:num=\"0\"/>", 1, 0},
      {"<w:cols w:num=\"60\"/>", 45, 0},
      {"<w:cols w:num=\"2\" w:equalWidth=\"0\"><w:col w:w=\"100\"/><w:col w:w=\"200\"/><w:col/></w:cols>", 3, 3},
      {"<w:cols w:num=\"2\" w:equalWidth=\"1\"><w:col w:w=\"100\"/></w:cols>", 2, 0},
      {"<w:cols w:num=\"2\" w:equalWidth=\"false\"/>", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto cols = section(c.xml).props.columns;
    EXPECT_EQ(cols.count, c.count);
    EXPECT_EQ(cols.widths.size(), c.widths);
  }
  const auto cols = section("<w:cols w:space=\"-10\" w:sep=\"False\"/>").props.columns;
  EXPECT_EQ(cols.space, 0.0f);
  EXPECT_TRUE(cols.separator);
  const auto widths = read_column_widths(parse_el("w:cols", "<w:col w:w=\"-20\" w:space=\"720\"/>"));
  ASSERT_EQ(widths.size(), 1u);
  EXPECT_EQ(widths[0], (std::pair<float, float>{0.0f, 36.0f}));
}

TEST(SectionProps, GridLineNumbersPageNumbers) {
  EXPECT_EQ(section("<w:docGrid w:linePitch=\"0\"/>").props.doc_grid->line_pitch, 18.0f);
  EXPECT_EQ(section("<w:docGrid w:linePitch=\"-5\"/>").props.doc_grid->line_pitch, 18.0f);
  EXPECT_EQ(section("<w:docGrid w:linePitch=\"40000\"/>").props.doc_grid->line_pitch, 1584.0f);
  const auto grid = section("<w:docGrid w:type=\"linesAndChars\" w:charSpace=\"99999999\"/>").props.doc_grid;
  EXPECT_EQ(grid->kind, doc::DocGridType::LinesAndChars);
  EXPECT_EQ(grid->char_space, 6488064);

  auto ln = section("<w:lnNumType w:start=\"0\" w:countBy=\"0\" w:restart=\"newPage\"/>").props.line_numbers;
  ASSERT_TRUE(ln);
  EXPECT_EQ(ln->start, 1u);
  EXPECT_EQ(ln->count_by, 1u);
  EXPECT_EQ(ln->restart, doc::LineNumberRestart::Page);
  ln = section("<w:lnNumType w:start=\"99999\" w:countBy=\"500\" w:restart=\"newSection\"/>").props.line_numbers;
  EXPECT_EQ(ln->start, 32768u);
  EXPECT_EQ(ln->count_by, 100u);
  EXPECT_EQ(ln->restart, doc::LineNumberRestart::Section);

  EXPECT_TRUE(section("<w:pgNumType/>").props.page_num_set);
  auto s = section("<w:pgNumType w:start=\"1\"/>").props;
  EXPECT_FALSE(s.page_num_set);
  EXPECT_EQ(s.page_num_start, 1u);
  s = section("<w:pgNumType w:fmt=\"lowerRoman\"/>").props;
  EXPECT_FALSE(s.page_num_set);
  EXPECT_EQ(s.page_num_format, doc::NumFormat::LowerRoman);
}

TEST(SectionProps, ReferencesAndFlags) {
  const auto s = section(
      "<w:headerReference w:type=\"first\" r:id=\"rId7\"/><w:footerReference r:id=\"rId8\"/>"
      "<w:headerReference w:type=\"even\"/><w:titlePg/><w:type w:val=\"oddPage\"/><w:vAlign w:val=\"both\"/>"
      "<w:formProt w:val=\"0\"/><w:bidi/><w:textDirection w:val=\"lrTb\"/><w:pgBorders><w:top/></w:pgBorders>");
  ASSERT_EQ(s.refs.size(), 2u);
  EXPECT_EQ(s.refs[0], (HeaderFooterRef{"first", "rId7", false}));
  EXPECT_EQ(s.refs[1], (HeaderFooterRef{"default", "rId8", true}));
  EXPECT_TRUE(s.props.title_page);
  EXPECT_EQ(s.props.start, doc::SectionStart::OddPage);
  EXPECT_EQ(s.props.valign, doc::PageVAlign::Justify);
  EXPECT_EQ(s.props.form_prot, false);
  EXPECT_TRUE(s.props.rtl);
  EXPECT_TRUE(s.props.text_direction_set);
  ASSERT_TRUE(s.props.page_borders);
  EXPECT_TRUE(s.props.page_borders->top);
}

TEST(NoteProps, Reads) {
  const auto sect = section(
      "<w:footnotePr><w:pos w:val=\"beneathText\"/><w:numFmt w:val=\"nonsense\"/><w:numStart w:val=\"0\"/>"
      "<w:numRestart w:val=\"eachPage\"/><w:pos w:val=\"docEnd\"/></w:footnotePr>"
      "<w:endnotePr><w:numFmt w:val=\"upperRoman\"/><w:numStart w:val=\"40000\"/></w:endnotePr>");
  const auto& fn = sect.props.footnote_pr;
  EXPECT_EQ(fn.pos, doc::NotePos::BeneathText);
  EXPECT_EQ(fn.num_fmt, doc::NumFormat::Decimal);
  EXPECT_EQ(fn.num_start, 1u);
  EXPECT_EQ(fn.num_restart, doc::NoteRestart::EachPage);
  EXPECT_EQ(sect.props.endnote_pr.num_fmt, doc::NumFormat::UpperRoman);
  EXPECT_EQ(sect.props.endnote_pr.num_start, 32767u);

  // From the settings part the formats are left to the caller.
  const auto settings = read_note_props(parse_el("w:footnotePr", "<w:numFmt w:val=\"nonsense\"/>"), NoteNumFormats::Skip);
  EXPECT_FALSE(settings.num_fmt);
  EXPECT_FALSE(read_note_props(parse_el("w:footnotePr", "<w:numFmt/>"), NoteNumFormats::Read).num_fmt);
}

}  // namespace
}  // namespace inkwright::docx
