// Every paragraph of every corpus DOCX, at its column width: no line wider
// than its width unless one cluster alone is, text order kept, no crash.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <docx/reader.h>
#include <inkwright/test_paths.h>

#include "corpus_paragraphs.h"
#include "layout/para_layout.h"
#include "layout_fixture.h"

namespace inkwright::layout {
namespace {

std::vector<std::filesystem::path> corpus_docx() {
  std::vector<std::filesystem::path> out;
  const std::filesystem::path dir = std::filesystem::path(INKWRIGHT_CORPUS_DIR) / "docx";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".docx") out.push_back(e.path());
  const auto bench = std::filesystem::path(INKWRIGHT_CORPUS_DIR) / "generated" / "bench-100p.docx";
  if (std::filesystem::exists(bench, ec)) out.push_back(bench);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CorpusLayout, EveryParagraphOfEveryDocument) {
  const auto files = corpus_docx();
  if (files.empty()) GTEST_SKIP() << "corpus not present";
  std::size_t laid_out = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto document = docx::docx_decode(bytes);
    if (!document) continue;  // encrypted or unreadable: the reader's tests cover those
    for (const auto& [para, width] : testing_support::document_paragraphs(*document)) {
      ParaLayoutContext ctx;
      ctx.document = &*document;
      ctx.width = width;
      const auto pl = layout_paragraph(*para, ctx);
      testing_support::expect_text_order_kept(pl, para->text.size());
      testing_support::expect_lines_fit(pl, width, path.filename().string());
      ++laid_out;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(laid_out, 0u);
}

}  // namespace
}  // namespace inkwright::layout
