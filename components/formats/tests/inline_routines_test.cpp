// Shared encoders and inline rewrites.
#include <formats/inline_routines.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_docs.h"

namespace inkwright::formats {
namespace {

TEST(Base64, Padding) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"\xFF\xFE\xFD\xFC", "//79/A=="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::vector<std::uint8_t> bytes(c.input.begin(), c.input.end());
    EXPECT_EQ(base64_encode(bytes), c.expected);
  }
}

TEST(PercentDecode, EscapesAndLiterals) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {{"%41%4a", "AJ"}, {"a+b", "a+b"}, {"%4", "%4"}, {"%zz", "%zz"},
                        {"%", "%"},       {"x%2", "x%2"}, {"%FF", "\xFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto bytes = percent_decode(c.input);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
  }
}

TEST(MimeType, ExactNames) {
  EXPECT_EQ(mime_type_for("png"), "image/png");
  EXPECT_EQ(mime_type_for("jpg"), "image/jpeg");
  EXPECT_EQ(mime_type_for("svg"), "image/svg+xml");
  EXPECT_EQ(mime_type_for("PNG"), "application/octet-stream");
}

TEST(FlattenInlines, MathAndRuby) {
  std::vector<ImInline> math = {ImText{"a", {}}, ImMath{"x", false}, ImText{"b", {}}};
  const auto flat = flatten_math_inlines(math);
  const auto& copy = std::get<std::vector<ImInline>>(flat);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(std::get<ImText>(copy[0]).text, "axb");

  const std::vector<ImInline> plain = {ImText{"a", {}}, ImImage{}};
  EXPECT_EQ(std::get<const std::vector<ImInline>*>(flatten_math_inlines(plain)), &plain);
  EXPECT_EQ(std::get<const std::vector<ImInline>*>(flatten_ruby_inlines(plain)), &plain);

  ImStyle bold;
  bold.bold = true;
  const std::vector<ImInline> ruby = {ImText{"a", bold}, ImRuby{"b", "note", bold}, ImMath{"m", true}};
  const auto flat_ruby = std::get<std::vector<ImInline>>(flatten_ruby_inlines(ruby));
  ASSERT_EQ(flat_ruby.size(), 2u);
  EXPECT_EQ(std::get<ImText>(flat_ruby[0]).text, "ab");
  EXPECT_TRUE(std::holds_alternative<ImMath>(flat_ruby[1]));
}

TEST(PartTextCollapsed, WhiteSpaceRuns) {
  doc::Document d = doc::document_new();
  doc::BlockList blocks;
  blocks.push_back(doc::make_block(testing::para("  Hello,")));
  blocks.push_back(doc::make_block(testing::para("  world\xC2\xA0\t ")));
  const auto id = doc::add_part(d, doc::PartKind::Comment, blocks);
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(part_text_collapsed(d, *id), "Hello, world");
  EXPECT_EQ(part_text_collapsed(d, *id + 100), "");
}

}  // namespace
}  // namespace inkwright::formats
