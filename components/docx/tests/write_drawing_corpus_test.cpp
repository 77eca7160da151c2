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

class DrawingCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawingCorpus, DrawingsComeBackAsRead) {
  auto original = docx_decode(read_corpus(GetParam()));
  ASSERT_TRUE(original.has_value());
  auto bytes = docx_encode(*original, PackageKind::Document);
  ASSERT_TRUE(bytes.has_value());
  auto back = docx_decode(*bytes);
  ASSERT_TRUE(back.has_value());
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
                                           "libreoffice__strict.docx", "libreoffice__tdf103975_notPageBreakD.docx",
                                           "pandoc__image_vml.docx", "python-docxcompose__embedded_excel_chart.docx",
                                           "python-docxcompose__embedded_visio.docx", "pandoc__inline_images.docx"));

}  // namespace
}  // namespace inkwright::docx
