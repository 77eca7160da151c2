// Pages from documents: splitting, keep rules, sections, headers, borders,
// cache reuse and stability over the corpus.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>
#include <docx/reader.h>
#include <inkwright/test_paths.h>

#include "layout/layout_entry.h"
#include "layout/para_layout.h"
#include "layout_fixture.h"

namespace inkwright::layout {
namespace {

using testing_support::FontFolder;

doc::Paragraph text_para(const std::string& text) {
  doc::Document d = doc::document_from_plain_text(text);
  return *d.body[0]->paragraph();
}

std::string words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string("word") + std::to_string(i % 10);
  return s;
}

class PageFlow : public ::testing::Test {
 protected:
  LaidOutDocument lay(const doc::Document& d, LayoutOptions options = print_layout_options()) {
    return layout_document(d, *m_cache, options);
  }
  static doc::Document doc_of(const std::vector<doc::Paragraph>& paras) {
    std::vector<doc::Block> blocks;
    for (const auto& p : paras) blocks.emplace_back(p);
    return doc::document_from_blocks(blocks);
  }
  // Every line of every body paragraph is shown exactly once, in order, and
  // inside its page's body area.
  static void expect_lines_once(const doc::Document& d, const LaidOutDocument& out) {
    std::map<std::uint32_t, std::uint64_t> next_line;
    for (const auto& page : out.pages) {
      for (const auto& item : page.body_items) {
        const auto* f = std::get_if<ParaFragment>(&item.v);
        if (!f || f->story.tag != 0 || f->path.size() != 1) continue;
        EXPECT_EQ(f->first_line, next_line[f->path[0]]) << "paragraph " << f->path[0];
        next_line[f->path[0]] = f->end_line;
        const auto [top, bottom] = item_vertical_extent(item);
        EXPECT_GE(top, page.body_rect.y - 0.01f);
        if (f->end_line - f->first_line > 1 || top > page.body_rect.y + 0.01f) {
          EXPECT_LE(bottom, page.body_rect.y + page.body_rect.height + 0.01f);
        }
      }
    }
    for (std::uint32_t i = 0; i < d.body.size(); ++i) {
      const auto* p = d.body[i]->paragraph();
      if (!p) continue;
      EXPECT_TRUE(next_line.contains(i)) << "paragraph " << i << " not shown";
    }
  }
  static std::uint64_t page_of(const LaidOutDocument& out, std::uint32_t block) {
    auto it = out.fragment_index.find(FragmentKey{StoryRef{}, {block}});
    return it == out.fragment_index.end() || it->second.empty() ? ~0ull : it->second.front().first;
  }

  FontFolder m_fonts{testing_support::test_font_files()};
  LayoutCachePtr m_cache = layout_cache_new(&m_fonts.catalog(), &m_fonts.resolver());
};

TEST_F(PageFlow, LongTextSplitsOverPagesAndShowsEveryLineOnce) {
  std::vector<doc::Paragraph> paras;
  for (int i = 0; i < 60; ++i) paras.push_back(text_para(words(40 + i % 7 * 30)));
  paras.push_back(text_para(words(2000)));  // one paragraph longer than a page
  const auto d = doc_of(paras);
  const auto out = lay(d);
  ASSERT_GT(out.pages.size(), 3u);
  expect_lines_once(d, out);
  for (std::size_t p = 0; p < out.pages.size(); ++p) {
    EXPECT_EQ(out.pages[p].number, p + 1);
    EXPECT_FLOAT_EQ(out.pages[p].width, 612);
    EXPECT_FLOAT_EQ(out.pages[p].height, 792);
  }
  const auto& last = out.fragment_index.at(FragmentKey{StoryRef{}, {60}});
  EXPECT_GT(last.size(), 1u);
  EXPECT_TRUE(std::is_sorted(last.begin(), last.end()));
}

TEST_F(PageFlow, RelayoutIsStableAndReusesUnchangedParagraphs) {
  std::vector<doc::Paragraph> paras;
  for (int i = 0; i < 40; ++i) paras.push_back(text_para(words(80)));
  auto d = doc_of(paras);
  const auto first = lay(d);
  const auto made = layout_cache_stats(*m_cache).laid_out;
  // An edit of one paragraph lays out that paragraph alone again.
  d.body.set(5, doc::make_block(text_para(words(81))));
  const auto second = lay(d);
  EXPECT_EQ(layout_cache_stats(*m_cache).laid_out, made + 1);
  EXPECT_EQ(second.pages.size(), first.pages.size());
  // A fresh cache gives the same pages.
  auto fresh = layout_cache_new(&m_fonts.catalog(), &m_fonts.resolver());
  const auto again = layout_document(d, *fresh, print_layout_options());
  ASSERT_EQ(again.pages.size(), second.pages.size());
  for (std::size_t p = 0; p < again.pages.size(); ++p)
    EXPECT_EQ(page_body_lines(again.pages[p]), page_body_lines(second.pages[p]));
}

TEST_F(PageFlow, BreaksAndKeepRules) {
  struct Case {
    std::string name;
    int filler_words;    // text before the paragraph under test
    bool page_break_before, keep_next, keep_lines;
    int tested_words;
    bool expect_next_page;  // the tested paragraph starts on page 2
  };
  const Case cases[] = {
      {"page break before", 20, true, false, false, 20, true},
      {"plain paragraph starts where the text is", 20, false, false, false, 20, false},
      {"keep lines moves a paragraph that would be cut", 6200, false, false, true, 300, true},
      {"keep with next takes the heading along", 6400, false, true, false, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto filler = text_para(words(c.filler_words));
    auto tested = text_para(words(c.tested_words));
    tested.props.page_break_before = c.page_break_before;
    tested.props.keep_next = c.keep_next;
    tested.props.keep_lines = c.keep_lines;
    auto follower = text_para(words(400));
    const auto d = doc_of({filler, tested, follower});
    const auto out = lay(d);
    expect_lines_once(d, out);
    const auto filler_page = page_of(out, 0);
    const auto tested_page = page_of(out, 1);
    if (c.expect_next_page) {
      EXPECT_GT(tested_page, filler_page);
    } else {
      EXPECT_EQ(tested_page, filler_page);
    }
    if (c.keep_lines) {
      EXPECT_EQ(out.fragment_index.at(FragmentKey{StoryRef{}, {1}}).size(), 1u);
    }
    if (c.keep_next) {
      EXPECT_EQ(page_of(out, 2), tested_page);
    }
  }
}

TEST_F(PageFlow, SectionsSetPageSizesNumbersAndParity) {
  auto a = text_para("first section");
  doc::SectionProps landscape;
  landscape.page_w = 792;
  landscape.page_h = 612;
  a.section = landscape;  // the first section ends here
  auto b = text_para("second section");
  auto d = doc_of({a, b});
  d.lastSection.start = doc::SectionStart::OddPage;
  d.lastSection.page_num_start = 7;
  const auto out = lay(d);
  // Page 7 is odd, so no blank page comes between.
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_FLOAT_EQ(out.pages[0].width, 792);
  EXPECT_FLOAT_EQ(out.pages[1].width, 612);
  EXPECT_EQ(out.pages[1].number, 7u);
  EXPECT_EQ(out.pages[1].section, 1u);
  struct Parity {
    doc::SectionStart start;
    std::optional<std::uint32_t> restart;
    std::size_t pages;
    std::uint32_t number;  // of the section's first page
  };
  const Parity parities[] = {
      {doc::SectionStart::EvenPage, 7, 2, 8},  // a restart moves to the right parity without a blank page
      {doc::SectionStart::OddPage, 7, 2, 7},
      {doc::SectionStart::EvenPage, std::nullopt, 2, 2},
      {doc::SectionStart::OddPage, std::nullopt, 3, 3},  // blank page 2 first
  };
  for (const auto& c : parities) {
    d.lastSection.start = c.start;
    d.lastSection.page_num_start = c.restart;
    const auto out_parity = lay(d);
    ASSERT_EQ(out_parity.pages.size(), c.pages);
    EXPECT_EQ(out_parity.pages.back().number, c.number);
    EXPECT_EQ(out_parity.pages.back().section, 1u);
    if (c.pages == 3) {
      EXPECT_EQ(out_parity.pages[1].section, 0u);
      EXPECT_TRUE(out_parity.pages[1].body_items.empty());
    }
  }
  d.lastSection.start = doc::SectionStart::Continuous;
  d.lastSection.page_w = 792;
  d.lastSection.page_h = 612;
  EXPECT_EQ(lay(d).pages.size(), 1u);
}

TEST_F(PageFlow, HeadersFootersAndBordersOnEveryPage) {
  std::vector<doc::Paragraph> paras;
  for (int i = 0; i < 30; ++i) paras.push_back(text_para(words(120)));
  auto d = doc_of(paras);
  doc::BlockList header;
  for (int i = 0; i < 6; ++i) header.push_back(doc::make_block(text_para("Header line " + std::to_string(i))));
  const auto header_id = doc::add_part_id(d, doc::PartKind::Header, header);
  const auto first_id = doc::add_part_id(d, doc::PartKind::Header, {});
  d.lastSection.headers.default_ = header_id;
  d.lastSection.headers.first = first_id;
  d.lastSection.title_page = true;
  doc::Borders borders;
  borders.top = doc::Border{doc::BorderStyle::Single, 1.0f, std::nullopt, 20.0f};
  borders.left = doc::Border{doc::BorderStyle::None, 1.0f, std::nullopt, 20.0f};
  d.lastSection.page_borders = borders;
  const auto out = lay(d);
  ASSERT_GT(out.pages.size(), 2u);
  expect_lines_once(d, out);
  EXPECT_EQ(out.pages[0].header_variant, 1);
  EXPECT_EQ(out.pages[0].header_part, first_id);
  for (std::size_t p = 1; p < out.pages.size(); ++p) {
    const auto& page = out.pages[p];
    EXPECT_EQ(page.header_part, header_id);
    ASSERT_FALSE(page.header_items.empty());
    // Six header lines push the body below the top margin.
    float header_bottom = 0;
    for (const auto& item : page.header_items) header_bottom = std::max(header_bottom, item_vertical_extent(item).second);
    EXPECT_GE(page.body_rect.y + 0.01f, header_bottom);
    EXPECT_GT(page.body_rect.y, 72);
    std::size_t rules = 0;
    for (const auto& item : page.body_items)
      if (const auto* l = std::get_if<RuleLine>(&item.v)) {
        ++rules;
        EXPECT_FLOAT_EQ(l->from.y, 20);
        EXPECT_FLOAT_EQ(l->from.x, 20);
        EXPECT_FLOAT_EQ(l->to.x, 612 - 24);
      }
    EXPECT_EQ(rules, 1u);  // the left side has no style, the others are absent
  }
}

TEST_F(PageFlow, FlowViewsHaveOnePage) {
  std::vector<doc::Paragraph> paras;
  for (int i = 0; i < 30; ++i) paras.push_back(text_para(words(120)));
  auto page_break = text_para("after");
  page_break.props.page_break_before = true;
  paras.push_back(page_break);
  const auto d = doc_of(paras);
  for (std::uint8_t mode : {1, 2, 4}) {
    auto options = print_layout_options();
    options.view_mode = mode;
    options.view_width = 500;
    const auto out = lay(d, options);
    ASSERT_EQ(out.pages.size(), 1u) << int(mode);
    EXPECT_LT(out.pages[0].height, 1e9f);
    EXPECT_TRUE(out.pages[0].header_items.empty());
  }
}

std::vector<std::filesystem::path> corpus_files() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(INKWRIGHT_CORPUS_DIR) / "docx", ec))
    if (e.path().extension() == ".docx") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(PageFlow, CorpusDocumentsLayOutWithStablePageCounts) {
  const auto files = corpus_files();
  if (files.empty()) GTEST_SKIP() << "corpus not present";
  std::size_t laid_out = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto document = docx::docx_decode(bytes);
    if (!document) continue;
    const auto first = layout_document(*document, *m_cache, print_layout_options());
    auto fresh = layout_cache_new(&m_fonts.catalog(), &m_fonts.resolver());
    const auto second = layout_document(*document, *fresh, print_layout_options());
    EXPECT_GE(first.pages.size(), 1u);
    EXPECT_EQ(first.pages.size(), second.pages.size());
    ++laid_out;
  }
  EXPECT_GT(laid_out, 0u);
}

}  // namespace
}  // namespace inkwright::layout
