// Rewrites of pasted, painted and searched elements.
#include <engine/rewrites.h>

#include <limits>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

using doc::CharProps;

doc::Paragraph para_with_runs(std::vector<CharProps> runs) {
  doc::Paragraph p = doc::paragraph_new();
  for (const auto& props : runs) (void)doc::para_insert_text(p, p.text.size(), "ab", props);
  return p;
}

TEST(Rewrites, FormatPainterAndLinks) {
  CharProps linked;
  linked.link = "https://a.example";
  linked.italic = true;
  linked.ins = 2;
  CharProps copied;
  copied.bold = true;
  CharProps copied_link = copied;
  copied_link.link = "https://b.example";
  struct Case {
    const char* name;
    bool word;
    const CharProps* copied;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"range keeps the run's link", false, &copied, "https://a.example"},
      {"range takes a copied link", false, &copied_link, "https://b.example"},
      {"word always keeps its link", true, &copied_link, "https://a.example"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharProps run = linked;
    if (c.word) {
      paint_word_run(run, *c.copied);
    } else {
      paint_range_run(run, *c.copied);
    }
    EXPECT_EQ(run.link, c.link);
    EXPECT_EQ(run.bold, true);
    EXPECT_FALSE(run.italic);  // the run's own formatting goes
    EXPECT_EQ(run.ins, 2U);    // its marks stay
  }
  CharProps plain;
  paint_word_run(plain, copied_link);
  EXPECT_FALSE(plain.link);
}

TEST(Rewrites, MergeFormattingKeepsEmphasisAndMarks) {
  CharProps typed;
  typed.font = "Dest";
  typed.underline = doc::Underline::Double;
  CharProps strong;
  strong.bold = true;
  strong.underline = doc::Underline::Single;
  strong.font = "Source";
  strong.fmt_change = doc::PropChange<CharProps>{1, CharProps{}};
  CharProps none_underline;
  none_underline.underline = doc::Underline{};
  none_underline.italic = false;
  none_underline.del = 4;
  doc::Paragraph p = para_with_runs({strong, none_underline});
  ASSERT_EQ(p.runs.size(), 2U);
  doc::ParaProps dest;
  dest.style = "Body";
  const auto rev = p.rev;
  merge_paste_paragraph(p, dest, typed);
  EXPECT_EQ(p.props, dest);
  EXPECT_NE(p.rev, rev);
  const CharProps& first = p.runs[0].props;
  EXPECT_EQ(first.font, std::optional<std::string>("Dest"));
  EXPECT_EQ(first.bold, true);
  EXPECT_EQ(first.underline, doc::Underline::Single);
  EXPECT_FALSE(first.fmt_change);
  const CharProps& second = p.runs[1].props;
  EXPECT_EQ(second.underline, doc::Underline::Double);
  EXPECT_FALSE(second.italic);
  EXPECT_EQ(second.del, 4U);
}

TEST(Rewrites, RemapPastedParagraph) {
  CharProps r0;
  r0.ins = 0;
  r0.fmt_change = doc::PropChange<CharProps>{1, CharProps{}};
  CharProps r1;
  r1.del = 2;
  r1.fmt_change = doc::PropChange<CharProps>{2, CharProps{}};
  doc::Paragraph p = para_with_runs({r0, r1});
  p.props.numbering = doc::NumRef{9, 1};
  p.props.fmt_change = doc::PropChange<doc::ParaProps>{1, doc::ParaProps{}};
  p.mark.ins = 1;
  PasteMaps maps;
  maps.lists = {{3, 12}};
  maps.revision_count = 2;
  maps.revision_base = 5;
  remap_pasted_paragraph(p, maps);
  ASSERT_EQ(p.runs.size(), 2U);
  EXPECT_EQ(p.runs[0].props.ins, 5U);
  EXPECT_EQ(p.runs[0].props.fmt_change->rev, 6U);
  EXPECT_FALSE(p.runs[1].props.del);
  EXPECT_FALSE(p.runs[1].props.fmt_change);
  EXPECT_EQ(p.mark.ins, 6U);
  EXPECT_EQ(p.props.fmt_change->rev, 6U);
  EXPECT_EQ(p.props.numbering, (doc::NumRef{0, 1}));

  // An index whose new place does not fit in 32 bits is dropped, not wrapped.
  CharProps second;
  second.ins = 1;
  doc::Paragraph q = para_with_runs({r0, second});
  q.props.numbering = doc::NumRef{3, 0};
  PasteMaps high;
  high.lists = {{3, 12}};
  high.revision_count = 2;
  high.revision_base = std::numeric_limits<std::uint32_t>::max();
  remap_pasted_paragraph(q, high);
  ASSERT_EQ(q.runs.size(), 2U);
  EXPECT_EQ(q.runs[0].props.ins, std::numeric_limits<std::uint32_t>::max());
  EXPECT_FALSE(q.runs[1].props.ins);
  EXPECT_EQ(q.props.numbering, (doc::NumRef{12, 0}));
}

TEST(Rewrites, SectionLinksInsertedMarksAndQuotes) {
  doc::Paragraph p = doc::paragraph_new();
  p.section = doc::SectionProps{};
  p.section->headers.default_ = 3;
  p.section->footers.even = 4;
  p.section->title_page = true;
  clear_pasted_section_links(p);
  EXPECT_EQ(p.section->headers, doc::HeaderSet{});
  EXPECT_EQ(p.section->footers, doc::HeaderSet{});
  EXPECT_FALSE(p.section->title_page);

  CharProps tracked;
  tracked.fmt_change = doc::PropChange<CharProps>{0, CharProps{}};
  doc::Paragraph ins = para_with_runs({tracked});
  ins.mark.del = 1;
  mark_paragraph_inserted(ins, 7);
  EXPECT_EQ(ins.runs[0].props.ins, 7U);
  EXPECT_FALSE(ins.runs[0].props.fmt_change);
  EXPECT_FALSE(ins.mark.del);

  struct Case {
    const char* name;
    std::optional<std::string> style;
    std::optional<float> left;
    std::optional<std::string> style_after;
    std::optional<float> left_after;
    std::optional<float> right_after;
  };
  const Case cases[] = {
      {"quote with left indent", "Quote", 10.0F, std::nullopt, 10.0F, 36.0F},
      {"quote without indents", "Quote", std::nullopt, std::nullopt, 36.0F, 36.0F},
      {"other style untouched", "IntenseQuote", std::nullopt, "IntenseQuote", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc::Paragraph q = doc::paragraph_new();
    q.props.style = c.style;
    q.props.indent_left = c.left;
    unquote_paragraph(q, 36, 36);
    EXPECT_EQ(q.props.style, c.style_after);
    EXPECT_EQ(q.props.indent_left, c.left_after);
    EXPECT_EQ(q.props.indent_right, c.right_after);
  }
}

TEST(Rewrites, SearchOffsetToPos) {
  // "abc" \r "de" \x1D "f": paragraphs [0], [1], [2].
  const std::vector<SearchSegment> segments = {
      {0, 0, 0, 3, false}, {3, 0, 3, 1, true}, {4, 1, 0, 2, false}, {6, 1, 2, 1, true}, {7, 2, 0, 1, false},
  };
  const std::vector<doc::Path> paths = {{0}, {1}, {2}};
  const auto body = doc::StoryRef::body();
  auto pos = [&](std::uint32_t para, std::uint64_t off) { return doc::Pos{body, {para}, off}; };
  struct Case {
    const char* name;
    std::uint64_t offset;
    bool at_end;
    std::optional<doc::Pos> expected;
  };
  const Case cases[] = {
      {"start of text", 0, false, pos(0, 0)},
      {"match start at a paragraph end", 3, false, pos(0, 3)},
      {"match end after a break", 4, true, pos(1, 0)},
      {"match end at a paragraph end", 3, true, pos(0, 3)},
      {"start inside second paragraph", 5, false, pos(1, 1)},
      {"end of text", 8, true, pos(2, 1)},
      {"start at end of text", 8, false, std::nullopt},
      {"end at offset 0", 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(search_offset_to_pos(segments, paths, body, c.offset, c.at_end), c.expected);
  }
  const std::vector<doc::Path> short_paths = {{0}};
  EXPECT_FALSE(search_offset_to_pos(segments, short_paths, body, 5, false));
}

TEST(Rewrites, CaptureTextAndLabelledParagraph) {
  const CaptureSpans groups = {std::pair<std::uint64_t, std::uint64_t>{0, 5},
                               std::pair<std::uint64_t, std::uint64_t>{1, 3}, std::nullopt,
                               std::pair<std::uint64_t, std::uint64_t>{4, 99}};
  EXPECT_EQ(capture_text("hello", groups, 1), std::optional<std::string>("el"));
  EXPECT_FALSE(capture_text("hello", groups, 2));
  EXPECT_FALSE(capture_text("hello", groups, 3));
  EXPECT_FALSE(capture_text("hello", groups, 9));

  doc::Paragraph p = labelled_paragraph("Date", "today");
  EXPECT_EQ(p.text, "Date  today");
  ASSERT_EQ(p.runs.size(), 2U);
  EXPECT_EQ(p.runs[0].len, 6U);
  EXPECT_EQ(p.runs[0].props.bold, true);
  EXPECT_EQ(p.runs[1].props, CharProps{});
}

TEST(Rewrites, CellWidthsAndErrors) {
  doc::CellProps a;
  doc::CellProps b;
  std::vector<doc::CellProps*> cells = {&a, nullptr, &b};
  set_all_cell_widths(cells, 72);
  EXPECT_EQ(a.width, 72.0F);
  EXPECT_EQ(b.width, 72.0F);

  EXPECT_EQ(clipboard_empty_error().text, "the clipboard is empty");
  EXPECT_EQ(bad_rtf_error("eof").text, "bad RTF: eof");
  EXPECT_EQ(no_text_at_to_error().kind, CommandError::Kind::BadParameters);
  EXPECT_EQ(focus_not_laid_out_error().text, "`focus` isn't laid out");
}

}  // namespace
}  // namespace inkwright::engine
