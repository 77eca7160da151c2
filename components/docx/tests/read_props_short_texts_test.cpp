// Short text filters, cursors and builders.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "docx/short_texts.h"

namespace inkwright::docx {
namespace {

TEST(ShortTexts, Filters) {
  EXPECT_EQ(text_controls_to_spaces("a\tb\xC2\x85" "c"), "a b c");
  EXPECT_EQ(text_printable_prefix("\xEF\xBF\xBC\nabcde", 3), "abc");
  EXPECT_EQ(text_printable_prefix("abc", 0), "");
  EXPECT_EQ(font_family_prefix("'Times New Roman';", 100), "Times New Roman");
  EXPECT_EQ(font_family_prefix("\"Arial\"", 3), "Ari");
  EXPECT_EQ(text_strip_ascii_space("QU J\t\n\r\fx\v\xC2\xA0"), "QUJx\v\xC2\xA0");
  std::string appended = "ab";
  text_strip_ascii_space_append(" c d ", appended);
  EXPECT_EQ(appended, "abcd");
  EXPECT_EQ(text_keep_name_chars("caf\xC3\xA9 photo-1_a.png"), "cafphoto-1_a.png");
  EXPECT_EQ(text_keep_digits("a1\xD9\xA3" "2"), "12");
  EXPECT_EQ(text_keep_alnum("APA 6th-ed."), "APA6thed");
  EXPECT_EQ(text_double_chars("#f0\xC3\xA9"), "##ff00\xC3\xA9\xC3\xA9");
  EXPECT_EQ(text_until_name_end("w:zoom w:percent"), "w:zoom");
  EXPECT_EQ(text_until_name_end("w:b/>"), "w:b");
  EXPECT_EQ(text_until_name_end("name"), "name");
}

TEST(ShortTexts, CursorTokens) {
  CharCursor cursor("abc\"def");
  std::string token;
  while (const auto c = next_bare_token_char(cursor)) token += static_cast<char>(*c);
  EXPECT_EQ(token, "abc");
  // The quote stays in the slot: reading up to a closing quote gives nothing.
  EXPECT_EQ(text_until_closing(cursor, U'"'), "");
  EXPECT_EQ(text_until_closing(cursor, U'"'), "def");

  CharCursor bracket("x]rest");
  EXPECT_EQ(text_until_closing(bracket, U']'), "x");
  EXPECT_EQ(text_until_closing(bracket, U']'), "rest");

  CharCursor empty("");
  EXPECT_FALSE(next_bare_token_char(empty));
  EXPECT_EQ(text_until_closing(empty, U'"'), "");
}

TEST(ShortTexts, SplittingAndUtf16) {
  const auto pieces = split_trimmed_pieces(";a; ;b;", ';');
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "a");
  EXPECT_EQ(pieces[1], "b");
  const std::uint16_t lone[] = {0xD800, 0x0041};
  EXPECT_EQ(utf16_units_to_text(lone, true), "\xEF\xBF\xBD" "A");
  const std::uint16_t pair[] = {0xD83D, 0xDE00, 0xDC00};
  EXPECT_EQ(utf16_units_to_text(pair, true), "\xF0\x9F\x98\x80\xEF\xBF\xBD");
  const std::uint16_t swapped[] = {0x4100};
  EXPECT_EQ(utf16_units_to_text(swapped, false), "A");
}

TEST(ShortTexts, Builders) {
  const std::vector<XmlAttr> attrs = {{"xmlns", "urn:d"}, {"xmlns:m", "urn:a&b"}, {"m:val", "x"}};
  EXPECT_EQ(xmlns_declarations_text(attrs), " xmlns:m=\"urn:a&b\"");
  const std::pair<std::string_view, std::string_view> bindings[] = {{"w", "urn:w"}};
  const auto pairs = xmlns_attribute_pairs(bindings);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"xmlns:w", "urn:w"}));
  const std::uint8_t bytes[] = {10, 255};
  EXPECT_EQ(bytes_to_upper_hex(bytes), "0AFF");
}

TEST(ShortTexts, StartTagLookups) {
  const XmlRawAttribute attrs[] = {
      {"xmlns", "urn:d"}, {"xmlns:w", "urn:w"}, {"xmlnsfoo", "x"}, {"w:val", "1"}, {"xmlns:", "urn:e"}};
  std::set<std::string> names = {"xmlns:w"};
  std::size_t index = 0;
  collect_xmlns_names(attrs, index, names);
  EXPECT_EQ(names, (std::set<std::string>{"xmlns", "xmlns:w", "xmlns:"}));
  EXPECT_EQ(index, 5u);

  const XmlRawAttribute pkg[] = {{"pkg:name", "/word/document.xml"}, {"a:b:c", "v"}, {"contentType", "t"}};
  std::size_t at = 0;
  const auto name = attr_by_local_name(pkg, at, "name");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->value, "/word/document.xml");
  EXPECT_EQ(attr_by_local_name(pkg, at, "b:c")->value, "v");
  EXPECT_EQ(attr_by_local_name(pkg, at, "contentType")->value, "t");
  EXPECT_FALSE(attr_by_local_name(pkg, at, "name"));
}

TEST(ShortTexts, TreeLookups) {
  const auto root = xml_parse(
      "<dgm:cxnLst xmlns:dgm=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\">text<dgm:pt/>"
      "<dgm:cxn destId=\"c\" srcId=\"a\"/><dgm:cxn/></dgm:cxnLst>");
  ASSERT_TRUE(root.has_value());
  const std::vector<std::string> ids = {"a", "b", "c", "c"};
  std::size_t pos = 0;
  const XmlElement* first = next_child_named(*root, pos, "dgm:cxn");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(smartart_dest_index(ids, *first), 2u);
  const XmlElement* second = next_child_named(*root, pos, "dgm:cxn");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(smartart_dest_index(ids, *second));
  EXPECT_EQ(next_child_named(*root, pos, "dgm:cxn"), nullptr);
  EXPECT_FALSE(str_list_position({}, "a"));
}

}  // namespace
}  // namespace inkwright::docx
