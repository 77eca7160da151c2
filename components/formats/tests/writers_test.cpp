// The RTF and HTML writers, read back by their own readers, the HTML page
// frame, and the comment list appended to exported text.
#include <algorithm>
#include <string>

#include <doc/paragraph.h>
#include <doc/table.h>
#include <formats/comment_list.h>
#include <formats/html.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>
#include <gtest/gtest.h>

#include "test_docs.h"

namespace inkwright::formats {
namespace {

doc::Document formatted_doc() {
  doc::Paragraph p = doc::paragraph_new();
  doc::CharProps bold;
  bold.bold = true;
  doc::CharProps red;
  red.color = doc::Color::from_rgb({255, 0, 0});
  red.font = "Arial";
  red.size = 14;
  testing::append_text(p, "bold ", bold);
  testing::append_text(p, "red \u00E9\U0001F600 {x}\\", red);
  doc::Paragraph h = doc::paragraph_with_style(testing::para("Heading"), "Heading2");
  return testing::doc_of({doc::Block(std::move(h)), doc::Block(std::move(p)),
                          doc::Block(testing::table_of({{testing::cell_of({"a"}), testing::cell_of({"b"})}})),
                          doc::Block(testing::para("end"))});
}

TEST(RtfWriter, ReadsBackItsOwnOutput) {
  const doc::Document d = formatted_doc();
  const std::string rtf = rtf_export(d);
  EXPECT_TRUE(std::ranges::all_of(rtf, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << "7-bit only";
  auto back = rtf_import(rtf);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(text_export(*back), text_export(d));
  EXPECT_EQ(back->body[0]->paragraph()->props.style, "Heading2");
  const auto& runs = back->body[1]->paragraph()->runs;
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].props.bold, true);
  EXPECT_EQ(runs[1].props.font, "Arial");
  EXPECT_EQ(runs[1].props.size, 14.0F);
  EXPECT_EQ(runs[1].props.color, doc::Color::from_rgb({255, 0, 0}));
  EXPECT_NE(back->body[2]->table(), nullptr);
}

TEST(HtmlWriter, ReadsBackItsOwnOutput) {
  const doc::Document d = formatted_doc();
  const auto back = html_import(html_export(d));
  EXPECT_EQ(text_export(back), text_export(d));
  EXPECT_EQ(back.body[0]->paragraph()->props.style, "Heading2");
  EXPECT_EQ(back.body[1]->paragraph()->runs[0].props.bold, true);
}

TEST(HtmlWriter, PageFrame) {
  doc::Document d = doc::document_new();
  d.core.title = "A & B";
  d.core.creator = "Ann";
  d.styles.defaultChr.lang.reset();  // no language: the page says en
  const std::string page = html_export(d);
  EXPECT_TRUE(page.starts_with(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"generator\" content=\"Quillet AI\">\n<title>A &amp; B</title>\n"
      "<meta name=\"author\" content=\"Ann\">\n<style>\n"));
  EXPECT_TRUE(page.ends_with("</style>\n</head>\n<body>\n<p>&nbsp;</p>\n</body>\n</html>\n"));
  EXPECT_EQ(page.find('\r'), std::string::npos);
}

TEST(HtmlWriter, Escaping) {
  EXPECT_EQ(escape_html("a&b<c>\"d'\f\x0E"), "a&amp;b&lt;c&gt;&quot;d'");
}

doc::Document commented_doc() {
  doc::Document d = testing::doc_of({doc::Block(testing::para("before"))});
  doc::Paragraph p = doc::paragraph_new();
  testing::append_object(p, doc::InlineObject(doc::object::CommentStart{1}));
  testing::append_text(p, "anchored  words", {});
  testing::append_object(p, doc::InlineObject(doc::object::CommentEnd{1}));
  const auto part = doc::add_part_id(d, doc::PartKind::Comment, doc::BlockList{std::make_shared<doc::Block>(testing::para("Note  text"))});
  const auto reply_part = doc::add_part_id(d, doc::PartKind::Comment, doc::BlockList{std::make_shared<doc::Block>(testing::para("Reply"))});
  d.comments[1] = doc::Comment{"  ", "", "", std::nullopt, false, part, std::nullopt, std::nullopt};
  d.comments[2] = doc::Comment{"Bo", "", "", 1u, false, reply_part, std::nullopt, std::nullopt};
  d.body.push_back(std::make_shared<doc::Block>(std::move(p)));
  return d;
}

TEST(CommentList, FormsByFormatName) {
  const doc::Document d = commented_doc();
  EXPECT_EQ(append_comment_list("txt", d, "body"),
            "body\r\n\r\nComments\r\n\r\n[1] Author on \u201Canchored words\u201D: Note text\r\n    Bo: Reply\r\n");
  EXPECT_EQ(append_comment_list("md", d, "body"),
            "body\n\n## Comments\n\n1. **Author** on \u201Canchored words\u201D: Note text\n    - **Bo**: Reply\n");
  EXPECT_EQ(append_comment_list("html", d, "<body>x</body></html>"),
            "<body>x<section class=\"comments\">\n<h2>Comments</h2>\n<ol>\n<li id=\"comment-1\"><p><strong>Author"
            "</strong> on <q>anchored words</q>: Note text</p><ul><li><strong>Bo</strong>: Reply</li></ul></li>\n"
            "</ol>\n</section>\n</body></html>");
  EXPECT_EQ(append_comment_list("rtf", d, "{\\rtf1}"), "{\\rtf1}");
  EXPECT_EQ(append_comment_list("txt", doc::document_new(), "same"), "same");
}

}  // namespace
}  // namespace inkwright::formats
