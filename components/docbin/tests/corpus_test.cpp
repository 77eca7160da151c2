// Every corpus .doc opens or is refused with the reader's own words; the
// opened ones carry the text the reference extraction found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <doc/paragraph.h>
#include <docbin/reader.h>
#include <docx/reader.h>
#include <formats/plain_text.h>
#include <inkwright/test_paths.h>

namespace fs = std::filesystem;
using inkwright::docbin::DocError;
using inkwright::docbin::read_doc;

namespace {

std::vector<std::uint8_t> slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t word_count(const std::string& text) {
  std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  return static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()));
}

std::vector<fs::path> corpus_docs() {
  std::vector<fs::path> out;
  for (const char* dir : {"doc", "robustness"}) {
    const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::directory_iterator(root)) {
      std::string ext = entry.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext == ".doc") out.push_back(entry.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

const char* const kRefusals[] = {"not a Word document (compound file): ", "not a Word 97-2003 document: ",
                                 "this document is protected with a password", "the password is incorrect",
                                 "encrypted document: ", "limit exceeded: ", "malformed document: "};

}  // namespace

TEST(DocCorpus, EveryFileOpensOrIsRefusedAndTheTextMatches) {
  const auto files = corpus_docs();
  ASSERT_FALSE(files.empty());
  std::size_t opened = 0, close = 0;
  std::ostringstream off;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const auto bytes = slurp(path);
    auto read = read_doc(bytes, std::nullopt);
    if (!read) {
      const std::string text = read.error().display();
      EXPECT_TRUE(std::any_of(std::begin(kRefusals), std::end(kRefusals),
                              [&](const char* prefix) { return text.rfind(prefix, 0) == 0; }))
          << text;
      continue;
    }
    const fs::path expected = fs::path(INKWRIGHT_CORPUS_DIR) / "expected-text" / "doc" / (path.stem().string() + ".txt");
    if (!fs::exists(expected)) continue;
    const auto want_bytes = slurp(expected);
    const std::size_t want = word_count(std::string(want_bytes.begin(), want_bytes.end()));
    const std::size_t got = word_count(inkwright::formats::text_export(*read));
    ++opened;
    const double share = want == 0 ? (got == 0 ? 0.0 : 1.0) : std::abs(static_cast<double>(got) - static_cast<double>(want)) / static_cast<double>(want);
    if (share <= 0.02) ++close;
    else off << "  " << path.filename().string() << ": " << got << " words, expected " << want << " (" << share * 100 << "% off)\n";
  }
  std::cout << "words within 2%: " << close << " of " << opened << " opened files\n" << off.str();
  EXPECT_GE(static_cast<double>(close), 0.85 * static_cast<double>(opened));
}

TEST(DocCorpus, CryptoApiFileNeedsItsPassword) {
  const auto bytes = slurp(fs::path(INKWRIGHT_CORPUS_DIR) / "doc" / "libapache-poi-java__password_password_cryptoapi.doc");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(inkwright::docbin::is_encrypted_doc(bytes));
  auto none = read_doc(bytes, std::nullopt);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().display(), "this document is protected with a password");
  auto wrong = read_doc(bytes, "passwort");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().display(), "the password is incorrect");
  auto right = read_doc(bytes, "password");
  ASSERT_TRUE(right) << right.error().display();
  EXPECT_GT(word_count(inkwright::formats::text_export(*right)), 0u);
}

TEST(DocCorpus, Word95IsRefusedByName) {
  const auto bytes = slurp(fs::path(INKWRIGHT_CORPUS_DIR) / "doc" / "libapache-poi-java__Word6.doc");
  auto read = read_doc(bytes, std::nullopt);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().display(), "not a Word 97-2003 document: Word 6.0/95 format, only Word 97-2003 is supported");
}

namespace {

// Paragraph and table counts of a block list, tables by their rows and cells.
std::string block_shape(const inkwright::doc::BlockList& blocks) {
  std::string out;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& block = *blocks[i];
    if (block.paragraph() != nullptr) {
      out += 'p';
      continue;
    }
    const auto& table = *block.table();
    out += "T" + std::to_string(table.rows.size()) + "[";
    for (const auto& row : table.rows) out += std::to_string(row.cells.size()) + ",";
    out += "]";
  }
  return out;
}

// The text of every paragraph, tables included, one line each.
std::string story_text(const inkwright::doc::BlockList& blocks) {
  std::string out;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& block = *blocks[i];
    if (const auto* p = block.paragraph()) {
      out += inkwright::doc::text_without_anchors(p->text) + "\n";
      continue;
    }
    for (const auto& row : block.table()->rows) {
      for (const auto& cell : row.cells) out += story_text(cell.blocks);
    }
  }
  return out;
}

}  // namespace

TEST(DocCorpus, GeneratedDocumentsMatchTheirDocxTwins) {
  for (const char* stem : {"bench-1p", "bench-100p"}) {
    SCOPED_TRACE(stem);
    const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / "generated";
    const auto doc_bytes = slurp(dir / (std::string(stem) + ".doc"));
    const auto docx_bytes = slurp(dir / (std::string(stem) + ".docx"));
    ASSERT_FALSE(doc_bytes.empty());
    auto from_doc = read_doc(doc_bytes, std::nullopt);
    ASSERT_TRUE(from_doc) << from_doc.error().display();
    auto from_docx = inkwright::docx::docx_decode(docx_bytes);
    ASSERT_TRUE(from_docx);
    EXPECT_EQ(block_shape(from_doc->body), block_shape(from_docx->body));
    // List labels are left out: the binary file numbers its lists through
    // fewer list instances than the DOCX twin, so counters run on there.
    EXPECT_EQ(story_text(from_doc->body), story_text(from_docx->body));
    EXPECT_EQ(from_doc->media.size(), from_docx->media.size());
    EXPECT_EQ(from_doc->numbering.nums.empty(), from_docx->numbering.nums.empty());
    auto count = [](const inkwright::doc::Document& d, inkwright::doc::PartKind kind) {
      std::size_t n = 0;
      for (const auto& [id, part] : d.parts) n += part.kind == kind;
      return n;
    };
    EXPECT_EQ(count(*from_doc, inkwright::doc::PartKind::Footnote), count(*from_docx, inkwright::doc::PartKind::Footnote));
  }
}
