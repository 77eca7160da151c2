// The Markdown reader: blocks, lists, inlines and link definitions, with
// hostile inputs that must stay bounded.
#include <formats/markdown.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace inkwright::formats {
namespace {

const ImParagraph& para(const ImDocument& d, std::size_t i) { return *d.blocks.at(i).paragraph(); }

std::string text_of(const ImParagraph& p) { return im_inline_text(p.inlines); }

const ImText& first_text(const ImParagraph& p) { return std::get<ImText>(p.inlines.at(0)); }

TEST(MarkdownBlocks, KindsOfSimpleBlocks) {
  struct Case {
    std::string md;
    ImParaKind kind;
    int level;
    std::string text;
  };
  const Case cases[] = {
      {"Title\n===", ImParaKind::Heading, 1, "Title"},
      {"Sub\n---", ImParaKind::Heading, 2, "Sub"},
      {"\n---", ImParaKind::Rule, 0, ""},
      {"### Three ###", ImParaKind::Heading, 3, "Three"},
      {"## C#", ImParaKind::Heading, 2, "C#"},
      {"#hashtag", ImParaKind::Normal, 0, "#hashtag"},
      {"####### seven", ImParaKind::Normal, 0, "####### seven"},
      {"> > nested", ImParaKind::Quote, 0, "nested"},
      {"\tcode", ImParaKind::Code, 0, "code"},
      {"```py\nx = 1\n```", ImParaKind::Code, 0, "x = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.md);
    const ImDocument d = md_parse(c.md);
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(para(d, 0).kind, c.kind);
    if (c.kind == ImParaKind::Heading) {
      EXPECT_EQ(para(d, 0).level, c.level);
    }
    EXPECT_EQ(text_of(para(d, 0)), c.text);
  }
}

TEST(MarkdownBlocks, FencesCloseOnlyOnTheirOwnKindAndLength) {
  const ImDocument d = md_parse("````\n```\n````\n~~~\n```\n~~~");
  ASSERT_EQ(d.blocks.size(), 2u);
  EXPECT_EQ(text_of(para(d, 0)), "```");
  EXPECT_EQ(text_of(para(d, 1)), "```");
  EXPECT_EQ(para(md_parse("``` a`b\n"), 0).kind, ImParaKind::Normal);
}

TEST(MarkdownBlocks, PipeTables) {
  const ImDocument d = md_parse("| a | b |\n|:--|--:|\n| 1 | 2 | 3 |\n| x \\| y |");
  const ImTable* t = d.blocks.at(0).table();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rows.size(), 3u);
  EXPECT_TRUE(t->rows[0][0].header);
  EXPECT_EQ(t->rows[0][0].blocks[0].paragraph()->align, doc::Align::Left);
  EXPECT_EQ(t->rows[0][1].blocks[0].paragraph()->align, doc::Align::Right);
  EXPECT_EQ(t->rows[1].size(), 2u);
  ASSERT_EQ(t->rows[2].size(), 2u);
  EXPECT_EQ(im_plain_text(t->rows[2][0].blocks), "x | y");
  EXPECT_EQ(im_plain_text(t->rows[2][1].blocks), "");
}

TEST(MarkdownLists, ItemsLevelsAndStarts) {
  const ImDocument d = md_parse("3. a\n4. b\n\n- x\n\n\n- y\n* z\n- outer\n    - inner");
  std::vector<std::tuple<std::string, bool, std::uint32_t, int>> got;
  for (const auto& b : d.blocks) {
    const ImParagraph* p = b.paragraph();
    ASSERT_TRUE(p && p->list);
    got.emplace_back(text_of(*p), p->list->ordered, p->list->start, p->list->level);
  }
  const std::vector<std::tuple<std::string, bool, std::uint32_t, int>> want = {
      {"a", true, 3, 0}, {"b", true, 3, 0}, {"x", false, 1, 0}, {"y", false, 1, 0},
      {"z", false, 1, 0}, {"outer", false, 1, 0}, {"inner", false, 1, 1}};
  EXPECT_EQ(got, want);
}

TEST(MarkdownLists, ParagraphInterruptionAndContinuation) {
  EXPECT_EQ(md_parse("text\n2. more").blocks.size(), 1u);
  EXPECT_EQ(md_parse("text\n1. more").blocks.size(), 2u);
  const ImDocument d = md_parse("- one\n\n  two");
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(text_of(para(d, 0)), "one\ntwo");
  const ImDocument nested = md_parse("- - inner");
  ASSERT_EQ(nested.blocks.size(), 2u);
  EXPECT_TRUE(para(nested, 0).inlines.empty());
  EXPECT_EQ(para(nested, 1).list->level, 1);
}

TEST(MarkdownInlines, EmphasisCodeAndEscapes) {
  const ImDocument d = md_parse("***both*** `a` snake_case_name ~one~ ~~two~~ \\*lit\\* \\q");
  const auto& in = para(d, 0).inlines;
  const ImText& both = std::get<ImText>(in.at(0));
  EXPECT_EQ(both.text, "both");
  EXPECT_TRUE(both.style.bold && both.style.italic);
  EXPECT_EQ(text_of(para(d, 0)), "both a snake_case_name ~one~ two *lit* \\q");
  bool saw_code = false, saw_strike = false;
  for (const auto& i : in)
    if (auto* t = std::get_if<ImText>(&i)) {
      saw_code |= t->style.code && t->text == "a";
      saw_strike |= t->style.strike && t->text == "two";
      if (t->text.find("snake") != std::string::npos) {
        EXPECT_FALSE(t->style.italic);
      }
    }
  EXPECT_TRUE(saw_code);
  EXPECT_TRUE(saw_strike);
  EXPECT_EQ(text_of(para(md_parse("`` a`b ``"), 0)), "a`b");
  EXPECT_EQ(text_of(para(md_parse("``a`"), 0)), "``a`");
}

TEST(MarkdownInlines, LinksReferencesAndHtml) {
  const ImDocument d = md_parse("[Foo  Bar][]\n\n[a](<x y> \"t\") [b](u\n\n<br/> <span> &copy; &bogus; <a id=\"here\"></a>\n\n"
                                "[foo bar]: /dest\n[FOO BAR]: /second");
  EXPECT_EQ(first_text(para(d, 0)).style.link, "/dest");
  EXPECT_EQ(first_text(para(d, 1)).style.link, "x y");
  EXPECT_EQ(text_of(para(d, 1)), "a [b](u");
  EXPECT_EQ(text_of(para(d, 2)), "\n <span> \u00a9 &bogus; ");
  EXPECT_TRUE(std::holds_alternative<ImBookmark>(para(d, 2).inlines.back()));
  EXPECT_EQ(first_text(para(md_parse("<me@example.com>"), 0)).style.link, "mailto:me@example.com");
}

TEST(MarkdownDefinitions, WhereDefinitionsCount) {
  EXPECT_EQ(text_of(para(md_parse("para\n[a]: /x\n\n[a]"), 0)), "para [a]: /x");
  EXPECT_EQ(text_of(para(md_parse("[^1]: note\n"), 0)), "[^1]: note");
  EXPECT_EQ(text_of(para(md_parse("[a]: /x \"open\n\n[a]"), 0)), "[a]: /x \"open");
  const ImDocument fenced = md_parse("```\n[a]: /x\n```\n[b]: /y\n\n[b]");
  EXPECT_EQ(text_of(para(fenced, 0)), "[a]: /x");
  EXPECT_EQ(first_text(para(fenced, 1)).style.link, "/y");
}

TEST(MarkdownImport, EmptyInputsAndLineEnds) {
  for (std::string md : {"", "\xEF\xBB\xBF"}) EXPECT_EQ(md_parse(md).blocks.size(), 1u);
  const ImDocument d = md_parse("a\r\r\nb  \r\nc");
  EXPECT_EQ(text_of(para(d, 0)), "a b\nc");
  doc::SectionProps wide;
  wide.page_w = 800;
  EXPECT_EQ(markdown_import_with_section("x", wide).lastSection.page_w, 800);
}

// Hostile inputs: each must finish and keep its text.
TEST(MarkdownLimits, PathologicalInputsStayBounded) {
  const std::string cases[] = {
      std::string(10000, '['),
      std::string(10000, '*'),
      std::string(5000, '[') + std::string(5000, ']') + "(x)",
      [] { std::string s; for (int i = 0; i < 3000; ++i) s += "*a _b "; return s; }(),
      [] { std::string s; for (int i = 0; i < 3000; ++i) s += "[a]("; return s; }(),
      [] { std::string s; for (int i = 0; i < 2000; ++i) s += "`` ` "; return s; }(),
      std::string(5000, '>') + " deep",
      [] { std::string s; for (int i = 0; i < 200; ++i) s += std::string(static_cast<std::size_t>(i) * 2, ' ') + "- x\n"; return s; }(),
      [] { std::string s; for (int i = 0; i < 2000; ++i) s += "[l" + std::to_string(i) + "]: /u\n"; return s + "[l1999]"; }(),
  };
  for (const auto& md : cases) {
    SCOPED_TRACE(md.substr(0, 20));
    const ImDocument d = md_parse(md);
    EXPECT_FALSE(d.blocks.empty());
  }
  EXPECT_EQ(text_of(para(md_parse(std::string(10000, '[')), 0)), std::string(10000, '['));
}

}  // namespace
}  // namespace inkwright::formats
