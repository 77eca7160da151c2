// Run properties in context, former run formatting and phonetic guides.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_ruby.h"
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

TEST(RunPropsInContext, MarksAndFormerFormatting) {
  const DocxReadContext ctx;
  int interned = 0;
  const RevisionInterner intern = [&](const XmlElement&) { return static_cast<std::uint32_t>(7 + interned++); };
  const XmlElement empty = parse_el("w:rPr", "");
  const auto p = read_run_props(ctx, &empty, RunMarks{"#top", 3, std::nullopt}, intern);
  EXPECT_EQ(p.link, "#top");
  EXPECT_EQ(p.ins, 3u);
  EXPECT_FALSE(p.del);
  EXPECT_FALSE(p.fmt_change);

  const XmlElement changed = parse_el("w:rPr", "<w:b/><w:rPrChange w:id=\"1\" w:author=\"A\"/>"
                                               "<w:rPrChange><w:rPr><w:i/></w:rPr></w:rPrChange>");
  const auto q = read_run_props(ctx, &changed, RunMarks{}, intern);
  EXPECT_EQ(q.bold, true);
  ASSERT_TRUE(q.fmt_change);
  EXPECT_EQ(q.fmt_change->rev, 7u);
  EXPECT_TRUE(doc::char_props_is_default(q.fmt_change->old));
  EXPECT_EQ(interned, 1);
  EXPECT_FALSE(read_run_props(ctx, nullptr, RunMarks{}, intern).fmt_change);
}

TEST(Ruby, SizesRaiseAndProps) {
  const DocxReadContext ctx;
  doc::CharProps run;
  run.link = "http://x";
  const XmlElement ruby = parse_el(
      "w:ruby",
      "<w:rubyPr><w:rubyAlign w:val=\"distributeSpace\"/><w:hps w:val=\"10\"/><w:hpsBaseText w:val=\"20\"/>"
      "<w:lid w:val=\"ja-JP\"/></w:rubyPr>"
      "<w:rt><w:r><w:rPr><w:b/><w:i/><w:sz w:val=\"10\"/></w:rPr><w:t>ka\tn</w:t></w:r><w:r><w:t>ji</w:t></w:r></w:rt>"
      "<w:rubyBase><w:r><w:rPr><w:b/></w:rPr><w:t>\xE6\xBC\xA2</w:t></w:r></w:rubyBase>");
  const auto read = read_ruby(ctx, ruby.children, run);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->ruby);
  const auto& r = *read->ruby;
  EXPECT_EQ(r.base, "\xE6\xBC\xA2");
  EXPECT_EQ(r.ruby, "ka nji");
  EXPECT_EQ(r.size, 5.0f);
  EXPECT_EQ(r.base_size, 10.0f);
  EXPECT_FLOAT_EQ(r.raise, 9.0f);
  EXPECT_EQ(r.align, doc::RubyAlign::DistributeSpace);
  EXPECT_EQ(r.lang, "ja-JP");
  EXPECT_FALSE(r.props.bold);  // equal to the base
  EXPECT_EQ(r.props.italic, true);
  EXPECT_FALSE(r.props.size);
  EXPECT_EQ(read->base_props.link, "http://x");
}

TEST(Ruby, DefaultsAndDegenerateCases) {
  const DocxReadContext ctx;
  const XmlElement plain = parse_el("w:ruby", "<w:rt><w:r><w:t>g</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>B</w:t></w:r></w:rubyBase>");
  const auto read = read_ruby(ctx, plain.children, {});
  ASSERT_TRUE(read && read->ruby);
  EXPECT_EQ(read->ruby->base_size, 0.0f);
  EXPECT_EQ(read->ruby->size, 5.0f);
  EXPECT_FLOAT_EQ(read->ruby->raise, 5.0f);
  EXPECT_EQ(read->ruby->align, doc::RubyAlign::Center);

  const XmlElement no_guide = parse_el("w:ruby", "<w:rt><w:r/></w:rt><w:rubyBase><w:r><w:t>B</w:t></w:r></w:rubyBase>");
  const auto text_only = read_ruby(ctx, no_guide.children, {});
  ASSERT_TRUE(text_only);
  EXPECT_FALSE(text_only->ruby);
  EXPECT_EQ(text_only->base_text, "B");

  const XmlElement no_base = parse_el("w:ruby", "<w:rt><w:r><w:t>g</w:t></w:r></w:rt>");
  EXPECT_FALSE(read_ruby(ctx, no_base.children, {}));

  std::string long_runs;
  for (int i = 0; i < 10; ++i) long_runs += "<w:r><w:t>" + std::string(1000, 'x') + "</w:t></w:r>";
  const XmlElement big = parse_el("w:ruby", "<w:rubyBase>" + long_runs + "</w:rubyBase>");
  const auto piece = read_ruby_piece(ctx, big.children, "w:rubyBase");
  EXPECT_EQ(piece.first.size(), 4096u);
}

}  // namespace
}  // namespace inkwright::docx
