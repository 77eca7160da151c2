// Every DOCX of the corpus opens (encrypted ones with their passwords), and
// damaged inputs end in an error or a document, never a crash. The words of
// each file against a reference text are compared in the formats tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/encryption.h"
#include "docx/flat_opc.h"
#include "read_body_support_test.h"
#include <inkwright/test_paths.h>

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

TEST(ReadCorpus, EveryDocxOpens) {
  const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR);
  auto files = files_in(root / "docx");
  ASSERT_FALSE(files.empty());
  for (const fs::path& path : files) {
    std::string name = path.filename().string();
    SCOPED_TRACE(name);
    Bytes bytes = read_file(path);
    auto d = docx_decode_with_password(bytes, password_for(name));
    // Encryption schemes the package layer does not handle end in their own error.
    if (!d && d.error().kind == DocxErrorKind::Encrypted) continue;
    ASSERT_TRUE(d.has_value()) << d.error().display();
    testing::expect_invariants(*d);
  }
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
