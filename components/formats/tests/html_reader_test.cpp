// The HTML reader: charset choice, character references, white space,
// blocks, inline formatting and CSS, tables, and bounded hostile input.
#include <string>

#include <doc/paragraph.h>
#include <doc/table.h>
#include <formats/html.h>
#include <formats/plain_text.h>
#include <gtest/gtest.h>

namespace inkwright::formats {
namespace {

const doc::Paragraph& para(const doc::Document& d, std::size_t i) { return *d.body[i]->paragraph(); }

TEST(HtmlCharset, LabelsAndMarks) {
  struct Case {
    std::string_view bytes;
    std::string_view text;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF<meta charset=windows-1252>\xC3\xA9", "<meta charset=windows-1252>\xC3\xA9"},
      {"<meta charset=ISO-8859-1>\xE9", "<meta charset=ISO-8859-1>\xC3\xA9"},
      {"<meta content=\"text/html; charset = Shift_JIS\">\x93\xFA", "<meta content=\"text/html; charset = Shift_JIS\">\xE6\x97\xA5"},
      {"<?xml encoding=\"iso-8859-2\"?>\xB1", "<?xml encoding=\"iso-8859-2\"?>\xC4\x85"},
      {"<meta charset=utf-8>\xFF", "<meta charset=utf-8>\xEF\xBF\xBD"},
      {"plain \xC3\xA9", "plain \xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(html_decode_charset(c.bytes), c.text) << c.bytes;
}

TEST(HtmlCharRefs, NamedAndNumeric) {
  struct Case {
    std::string_view name;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"amp", "&"},     {"AMP", "&"},          {"Amp", std::nullopt}, {"#65", "A"},
      {"#x41", "A"},    {"#X41", "A"},         {"#0", "\uFFFD"},      {"#128", "\u20AC"},
      {"#129", "\xC2\x81"}, {"#xD800", "\uFFFD"}, {"#x110000", "\uFFFD"}, {"#4294967296", std::nullopt},
      {"#", std::nullopt},  {"#x", std::nullopt}, {"#-1", std::nullopt}, {"hearts", "\u2665"},
      {"", std::nullopt},   {"nosuchname", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup_char_ref(c.name), c.text) << c.name;
}

TEST(HtmlReader, TextOfPages) {
  struct Case {
    std::string_view html;
    std::string_view text;
  };
  const Case cases[] = {
      {"<p>  one \n two  </p><p>three</p>", "one two\r\nthree"},
      {"<p>a &amp; b &lt;c&gt; &bogus; &#233;</p>", "a & b <c> &bogus; \u00E9"},
      {"<head><title>T</title><style>p{}</style></head><body>x<script>1<2</script>y</body>", "xy"},
      {"<pre>\nline 1\n  line 2\n</pre>", "line 1\r\n  line 2"},
      {"<p>a<br>b</p>", "a\r\nb"},  // a line break inside one paragraph
      {"<ul><li>one<li>two</ul>", "\u2022\tone\r\n\u2022\ttwo"},
      {"<ol><li>one</li><li>two</li></ol>", "1.\tone\r\n2.\ttwo"},
      {"<p>x<!-- hidden -->y</p>", "xy"},
      {"<table><tr><td>a</td><td>b</td></tr></table>", "a\tb\r\n"},  // a story never ends with a table
      {"<p>un<b>closed", "unclosed"},
      {"</p></div>stray", "stray"},
      {"<ruby>\u6F22<rt>kan</rt></ruby>", "\u6F22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(text_export(html_import(c.html)), c.text);
  }
}

TEST(HtmlReader, BlocksAndFormatting) {
  const auto d = html_import(
      "<h2>Head</h2><blockquote><p>q</p></blockquote><p style=\"text-align:center\">"
      "<b>b</b><i>i</i><span style=\"color:#f00;font-size:16px;font-family:'Arial'\">s</span>"
      "<a href=\"http://x.example/\">l</a></p><hr>");
  EXPECT_EQ(para(d, 0).props.style, "Heading2");
  EXPECT_EQ(para(d, 1).props.style, "Quote");
  const auto& p = para(d, 2);
  EXPECT_EQ(p.props.align, doc::Align::Center);
  ASSERT_EQ(p.runs.size(), 4u);
  EXPECT_EQ(p.runs[0].props.bold, true);
  EXPECT_EQ(p.runs[1].props.italic, true);
  EXPECT_EQ(p.runs[2].props.color, doc::Color::from_rgb({255, 0, 0}));
  EXPECT_EQ(p.runs[2].props.size, 12.0F);
  EXPECT_EQ(p.runs[2].props.font, "Arial");
  EXPECT_EQ(p.runs[3].props.link, "http://x.example/");
  ASSERT_TRUE(para(d, 3).props.borders.has_value());  // the rule
}

TEST(HtmlReader, TableSpansAndMetadata) {
  const auto d = html_import(
      "<html><head><title> A \n title </title><meta name=author content=Ann></head>"
      "<table><tr><td rowspan=2>A</td><td>B</td></tr><tr><td>C</td></tr></table>");
  EXPECT_EQ(d.core.title, "A title");
  EXPECT_EQ(d.core.creator, "Ann");
  const auto* t = d.body[0]->table();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rows.size(), 2u);
  ASSERT_EQ(t->rows[1].cells.size(), 2u);
  EXPECT_EQ(t->rows[0].cells[0].props.vmerge, doc::VMerge::Restart);
  EXPECT_EQ(t->rows[1].cells[0].props.vmerge, doc::VMerge::Continue);
}

TEST(HtmlReader, EmbeddedPictures) {
  // A 1x1 PNG as a data URL.
  const auto d = html_import(
      "<p><img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\" "
      "width=\"40\"><img src=\"missing.png\" alt=\"gone\"></p>");
  EXPECT_EQ(para(d, 0).objects.size(), 1u);
  EXPECT_EQ(d.media.size(), 1u);
}

TEST(HtmlReader, HostileNestingStaysBounded) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<div><b><table><tr><td>";
  deep += "x";
  // Nested cells are joined by spaces on export; only the one word matters.
  EXPECT_EQ(text_export(html_import(deep)).find_first_not_of(" \r\n", 1), std::string::npos);
  EXPECT_TRUE(text_export(html_import(deep)).starts_with("x"));
  EXPECT_EQ(text_export(html_import("<p><img src=\"data:,%zz\"><math><mi>x")), "x");
  (void)html_import("<a href='x");
  (void)html_import("<");
  (void)html_import("&#99999999999999999999;");
}

}  // namespace
}  // namespace inkwright::formats
