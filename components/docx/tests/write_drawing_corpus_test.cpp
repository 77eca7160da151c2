// Drawings of corpus documents saved and read back: every picture, shape,
// group and kept drawing comes back as it was read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "docx/writer.h"
#include "write/text_form/text_form.h"
#include "write_story_support_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

Bytes read_corpus(std::string_view name) {
  std::ifstream in(fs::path(INKWRIGHT_CORPUS_DIR) / "docx" / std::string(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void drawings_of(const doc::BlockList& blocks, std::vector<const doc::InlineObject*>& out) {
  for (const doc::BlockPtr& block : blocks) {
    if (const doc::Paragraph* p = block->paragraph()) {
      for (const doc::InlineObject& o : p->objects) {
        if (o.is<doc::InlineObject::Image>() || o.is<doc::InlineObject::Graphic>() ||
            o.is<doc::InlineObject::Shape>() || o.is<doc::InlineObject::Group>())
          out.push_back(&o);
      }
    } else if (const doc::Table* t = block->table()) {
      for (const auto& row : t->rows)
        for (const auto& cell : row.cells) drawings_of(cell.blocks, out);
    }
  }
}

/// Both texts around the first place they differ.
std::string difference(const doc::InlineObject& a, const doc::InlineObject& b) {
  const std::string x = canonical_text(a);
  const std::string y = canonical_text(b);
  std::size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
  const std::size_t from = at > 200 ? at - 200 : 0;
  return x.substr(from, 500) + "\n----\n" + y.substr(from, 500);
}

doc::Document saved_and_read(const doc::Document& d) {
  auto bytes = docx_encode(d, PackageKind::Document);
  EXPECT_TRUE(bytes.has_value());
  auto back = docx_decode(*bytes);
  EXPECT_TRUE(back.has_value());
  return back ? std::move(*back) : doc::document_new();
}

const doc::Embedded* kept_markup(const doc::InlineObject& o) {
  if (const auto* g = o.get<doc::InlineObject::Graphic>(); g && g->graphic && g->graphic->source)
    return g->graphic->source.get();
  if (const auto* i = o.get<doc::InlineObject::Image>(); i && i->ole) return i->ole.get();
  return nullptr;
}

/// The markup with every relationship id replaced by its place in the refs.
std::string markup_without_ids(const doc::Embedded& e) {
  std::string xml = e.xml;
  for (std::size_t i = 0; i < e.refs.size(); ++i) {
    const std::string from = "\"" + e.refs[i].id + "\"";
    const std::string to = "\"#" + std::to_string(i) + "\"";
    for (std::size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
      xml.replace(at, from.size(), to);
  }
  return xml;
}

class DrawingCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawingCorpus, DrawingsComeBackAsRead) {
  auto original = docx_decode(read_corpus(GetParam()));
  ASSERT_TRUE(original.has_value());
  auto back = std::optional<doc::Document>(saved_and_read(*original));
  std::vector<const doc::InlineObject*> a, b;
  drawings_of(original->body, a);
  drawings_of(back->body, b);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(*a[i] == *b[i]) << "drawing " << i << "\n" << difference(*a[i], *b[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, DrawingCorpus,
                         ::testing::Values("libapache-poi-java__VariousPictures.docx", "mammoth__text-box.docx",
                                           "libreoffice__tdf124398.docx", "libapache-poi-java__60316.dotx",
                                           "libreoffice__tdf103975_notPageBreakD.docx", "pandoc__inline_images.docx"));

// Kept charts and embedded objects get fresh relationship ids and part names;
// the markup, the kinds of its relationships and the parts' bytes stay.
class KeptDrawingCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptDrawingCorpus, MarkupAndPartsSurvive) {
  auto original = docx_decode(read_corpus(GetParam()));
  ASSERT_TRUE(original.has_value());
  const doc::Document back = saved_and_read(*original);
  std::vector<const doc::InlineObject*> a, b;
  drawings_of(original->body, a);
  drawings_of(back.body, b);
  ASSERT_EQ(a.size(), b.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const doc::Embedded* x = kept_markup(*a[i]);
    const doc::Embedded* y = kept_markup(*b[i]);
    ASSERT_EQ(x == nullptr, y == nullptr) << "drawing " << i;
    if (x == nullptr) continue;
    ++kept;
    EXPECT_EQ(markup_without_ids(*x), markup_without_ids(*y));
    ASSERT_EQ(x->refs.size(), y->refs.size());
    for (std::size_t r = 0; r < x->refs.size(); ++r) {
      EXPECT_EQ(x->refs[r].kind, y->refs[r].kind);
      const auto pa = original->passthrough.find(x->refs[r].target);
      const auto pb = back.passthrough.find(y->refs[r].target);
      ASSERT_NE(pa, original->passthrough.end());
      ASSERT_NE(pb, back.passthrough.end()) << y->refs[r].target;
      EXPECT_TRUE(*pa->second == *pb->second) << x->refs[r].target;
    }
  }
  EXPECT_GT(kept, 0u);
}

INSTANTIATE_TEST_SUITE_P(Documents, KeptDrawingCorpus,
                         ::testing::Values("python-docxcompose__embedded_excel_chart.docx",
                                           "python-docxcompose__embedded_visio.docx"));

}  // namespace
}  // namespace inkwright::docx
