// Every corpus DOCX written back and read again gives the document the first
// read gave, through the zip package and through flat OPC alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <doc/document.h>

#include "docx/flat_opc.h"
#include "docx/reader.h"
#include "docx/writer.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(WritePackageCorpus, DocxAndFlatOpcRoundTripsKeepTheModel) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / "docx")) {
    if (e.is_regular_file() && e.path().filename().string().find("password") == std::string::npos) {
      files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::vector<std::string> differing;
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    auto first = docx_decode(read_file(path));
    if (!first) continue;  // files the reader refuses are covered by the reader's tests
    const PackageKind kind =
        package_kind_from_extension(path.extension().string().substr(1)).value_or(PackageKind::Document);
    auto zipped = docx_encode(*first, kind);
    ASSERT_TRUE(zipped.has_value()) << name;
    auto again = docx_decode(*zipped);
    ASSERT_TRUE(again.has_value()) << name << ": " << again.error().display();
    if (!(*again == *first)) differing.push_back(name + " (docx)");
    auto flat = flat_opc_encode(*first);
    ASSERT_TRUE(flat.has_value()) << name;
    auto from_flat = flat_opc_decode(*flat);
    ASSERT_TRUE(from_flat.has_value()) << name << ": " << from_flat.error().display();
    if (!(*from_flat == *first)) differing.push_back(name + " (flat)");
  }
  std::string list;
  for (const std::string& d : differing) list += "\n  " + d;
  EXPECT_TRUE(differing.empty()) << "documents that change on a round trip:" << list;
}

}  // namespace
}  // namespace inkwright::docx
