// The RTF reader on small hand-written inputs: signature, tokens, groups,
// code pages, destinations, tables, sections and the limits on hostile input.
#include <string>

#include <doc/paragraph.h>
#include <doc/table.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>
#include <gtest/gtest.h>

namespace inkwright::formats {
namespace {

doc::Document read(std::string_view rtf) {
  auto d = rtf_import(rtf);
  EXPECT_TRUE(d.has_value()) << (d ? "" : d.error());
  return d ? std::move(*d) : doc::document_new();
}

const doc::Paragraph& para(const doc::Document& d, std::size_t i) { return *d.body[i]->paragraph(); }

TEST(RtfReader, SignatureIsTheOnlyError) {
  for (std::string_view bad : {"", "{\\rt", "<html>{\\rtf1}", "hello"}) {
    auto d = rtf_import(bad);
    ASSERT_FALSE(d.has_value()) << bad;
    EXPECT_EQ(d.error(), "not an RTF document (it doesn't start with {\\rtf)");
  }
  EXPECT_TRUE(rtf_import(" \r\n\t{\\rtf1 x}").has_value());
}

TEST(RtfReader, TextOfTokens) {
  struct Case {
    std::string_view rtf;
    std::string_view text;
  };
  const Case cases[] = {
      {"{\\rtf1 plain text}", "plain text"},
      {"{\\rtf1 \\fs24x}", "x"},                      // the parameter ends at the first letter
      {"{\\rtf1 a\\-b\\~c\\_d}", "a\u00ADb\u00A0c\u2011d"},
      {"{\\rtf1 \\{\\}\\\\}", "{}\\"},
      {"{\\rtf1 caf\\'e9}", "caf\u00E9"},
      {"{\\rtf1 \\'+a}", "\r\n"},                      // the byte 0x0A is a line break
      {"{\\rtf1 \\'zz}", "zz"},                        // a bad escape leaves its characters as text
      {"{\\rtf1 \\u8364?x}", "\u20ACx"},               // one fallback character skipped
      {"{\\rtf1\\uc2 \\u8364??x}", "\u20ACx"},
      {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},  // a surrogate pair
      {"{\\rtf1 \\b- x}", "- x"},                      // a dash without digits is text
      {"{\\rtf1 \\bin3 {}\\x}", "x"},                  // binary bytes are skipped unexamined
      {"{\\rtf1 \\'c3\\'a9}", "\u00C3\u00A9"},         // bytes decode in code page 1252, never as UTF-8
      {"{\\rtf1 a\r\nb\tc}", "ab\tc"},
      {"{\\rtf1 {\\*\\unknown hidden}shown}", "shown"},
      {"{\\rtf1 {\\v hidden}shown}", "shown"},
      {"{\\rtf1 x\\tab y\\emdash z}", "x\ty\u2014z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(text_export(read(c.rtf)), c.text);
  }
}

TEST(RtfReader, ElevenDigitParameterKeepsTen) {
  const auto d = read("{\\rtf1 \\fs12345678901 x}");
  EXPECT_EQ(text_export(d), "1 x");
}

TEST(RtfReader, GroupsRestoreFormatting) {
  const auto d = read("{\\rtf1 {\\b bold}plain\\b0}");
  const auto& p = para(d, 0);
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].props.bold, true);
  EXPECT_FALSE(p.runs[1].props.bold.has_value());
}

TEST(RtfReader, FontsColoursAndSizes) {
  const auto d = read(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0\\fs5000\\cf1 a\\f1\\fs0\\cf9 b}");
  const auto& p = para(d, 0);
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].props.font, "Arial");
  EXPECT_EQ(p.runs[0].props.size, 1638.0F);
  EXPECT_EQ(p.runs[0].props.color, doc::Color::from_rgb({255, 0, 0}));
  EXPECT_EQ(p.runs[1].props.font, "Courier New");  // a monospaced face reads as code
  EXPECT_FALSE(p.runs[1].props.size.has_value());
  EXPECT_FALSE(p.runs[1].props.color.has_value());
}

TEST(RtfReader, FontCodePageDecodesShiftJis) {
  const auto d = read("{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1 \\'93\\'fa\\'96\\'7b}");
  EXPECT_EQ(text_export(d), "\u65E5\u672C");
}

TEST(RtfReader, HeadingsListsAndRules) {
  const auto d = read(
      "{\\rtf1{\\stylesheet{\\s1 heading 1;}}"
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc23}{\\listlevel\\levelnfc0}\\listid7}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
      "\\pard\\s1\\b\\fs40 Head\\par\\pard\\plain\\ls1 item\\par\\pard\\brdrb\\brdrs\\par\\pard\\outlinelevel5 deep\\par}");
  EXPECT_EQ(para(d, 0).props.style, "Heading1");
  EXPECT_FALSE(para(d, 0).runs[0].props.bold.has_value());  // the heading implies it
  EXPECT_TRUE(para(d, 1).props.numbering.has_value());
  ASSERT_TRUE(para(d, 2).props.borders.has_value());
  EXPECT_TRUE(para(d, 2).props.borders->bottom.has_value());
  EXPECT_EQ(para(d, 3).props.style, "Heading6");
}

TEST(RtfReader, HyperlinkFieldsAndBookmarks) {
  const auto d = read(
      "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://a.example/\" \\\\o \"tip\"}{\\fldrslt link}}"
      "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}{\\*\\bkmkstart mark}{\\*\\bkmkend mark}}");
  const auto& p = para(d, 0);
  EXPECT_EQ(p.runs[0].props.link, "http://a.example/");
  EXPECT_EQ(doc::para_plain_text(p).substr(0, 5), "link3");
  EXPECT_EQ(p.objects.size(), 2u);  // bookmark start and end
}

TEST(RtfReader, TableGridFromCellEdges) {
  const auto d = read(
      "{\\rtf1\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
      "\\trowd\\cellx2000\\cellx3000\\intbl c\\cell d\\cell\\row\\pard after\\par}");
  const auto* t = d.body[0]->table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->grid, (std::vector<float>{50, 50, 50}));
  EXPECT_EQ(t->rows[0].cells[1].props.span, 2u);
  EXPECT_EQ(t->rows[1].cells[0].props.span, 2u);
  EXPECT_EQ(doc::para_plain_text(para(d, 1)), "after");
}

TEST(RtfReader, SectionsPageSetupAndHeaders) {
  const auto d = read(
      "{\\rtf1\\paperw12240\\paperh15840\\landscape\\margl0 {\\header head}one\\sect two\\par}");
  EXPECT_EQ(d.lastSection.page_w, 792.0F);
  EXPECT_EQ(d.lastSection.page_h, 612.0F);
  EXPECT_TRUE(para(d, 0).section.has_value());
  EXPECT_TRUE(para(d, 0).section->headers.default_.has_value());
  EXPECT_EQ(para(d, 0).section->margin_left, 0.0F);
  EXPECT_EQ(d.styles.defaultPara.space_after, 0.0F);
}

TEST(RtfReader, InformationGroup) {
  const auto d = read("{\\rtf1{\\info{\\title  The Title }{\\author Ann}{\\creatim\\yr2020\\mo2\\dy3\\hr4\\min5}}x}");
  EXPECT_EQ(d.core.title, "The Title");
  EXPECT_EQ(d.core.creator, "Ann");
  EXPECT_EQ(d.core.created, "2020-02-03T04:05:00Z");
}

TEST(RtfReader, HostileNestingAndBlobsStayBounded) {
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) deep += "{\\b ";
  deep += "x";
  for (int i = 0; i < 100000; ++i) deep += "}";
  deep += "}}}}";  // surplus closing braces
  EXPECT_EQ(text_export(read(deep)), "x");
  EXPECT_TRUE(rtf_import("{\\rtf1 \\bin999999999 ab").has_value());
  EXPECT_TRUE(rtf_import("{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0a0").has_value());
  EXPECT_TRUE(rtf_import("{\\rtf1 \\").has_value());
  EXPECT_TRUE(rtf_import("{\\rtf1 \\u-99999999999").has_value());
}

}  // namespace
}  // namespace inkwright::formats
