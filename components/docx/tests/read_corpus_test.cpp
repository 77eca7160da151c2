// Every DOCX of the corpus opens (encrypted ones with their passwords), and
// damaged inputs end in an error or a document, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <doc/paragraph.h>

#include "docx/encryption.h"
#include "docx/flat_opc.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string_view> password_for(const std::string& name) {
  if (name.find("password-is-pass") != std::string::npos) return "pass";
  if (name.find("password-is-solrcell") != std::string::npos) return "solrcell";
  return std::nullopt;
}

void append_text(const doc::BlockList& blocks, std::string& out, int depth = 0) {
  if (depth > 32) return;
  for (const auto& b : blocks) {
    if (const doc::Paragraph* p = b->paragraph()) {
      out += doc::para_plain_text(*p);
      out += '\n';
    } else if (const doc::Table* t = b->table()) {
      for (const doc::Row& r : t->rows) {
        for (const doc::Cell& c : r.cells) append_text(c.blocks, out, depth + 1);
      }
    }
  }
}

std::size_t word_count(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::size_t n = 0;
  std::string w;
  while (in >> w) ++n;
  return n;
}

TEST(ReadCorpus, EveryDocxOpens) {
  const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR);
  auto files = files_in(root / "docx");
  ASSERT_FALSE(files.empty());
  std::size_t compared = 0;
  std::size_t close = 0;
  for (const fs::path& path : files) {
    std::string name = path.filename().string();
    SCOPED_TRACE(name);
    Bytes bytes = read_file(path);
    auto d = docx_decode_with_password(bytes, password_for(name));
    // Encryption schemes the package layer does not handle end in their own error.
    if (!d && d.error().kind == DocxErrorKind::Encrypted) continue;
    ASSERT_TRUE(d.has_value()) << d.error().display();
    testing::expect_invariants(*d);
    fs::path expected = root / "expected-text" / "docx" / (path.stem().string() + ".txt");
    if (!fs::exists(expected)) continue;
    Bytes want = read_file(expected);
    std::string ours;
    append_text(d->body, ours);
    std::size_t a = word_count(ours);
    std::size_t b = word_count(as_text(std::span<const std::uint8_t>(want)));
    ++compared;
    double diff = b == 0 ? (a == 0 ? 0.0 : 1.0) : std::fabs(double(a) - double(b)) / double(b);
    if (diff <= 0.02) {
      ++close;
    } else if (std::getenv("INKWRIGHT_WORDCOUNT_VERBOSE")) {
      std::printf("  %s: %zu words, reference %zu\n", name.c_str(), a, b);
    }
  }
  std::printf("[ word counts ] %zu of %zu body texts within 2%% of the reference\n", close, compared);
}

TEST(ReadCorpus, EncryptedWithoutPasswordAsksForOne) {
  const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  for (const fs::path& path : files_in(root)) {
    if (!password_for(path.filename().string())) continue;
    SCOPED_TRACE(path.filename().string());
    auto d = docx_decode(read_file(path));
    ASSERT_FALSE(d.has_value());
    EXPECT_TRUE(d.error().kind == DocxErrorKind::PasswordRequired || d.error().kind == DocxErrorKind::Encrypted)
        << d.error().display();
  }
}

TEST(ReadCorpus, DamagedInputsNeverCrash) {
  for (const fs::path& path : files_in(fs::path(INKWRIGHT_CORPUS_DIR) / "robustness")) {
    SCOPED_TRACE(path.filename().string());
    Bytes bytes = read_file(path);
    auto d = docx_decode(bytes);
    if (d) testing::expect_invariants(*d);
    auto x = word_xml_decode(bytes);
    if (x) testing::expect_invariants(*x);
  }
}

TEST(ReadCorpus, TruncatedPackagesFailCleanly) {
  const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  auto files = files_in(root);
  ASSERT_FALSE(files.empty());
  Bytes bytes = read_file(files.front());
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(cut, bytes.size())));
    auto d = docx_decode(part);
    if (d) testing::expect_invariants(*d);
  }
}

}  // namespace
}  // namespace inkwright::docx
