// The projection of documents into the intermediate model.
#include <formats/document_to_im.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <doc/inline_object.h>

#include "test_docs.h"

namespace inkwright::formats {
namespace {

using namespace testing;
using O = doc::InlineObject;

const ImParagraph& para_at(const std::vector<ImBlock>& blocks, std::size_t i) {
  return std::get<ImParagraph>(blocks.at(i).v);
}

std::string kinds(const std::vector<ImInline>& inlines) {
  std::string out;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) out += "[T " + t->text + "]";
    else if (const auto* i = std::get_if<ImImage>(&item)) out += "[I " + i->ext + " " + i->alt + "]";
    else if (const auto* b = std::get_if<ImBookmark>(&item)) out += "[B " + b->name + "]";
    else if (const auto* o = std::get_if<ImObjectText>(&item)) out += "[O " + o->text + "]";
    else if (const auto* m = std::get_if<ImMath>(&item)) out += "[M " + m->linear + "]";
    else if (const auto* r = std::get_if<ImRuby>(&item)) out += "[R " + r->base + "/" + r->text + "]";
  }
  return out;
}

TEST(DocumentToIm, EmptyBodyParagraphAndCoreProperties) {
  doc::Document d = doc::document_new();
  d.core.title = "T";
  d.core.creator = "C";
  d.core.created = "2020";
  const ImDocument im = document_to_im(d, KeepRevisions::No);
  ASSERT_EQ(im.blocks.size(), 1u);
  EXPECT_TRUE(para_at(im.blocks, 0).inlines.empty());
  EXPECT_EQ(para_at(im.blocks, 0).kind, ImParaKind::Normal);
  EXPECT_EQ(im.title, "T");
  EXPECT_EQ(im.author, "C");
  EXPECT_EQ(im.created, "2020");
}

TEST(DocumentToIm, PageBreaksSplitParagraphs) {
  doc::Document d = doc_of({});
  const std::uint32_t list = add_preset_list(d, doc::ListPresetKind::Numbered);
  d.body.push_back(doc::make_block(list_para("a\fb", list, 0)));
  d.body.push_back(doc::make_block(list_para("\fc", list, 0)));
  const auto blocks = blocks_to_im(d, d.body, 0, KeepRevisions::No);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(kinds(para_at(blocks, 0).inlines), "[T a]");
  EXPECT_TRUE(para_at(blocks, 0).list.has_value());
  EXPECT_FALSE(para_at(blocks, 0).page_break_before);
  EXPECT_EQ(kinds(para_at(blocks, 1).inlines), "[T b]");
  EXPECT_FALSE(para_at(blocks, 1).list.has_value());
  EXPECT_TRUE(para_at(blocks, 1).page_break_before);
  // A break at the start discards the empty paragraph before it; the list stays.
  EXPECT_EQ(kinds(para_at(blocks, 2).inlines), "[T c]");
  EXPECT_TRUE(para_at(blocks, 2).list.has_value());
  EXPECT_TRUE(para_at(blocks, 2).page_break_before);
}

TEST(DocumentToIm, ObjectsKeepTheirPlaceholdersThroughHiddenRuns) {
  doc::Document d = doc_of({});
  const std::string png = doc::add_media(d, doc::Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "png");
  const std::string gif = doc::add_media(d, doc::Bytes{'G', 'I', 'F', '8', '9', 'a'}, "gif");
  doc::Paragraph p = para("a");
  doc::CharProps hidden;
  hidden.hidden = true;
  O::Image first;
  first.media = png;
  first.alt = "first";
  append_object(p, first, hidden);
  O::Image second;
  second.media = gif;
  second.alt = "second";
  append_object(p, second);
  append_object(p, O::BookmarkStart{"_GoBack"});
  append_object(p, O::BookmarkStart{"kept"});
  O::Graphic chart;
  chart.alt = "A chart";
  append_object(p, chart);
  O::Graphic blank;
  blank.alt = "  ";
  append_object(p, blank);
  O::Image decorative;
  decorative.media = png;
  decorative.alt = "ignored";
  decorative.float_.alt.decorative = true;
  append_object(p, decorative);
  append_object(p, O::Shape{});
  d.body.push_back(doc::make_block(std::move(p)));
  const auto blocks = blocks_to_im(d, d.body, 0, KeepRevisions::No);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(kinds(para_at(blocks, 0).inlines), "[T a][I gif second][B kept][O A chart][I png ]");
}

TEST(DocumentToIm, DeletedTextFollowsKeepRevisions) {
  doc::Document d = doc_of({});
  d.revisions.push_back(doc::Revision{doc::RevisionKind::Delete, "Ann", "2024-05-01", std::nullopt});
  const std::string png = doc::add_media(d, doc::Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "png");
  doc::Paragraph p = para("x");
  doc::CharProps del;
  del.del = 0;
  append_text(p, "gone", del);
  O::Image img;
  img.media = png;
  append_object(p, img, del);
  d.body.push_back(doc::make_block(std::move(p)));

  EXPECT_EQ(kinds(para_at(blocks_to_im(d, d.body, 0, KeepRevisions::No), 0).inlines), "[T x]");
  const auto kept = blocks_to_im(d, d.body, 0, KeepRevisions::Yes);
  const auto& inlines = para_at(kept, 0).inlines;
  EXPECT_EQ(kinds(inlines), "[T x][T gone]");
  const auto& stamp = std::get<ImText>(inlines.at(1)).style.del;
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->author, "Ann");
  EXPECT_EQ(stamp->date, "2024-05-01");
  EXPECT_EQ(stamp->id, 0u);
}

TEST(DocumentToIm, FormattingChangesAndParagraphMarks) {
  doc::Document d = doc_of({});
  d.revisions.push_back(doc::Revision{doc::RevisionKind::Format, "Bo", "2023", std::nullopt});
  d.revisions.push_back(doc::Revision{doc::RevisionKind::Insert, "Cy", "2022", std::nullopt});
  doc::Paragraph p;
  doc::CharProps props;
  props.italic = true;
  doc::CharProps old;
  old.bold = true;
  props.fmt_change = doc::PropChange<doc::CharProps>{0, old};
  append_text(p, "x", props);
  p.mark.ins = 1;
  doc::ParaProps previous;
  previous.style = "Title";
  previous.page_break_before = true;
  p.props.fmt_change = doc::PropChange<doc::ParaProps>{7, previous};  // index past the list
  d.body.push_back(doc::make_block(std::move(p)));

  const auto without = blocks_to_im(d, d.body, 0, KeepRevisions::No);
  EXPECT_FALSE(para_at(without, 0).mark_ins.has_value());
  EXPECT_FALSE(para_at(without, 0).change.has_value());
  EXPECT_FALSE(std::get<ImText>(para_at(without, 0).inlines.at(0)).style.change.has_value());

  const auto with = blocks_to_im(d, d.body, 0, KeepRevisions::Yes);
  const ImParagraph& im = para_at(with, 0);
  ASSERT_TRUE(im.mark_ins.has_value());
  EXPECT_EQ(im.mark_ins->author, "Cy");
  ASSERT_TRUE(im.change.has_value());
  EXPECT_EQ(im.change->revision, ImRevision{});
  EXPECT_EQ(im.change->previous.kind, ImParaKind::Title);
  EXPECT_TRUE(im.change->previous.page_break_before);
  const ImStyle& style = std::get<ImText>(im.inlines.at(0)).style;
  EXPECT_TRUE(style.italic);
  ASSERT_TRUE(style.change.has_value());
  EXPECT_EQ(style.change->revision, (ImRevision{"Bo", "2023", 0u}));
  EXPECT_TRUE(style.change->previous.bold);
  EXPECT_FALSE(style.change->previous.italic);
}

TEST(DocumentToIm, ParagraphClasses) {
  struct Case {
    std::string name;
    std::optional<std::string> style;
    std::optional<std::uint8_t> outline;
    std::string text;
    bool bottom_border;
    ImParaKind kind;
    std::uint8_t level;
    bool borders;
  };
  const Case cases[] = {
      {"normal", std::nullopt, std::nullopt, "x", false, ImParaKind::Normal, 0, false},
      {"heading style", "Heading2", std::nullopt, "x", false, ImParaKind::Heading, 2, false},
      {"outline level 7", std::nullopt, 7, "x", false, ImParaKind::Heading, 6, false},
      {"title", "Title", std::nullopt, "x", false, ImParaKind::Title, 0, false},
      {"quote", "IntenseQuote", std::nullopt, "x", false, ImParaKind::Quote, 0, false},
      {"code by own id", "SourceCode", std::nullopt, "x", false, ImParaKind::Code, 0, false},
      {"empty with bottom border", std::nullopt, std::nullopt, " ", true, ImParaKind::Rule, 0, false},
      {"text with bottom border", std::nullopt, std::nullopt, "x", true, ImParaKind::Normal, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc::Paragraph p = para(c.text);
    p.props.style = c.style;
    p.props.outline_level = c.outline;
    if (c.bottom_border) {
      doc::Borders b;
      b.bottom = doc::Border{doc::BorderStyle::Single, 1.0f, std::nullopt, 0};
      p.props.borders = b;
    }
    doc::Document d = doc_of({doc::Block(p)});
    const auto blocks = blocks_to_im(d, d.body, 0, KeepRevisions::No);
    EXPECT_EQ(para_at(blocks, 0).kind, c.kind);
    EXPECT_EQ(para_at(blocks, 0).level, c.level);
    EXPECT_EQ(para_at(blocks, 0).borders.has_value(), c.borders);
  }
}

TEST(DocumentToIm, RunStyles) {
  doc::Document d = doc_of({});
  doc::CharProps props;
  props.bold = true;
  props.underline = doc::Underline::Double;
  props.double_strike = true;
  props.vert_align = doc::VertAlign::Superscript;
  props.color = doc::Color::from_rgb({1, 2, 3});
  props.highlight = doc::Highlight::Teal;
  props.font = "Times New Roman";
  props.size = 14.0f;
  ImStyle s = run_style_to_im(d, props, false);
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.underline);
  EXPECT_TRUE(s.strike);
  EXPECT_TRUE(s.superscript);
  EXPECT_EQ(s.color, (doc::Rgb{1, 2, 3}));
  EXPECT_EQ(s.shading, (doc::Rgb{0x00, 0x80, 0x80}));
  EXPECT_EQ(s.font, "Times New Roman");
  EXPECT_EQ(s.size, 14.0f);

  props.link = "https://example.com";
  props.font = "Courier New";
  s = run_style_to_im(d, props, false);
  EXPECT_FALSE(s.underline);  // a link's underline is its own
  EXPECT_TRUE(s.code);
  EXPECT_FALSE(s.font.has_value());
  s = run_style_to_im(d, props, true);
  EXPECT_FALSE(s.code);
  EXPECT_FALSE(s.font.has_value());

  doc::CharProps symbol;
  symbol.font = "Arial";
  symbol.sym_font = "Wingdings";
  EXPECT_EQ(run_style_to_im(d, symbol, false).font, "Wingdings");
}

TEST(DocumentToIm, TableGrid) {
  doc::Table t = table_of({{cell_of({"a"}), cell_of({"b"})}, {cell_of({"c"}), cell_of({"d"})},
                           {cell_of({"e"}), cell_of({"f"})}, {cell_of({"g"}), cell_of({"h"})}});
  t.rows[0].cells[1].props.vmerge = doc::VMerge::Restart;
  t.rows[1].cells[1].props.vmerge = doc::VMerge::Continue;
  t.rows[2].cells[1].props.vmerge = doc::VMerge::Continue;
  t.rows[3].cells[0].props.span = 100;
  t.rows[2].cells[0].props.span = 0;
  t.props.look.header_row = true;
  doc::Document d = doc_of({doc::Block(t)});
  const auto blocks = blocks_to_im(d, d.body, 0, KeepRevisions::No);
  const auto& table = std::get<ImTable>(blocks.at(0).v);
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[0][1].rowspan, 3u);
  EXPECT_TRUE(table.rows[1][1].covered);
  EXPECT_TRUE(table.rows[2][1].covered);
  EXPECT_EQ(table.rows[2][0].colspan, 1u);
  EXPECT_EQ(table.rows[3][0].colspan, 63u);
  EXPECT_TRUE(table.rows[0][0].header);
  EXPECT_FALSE(table.rows[1][0].header);
  EXPECT_TRUE(table.borderless);
  EXPECT_EQ(table.widths, (std::vector<float>{100.0f, 100.0f}));

  doc::Table single = table_of({{cell_of({"x"})}});
  single.props.look.header_row = true;
  single.rows[0].cells[0].props.borders = doc::Borders{};
  single.rows[0].cells[0].props.borders->top = doc::Border{doc::BorderStyle::Single, 0.5f, std::nullopt, 0};
  doc::Document d2 = doc_of({doc::Block(single)});
  const auto blocks2 = blocks_to_im(d2, d2.body, 0, KeepRevisions::No);
  const auto& t2 = std::get<ImTable>(blocks2.at(0).v);
  EXPECT_FALSE(t2.rows[0][0].header);
  EXPECT_FALSE(t2.borderless);
}

TEST(DocumentToIm, DeepTablesAreFlattened) {
  doc::Table inner = table_of({{cell_of({"deep"})}});
  for (int i = 0; i < 8; ++i) {
    doc::Cell c;
    c.blocks.push_back(doc::make_block(std::move(inner)));
    inner = table_of({{std::move(c)}});
  }
  doc::Document d = doc_of({doc::Block(inner)});  // nine tables in all
  const auto blocks = blocks_to_im(d, d.body, 0, KeepRevisions::No);
  const std::vector<ImBlock>* level = &blocks;
  for (int depth = 0; depth < 8; ++depth) {
    SCOPED_TRACE(depth);
    ASSERT_EQ(level->size(), 1u);
    const auto* t = level->at(0).table();
    ASSERT_NE(t, nullptr);
    level = &t->rows.at(0).at(0).blocks;
  }
  ASSERT_EQ(level->size(), 1u);
  EXPECT_EQ(kinds(para_at(*level, 0).inlines), "[T deep]");
}

TEST(ImageFormatName, FromBytesThenName) {
  struct Case {
    doc::Bytes bytes;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {{0xFF, 0xD8, 0xFF, 0xE0}, "x.png", "jpeg"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, "x", "webp"},
      {{'B', 'M'}, "x", "bmp"},
      {{1, 2, 3}, "photo.JPG", "jpg"},
      {{1, 2, 3}, "picture", "png"},
      {{1, 2, 3}, "a.abcdef", "png"},
      {{1, 2, 3}, "a.", ""},
      {{'G', 'I', 'F'}, "short.gif", "gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image_format_name(c.bytes, c.name), c.expected);
  }
}

TEST(StyleNames, CodeAndMonospace) {
  struct Case {
    std::string name;
    bool expected;
  };
  const Case code[] = {{"Code", true},          {"Source-Code", true}, {"plain_text", true}, {"Code Block", true},
                       {"HTML Preformatted", true}, {"Codes", false},   {"Normal", false}};
  for (const auto& c : code) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_code_style_name(c.name), c.expected);
  }
  const Case mono[] = {{"Courier New", true}, {"DejaVu Sans Mono", true}, {"Consolas", true}, {"Menlo", true},
                       {"Source Code Pro", true}, {"Monaco", true},        {"Arial", false},   {"Monacos", false}};
  for (const auto& c : mono) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_monospace_family(c.name), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::formats
