// Real documents keep their drawings when opened: pictures, text boxes with
// their text, groups, charts and equations are all in the model, and the words
// of text boxes count with the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <doc/story_text.h>
#include <doc/word_count.h>

#include "read_body_support_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

struct Found {
  int images = 0;
  int text_boxes = 0;  ///< shapes that show a story
  int shapes = 0;
  int groups = 0;
  int charts = 0;
  int diagrams = 0;
  int equations = 0;
  int ole = 0;
};

void count_object(const doc::InlineObject& o, Found& f, int depth) {
  if (depth > 16) return;
  if (const auto* i = o.get<doc::InlineObject::Image>()) {
    ++f.images;
    if (i->ole) ++f.ole;
  } else if (const auto* s = o.get<doc::InlineObject::Shape>()) {
    ++f.shapes;
    if (s->story) ++f.text_boxes;
  } else if (const auto* g = o.get<doc::InlineObject::Group>()) {
    ++f.groups;
    for (const doc::GroupChild& c : g->children) count_object(c.obj, f, depth + 1);
  } else if (const auto* gr = o.get<doc::InlineObject::Graphic>()) {
    if (gr->graphic->kind == doc::GraphicKind::Chart) ++f.charts;
    if (gr->graphic->kind == doc::GraphicKind::Diagram) ++f.diagrams;
  } else if (o.is<doc::InlineObject::Equation>()) {
    ++f.equations;
  }
}

void count_blocks(const doc::BlockList& blocks, Found& f, int depth) {
  if (depth > 16) return;
  for (const auto& b : blocks) {
    if (const doc::Paragraph* p = b->paragraph()) {
      for (const doc::InlineObject& o : p->objects) count_object(o, f, 0);
    } else if (const doc::Table* t = b->table()) {
      for (const auto& row : t->rows)
        for (const auto& cell : row.cells) count_blocks(cell.blocks, f, depth + 1);
    }
  }
}

Found count_document(const doc::Document& d) {
  Found f;
  count_blocks(d.body, f, 0);
  for (const auto& [id, part] : d.parts) count_blocks(part.blocks, f, 0);
  return f;
}

/// `name` without extension; a template is found by its own extension.
doc::Document open(std::string_view name) {
  fs::path path = fs::path(INKWRIGHT_CORPUS_DIR) / "docx" / (std::string(name) + ".docx");
  if (!fs::exists(path)) path.replace_extension(".dotx");
  std::ifstream in(path, std::ios::binary);
  Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto d = docx_decode(bytes);
  EXPECT_TRUE(d.has_value()) << name;
  return d ? std::move(*d) : doc::document_new();
}

struct Case {
  std::string_view file;
  Found expected;
};

// What each file holds; fewer in the model means a drawing was lost.
constexpr Case kCases[] = {
    {"pandoc__inline_images", {.images = 2}},
    {"pandoc__image_vml", {.images = 1, .text_boxes = 1, .shapes = 1}},
    {"mammoth__text-box", {.text_boxes = 1, .shapes = 1}},
    {"libreoffice__tdf124398", {.text_boxes = 1, .shapes = 1, .groups = 1}},
    {"libreoffice__tdf103975_notPageBreakD", {.text_boxes = 3, .shapes = 3, .groups = 1}},
    {"libapache-poi-java__60316", {.text_boxes = 3, .shapes = 7, .groups = 1}},
    {"python-docxcompose__embedded_excel_chart", {.charts = 1}},
    {"python-docxcompose__embedded_visio", {.images = 1, .ole = 1}},
    {"libreoffice__strict", {.images = 1, .charts = 1, .diagrams = 1, .equations = 1}},
    {"libapache-poi-java__bug59058", {.images = 18}},
    {"libapache-poi-java__VariousPictures", {.images = 5}},
    {"libreoffice__090716_Studentische_Arbeit_VWS", {.images = 5, .text_boxes = 8, .shapes = 16}},
    {"libreoffice__FDO78292", {.images = 3}},
    {"libreoffice__fdo77476", {.images = 1}},
    {"libreoffice__fdo78420", {.images = 5, .text_boxes = 4, .shapes = 4}},
    {"libreoffice__tdf104492", {.images = 4, .shapes = 7}},
    {"libreoffice__tdf107020", {.images = 1}},
    {"libreoffice__tdf107111", {.images = 2}},
    {"libreoffice__tdf154481", {.text_boxes = 16, .shapes = 16, .groups = 1}},
};

TEST(ReadDrawingCorpus, DrawingsAreRead) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const Found f = count_document(open(c.file));
    EXPECT_EQ(f.images, c.expected.images);
    EXPECT_EQ(f.text_boxes, c.expected.text_boxes);
    EXPECT_EQ(f.shapes, c.expected.shapes);
    EXPECT_EQ(f.groups, c.expected.groups);
    EXPECT_EQ(f.charts, c.expected.charts);
    EXPECT_EQ(f.diagrams, c.expected.diagrams);
    EXPECT_EQ(f.equations, c.expected.equations);
    EXPECT_EQ(f.ole, c.expected.ole);
  }
}

TEST(ReadDrawingCorpus, EquationsOpenAsTrees) {
  const doc::Document d = open("libreoffice__strict");
  int trees = 0;
  for (const auto& b : d.body) {
    const doc::Paragraph* p = b->paragraph();
    if (!p) continue;
    for (const doc::InlineObject& o : p->objects) {
      if (const auto* eq = o.get<doc::InlineObject::Equation>()) {
        EXPECT_FALSE(eq->math.nodes.empty());
        EXPECT_FALSE(eq->math.omml.empty());
        ++trees;
      }
    }
  }
  EXPECT_EQ(trees, 1);
}

TEST(ReadDrawingCorpus, DiagramsShowTheirPreDrawnShapes) {
  const doc::Document d = open("libreoffice__strict");
  std::size_t texts = 0;
  std::size_t boxes = 0;
  for (const auto& b : d.body) {
    const doc::Paragraph* p = b->paragraph();
    if (!p) continue;
    for (const doc::InlineObject& o : p->objects) {
      const auto* g = o.get<doc::InlineObject::Graphic>();
      if (!g || g->graphic->kind != doc::GraphicKind::Diagram) continue;
      EXPECT_TRUE(g->graphic->source);  // kept for writing back
      for (const doc::GraphicItem& item : g->graphic->items) {
        texts += std::holds_alternative<doc::GraphicText>(item) ? 1 : 0;
        boxes += std::holds_alternative<doc::GraphicShape>(item) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(boxes, 0u);
  EXPECT_GT(texts, 0u);
}

std::size_t reference_words(std::string_view name) {
  const fs::path path = fs::path(INKWRIGHT_CORPUS_DIR) / "expected-text" / "docx" / (std::string(name) + ".txt");
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  return doc::count_words(text);
}

// Files whose only text stands in text boxes: the words count only when the
// boxes were read as stories.
TEST(ReadDrawingCorpus, TextBoxWordsCount) {
  for (std::string_view name : {"mammoth__text-box", "libreoffice__tdf124398"}) {
    SCOPED_TRACE(name);
    const std::size_t theirs = reference_words(name);
    ASSERT_GT(theirs, 0u);
    EXPECT_EQ(doc::document_word_count(open(name)), theirs);
  }
}

}  // namespace
}  // namespace inkwright::docx
