// Whole paragraphs laid out over a fixed set of installed fonts: Latin with
// tabs and justification, bidirectional text with numbers, CJK with kinsoku,
// complex-script clusters, soft hyphens and fields.
#include <algorithm>

#include <gtest/gtest.h>

#include <doc/document.h>
#include <doc/paragraph.h>

#include "layout/line_queries.h"
#include "layout/para_layout.h"
#include "layout/shaping.h"
#include "layout_fixture.h"

namespace inkwright::layout {
namespace {

using testing_support::FontFolder;

class ParagraphLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!m_fonts.missing().empty()) GTEST_SKIP() << "font not installed: " << m_fonts.missing().front();
  }

  ParaLayoutContext context(float width) {
    ParaLayoutContext ctx;
    ctx.document = &m_doc;
    ctx.width = width;
    ctx.catalog = &m_fonts.catalog();
    ctx.resolver = &m_fonts.resolver();
    return ctx;
  }

  static doc::CharProps font(std::string_view family, float size = 12) {
    doc::CharProps p;
    p.font = std::string(family);
    p.size = size;
    return p;
  }

  static doc::Paragraph para(std::string_view text, const doc::CharProps& props = font("DejaVu Sans")) {
    auto p = doc::paragraph_with_text(text, props);
    p.mark = props;
    return p;
  }

  /// The byte offsets where each line starts.
  static std::vector<std::uint64_t> line_starts(const ParaLayout& pl) {
    std::vector<std::uint64_t> out;
    for (const auto& l : pl.lines) out.push_back(l.start);
    return out;
  }

  doc::Document m_doc = doc::document_new();
  FontFolder m_fonts{testing_support::test_font_files()};
};

struct TableRow {
  std::string name;
  std::string text;
  std::string family;
  float width;
  bool rtl;
};

TEST_F(ParagraphLayout, TableOfParagraphsKeepsOrderAndFits) {
  const TableRow rows[] = {
      {"latin", "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.", "DejaVu Sans", 150, false},
      {"tabs", "Name\tValue\tMore text that wraps onto the next line", "DejaVu Sans", 200, false},
      {"hebrew", "שלום עולם 2024 ועוד מילים בעברית עם מספר 3.14 באמצע", "DejaVu Sans", 120, true},
      {"arabic", "مرحبا بالعالم 123 هذا نص عربي طويل بما يكفي", "DejaVu Sans", 110, true},
      {"mixed", "Latin words then עברית inside and 42 numbers", "DejaVu Sans", 130, false},
      {"cjk", "日本語の文章です。句読点の前では改行しません。「括弧」も同じです。", "Noto Sans CJK JP", 100, false},
      {"thai", "ภาษาไทยเป็นภาษาที่สวยงาม", "Noto Sans Thai", 80, false},
      {"devanagari", "नमस्ते दुनिया क्षत्रिय हिन्दी भाषा", "Noto Sans Devanagari", 80, false},
      {"long word", "Supercalifragilisticexpialidocious", "DejaVu Sans", 60, false},
      {"empty", "", "DejaVu Sans", 100, false},
      {"breaks", "one\ntwo\n", "DejaVu Sans", 100, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto p = para(r.text, font(r.family));
    p.props.bidi = r.rtl;
    const auto pl = layout_paragraph(p, context(r.width));
    testing_support::expect_text_order_kept(pl, r.text.size());
    testing_support::expect_lines_fit(pl, r.width, r.name);
    ASSERT_FALSE(pl.lines.empty());
    EXPECT_GT(pl.height, 0);
  }
}

TEST_F(ParagraphLayout, EmptyParagraphAndFinalBreak) {
  auto pl = layout_paragraph(para(""), context(100));
  ASSERT_EQ(pl.lines.size(), 1u);
  EXPECT_EQ(pl.lines[0].c0, 0u);
  EXPECT_EQ(pl.lines[0].c1, 0u);
  EXPECT_EQ(line_caret_offsets(pl, 0), std::vector<std::uint64_t>{0});
  pl = layout_paragraph(para("one\n"), context(100));
  ASSERT_EQ(pl.lines.size(), 2u);
  EXPECT_EQ(pl.lines[0].end, LineEnd::LineBreak);
  EXPECT_EQ(pl.lines[1].c0, pl.lines[1].c1);
  EXPECT_GT(pl.lines[1].height, 0);
}

TEST_F(ParagraphLayout, TabStopsAlignText) {
  auto p = para("a\t12.5\tend\tR");
  p.props.tabs = std::vector<doc::TabStop>{{100, doc::TabAlign::Decimal, doc::TabLeader::None},
                                           {200, doc::TabAlign::Center, doc::TabLeader::Dot},
                                           {300, doc::TabAlign::Right, doc::TabLeader::None}};
  const auto pl = layout_paragraph(p, context(400));
  ASSERT_EQ(pl.lines.size(), 1u);
  const auto& l = pl.lines[0];
  auto x_of = [&](std::uint64_t byte) { return *caret_x_in_line(pl, 0, byte); };
  // The decimal point of 12.5 sits at 100.
  EXPECT_NEAR(x_of(4), 100, 0.05);
  // "end" is centred on 200.
  EXPECT_NEAR((x_of(7) + x_of(10)) / 2, 200, 0.05);
  // R ends at 300.
  EXPECT_NEAR(l.xs.back(), 300, 0.05);
  ASSERT_EQ(l.leaders.size(), 1u);
  EXPECT_EQ(l.leaders[0].second, static_cast<std::uint8_t>(doc::TabLeader::Dot));
}

TEST_F(ParagraphLayout, DefaultTabsAndLeftTabBeyondTheMargin) {
  auto pl = layout_paragraph(para("\tx"), context(300));
  EXPECT_NEAR(pl.lines[0].xs[1], 36, 0.01);
  m_doc.settings.defaultTab = 0;
  pl = layout_paragraph(para("ab\tx"), context(300));
  EXPECT_NEAR(*caret_x_in_line(pl, 0, 3), 36, 0.01);
  m_doc.settings.defaultTab = 36;
  // A left stop beyond the right limit pushes the tab to the next line, where it has no advance.
  auto p = para("word\tnext");
  p.props.tabs = std::vector<doc::TabStop>{{500, doc::TabAlign::Left, doc::TabLeader::None}};
  pl = layout_paragraph(p, context(200));
  ASSERT_EQ(pl.lines.size(), 2u);
  EXPECT_EQ(pl.lines[1].start, 4u);
  EXPECT_EQ(pl.clusters[pl.lines[1].c0].adv, 0);
}

TEST_F(ParagraphLayout, JustifiedLinesReachTheRightEdge) {
  auto p = para("The quick brown fox jumps over the lazy dog and keeps running far away from here.");
  p.props.align = doc::Align::Justify;
  const auto pl = layout_paragraph(p, context(160));
  ASSERT_GE(pl.lines.size(), 3u);
  for (std::size_t i = 0; i + 1 < pl.lines.size(); ++i) {
    const auto& l = pl.lines[i];
    EXPECT_NEAR(l.xs[0] + testing_support::line_content_width(pl, l), l.right, 0.05) << "line " << i;
  }
  const auto& last = pl.lines.back();
  EXPECT_LT(last.xs[0] + testing_support::line_content_width(pl, last), last.right - 1);
}

TEST_F(ParagraphLayout, CenteredAndRightAligned) {
  for (const auto align : {doc::Align::Center, doc::Align::Right}) {
    auto p = para("short");
    p.props.align = align;
    const auto pl = layout_paragraph(p, context(300));
    const auto& l = pl.lines[0];
    const float w = testing_support::line_content_width(pl, l);
    const float want = align == doc::Align::Center ? (300 - w) / 2 : 300 - w;
    EXPECT_NEAR(l.xs[0], want, 0.05);
  }
}

TEST_F(ParagraphLayout, RightToLeftLinesHaveVisualOrder) {
  auto p = para("שלום abc 123");
  p.props.bidi = true;
  const auto pl = layout_paragraph(p, context(300));
  ASSERT_EQ(pl.lines.size(), 1u);
  const auto& l = pl.lines[0];
  EXPECT_TRUE(l.rtl);
  ASSERT_EQ(l.vis.size(), l.c1 - l.c0);
  // Right-to-left paragraph, left alignment: text against the right edge.
  float hi = 0;
  for (const auto& v : l.vis) hi = std::max(hi, v.x + v.w);
  EXPECT_NEAR(hi, 300, 0.05);
  // The Hebrew word comes right of the Latin word; the Latin letters stay left to right.
  auto cluster_at = [&](std::uint64_t byte) {
    for (auto k = l.c0; k < l.c1; ++k)
      if (pl.clusters[k].start == byte) return k - l.c0;
    return std::uint64_t(0);
  };
  EXPECT_GT(l.vis[cluster_at(0)].x, l.vis[cluster_at(9)].x);
  EXPECT_LT(l.vis[cluster_at(9)].x, l.vis[cluster_at(10)].x);
  // Digits keep their order inside the right-to-left line.
  EXPECT_LT(l.vis[cluster_at(13)].x, l.vis[cluster_at(14)].x);
  EXPECT_EQ(pl.bidi_levels.size(), p.text.size());
  // Latin text in a left-to-right paragraph needs no levels at all.
  const auto latin = layout_paragraph(para("plain"), context(300));
  EXPECT_TRUE(latin.bidi_levels.empty());
  EXPECT_TRUE(latin.lines[0].vis.empty());
}

TEST_F(ParagraphLayout, KinsokuKeepsPunctuationOffLineStarts) {
  auto p = para("あいうえおかきくけこ。さしすせそ、たちつてと。", font("Noto Sans CJK JP"));
  for (float width = 30; width <= 130; width += 7) {
    const auto pl = layout_paragraph(p, context(width));
    for (std::size_t i = 1; i < pl.lines.size(); ++i) {
      const std::string_view first = std::string_view(p.text).substr(pl.lines[i].start, 3);
      EXPECT_NE(first, "。") << "width " << width << " line " << i;
      EXPECT_NE(first, "、") << "width " << width << " line " << i;
    }
  }
}

TEST_F(ParagraphLayout, ComplexScriptClustersStayWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"क्षत्रिय नमस्ते", "Noto Sans Devanagari"}, {"กำลังใจ น้ำ", "Noto Sans Thai"}};
  for (const auto& [text, family] : cases) {
    SCOPED_TRACE(family);
    const auto pl = layout_paragraph(para(text, font(family)), context(400));
    const auto starts = shaping_cluster_starts(text);
    for (const auto& c : pl.clusters) {
      EXPECT_TRUE(std::binary_search(starts.begin(), starts.end(), c.start)) << "cluster inside a grapheme at " << c.start;
      if (c.kind == ClusterKind::Text) {
        EXPECT_GT(c.g1, c.g0) << "cluster without glyphs at " << c.start;
      }
    }
    // The shaper found real glyphs: nothing drawn with the missing glyph.
    for (const auto& g : pl.glyphs) EXPECT_NE(g.gid, 0u);
  }
}

TEST_F(ParagraphLayout, SoftHyphenDrawsHyphenAtLineEnd) {
  const std::string text = "Donau\u00ADdampf\u00ADschiff\u00ADfahrts\u00ADgesell\u00ADschaft";
  const auto pl = layout_paragraph(para(text), context(90));
  ASSERT_GE(pl.lines.size(), 2u);
  bool hyphenated = false;
  for (const auto& l : pl.lines) {
    if (l.end != LineEnd::Wrap) continue;
    const auto& last = pl.clusters[l.c1 - 1];
    EXPECT_EQ(last.kind, ClusterKind::Marker);
    EXPECT_EQ(std::string_view(text).substr(last.start, last.end - last.start), "\u00AD");
    ASSERT_TRUE(l.hyphen);
    EXPECT_GT(l.hyphen->adv, 0);
    EXPECT_NE(l.hyphen->gid, 0u);
    EXPECT_LE(l.xs.back(), l.right + 0.05);
    hyphenated = true;
  }
  EXPECT_TRUE(hyphenated);
  EXPECT_FALSE(pl.lines.back().hyphen);
  testing_support::expect_text_order_kept(pl, text.size());
}

TEST_F(ParagraphLayout, FieldsShowTheirResults) {
  struct Case {
    std::string instr, stored, shown;
    bool page;
  };
  const Case cases[] = {
      {"PAGE \\* roman", "1", "iv", true},
      {"NUMPAGES", "1", "12", true},
      {"DATE \\@ \"yyyy-MM-dd\"", "2024-05-01", "2024-05-01", false},
      {"REF _Ref1 \\h", "Section 2", "Section 2", false},
      {"STYLEREF \"Heading 1\"", "Intro", "Intro", false},
      {"SEQ Table \\* ARABIC", "3", "3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instr);
    auto p = para("See  now");
    doc::object::Field f;
    f.instr = c.instr;
    f.result = c.stored;
    ASSERT_TRUE(doc::para_insert_object(p, 4, doc::InlineObject(f), font("DejaVu Sans")));
    auto ctx = context(300);
    ctx.field_context.page = 4;
    ctx.field_context.page_count = 12;
    const auto pl = layout_paragraph(p, ctx);
    ASSERT_EQ(pl.shown.size(), 1u);
    EXPECT_EQ(pl.shown[0].text, c.shown);
    const auto& cl = pl.clusters[pl.shown[0].cluster];
    EXPECT_EQ(cl.start, 4u);
    EXPECT_EQ(cl.end, 7u);
    EXPECT_EQ(cl.g1 - cl.g0, pl.shown[0].ranges.size());
    EXPECT_EQ(pl.has_page_fields, c.page);
    testing_support::expect_text_order_kept(pl, p.text.size());
  }
  // Field codes shown instead of results.
  auto p = para("x");
  doc::object::Field f;
  f.instr = " PAGE ";
  f.result = "1";
  ASSERT_TRUE(doc::para_insert_object(p, 1, doc::InlineObject(f), font("DejaVu Sans")));
  auto ctx = context(300);
  ctx.show_field_codes = true;
  EXPECT_EQ(layout_paragraph(p, ctx).shown.at(0).text, "{ PAGE }");
}

TEST_F(ParagraphLayout, RelayoutShapesNothingNew) {
  const auto p = para("A paragraph laid out twice is shaped once: the cache keeps its runs.");
  (void)layout_paragraph(p, context(200));
  const auto before = shape_cache_stats();
  const auto again = layout_paragraph(p, context(150));
  const auto after = shape_cache_stats();
  EXPECT_EQ(after.misses, before.misses);
  EXPECT_GT(after.hits, before.hits);
  EXPECT_FALSE(again.lines.empty());
}

TEST_F(ParagraphLayout, HiddenTextIsLeftOut) {
  auto p = para("visible hidden tail");
  ASSERT_TRUE(doc::para_format_range_with(p, 8, 15, [](doc::CharProps& c) { c.hidden = true; }));
  const auto pl = layout_paragraph(p, context(300));
  ASSERT_EQ(pl.left_out.size(), 1u);
  EXPECT_EQ(pl.left_out[0], (std::pair<std::uint64_t, std::uint64_t>{8, 15}));
  for (const auto& c : pl.clusters) {
    if (c.start >= 8 && c.end <= 15) {
      EXPECT_EQ(c.kind, ClusterKind::Marker);
      EXPECT_EQ(c.adv, 0);
    }
  }
  testing_support::expect_text_order_kept(pl, p.text.size());
  // Wholly hidden, mark included: no room taken.
  auto all = para("gone");
  all.runs[0].props.hidden = true;
  all.mark.hidden = true;
  EXPECT_EQ(layout_paragraph(all, context(300)).height, 0);
}

TEST_F(ParagraphLayout, ListLabelMovesTheFirstLine) {
  doc::Level level;
  level.indent = 36;
  level.hanging = 18;
  auto ctx = context(300);
  ctx.list = std::make_pair(std::string("1."), level);
  const auto pl = layout_paragraph(para("Item text"), ctx);
  ASSERT_TRUE(pl.label);
  EXPECT_EQ(pl.label->text, "1.");
  EXPECT_NEAR(pl.label->x, 18, 0.01);
  EXPECT_NEAR(pl.lines[0].xs[0], 36, 0.01);
}

TEST_F(ParagraphLayout, LinesWrapAroundAFloat) {
  auto ctx = context(300);
  Exclusion e;
  e.top = 0;
  e.bottom = 40;
  e.left = 100;
  e.right = 200;
  ctx.exclusions = {e};
  const auto pl = layout_paragraph(para("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu"), ctx);
  ASSERT_GE(pl.lines.size(), 2u);
  EXPECT_LE(pl.lines[0].right, 100.01f);
  EXPECT_TRUE(pl.lines[1].beside);
  EXPECT_GE(pl.lines[1].left, 199.99f);
  EXPECT_EQ(pl.lines[1].top, pl.lines[0].top);
  testing_support::expect_text_order_kept(pl, pl.text_len);
  // Above and below only: the first line moves below the float.
  ctx.exclusions[0].top_bottom = true;
  const auto below = layout_paragraph(para("text"), ctx);
  EXPECT_GE(below.lines[0].top, 40);
}

}  // namespace
}  // namespace inkwright::layout
