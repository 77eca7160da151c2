// Every corpus DOCX, read and written in the native form, reads back on every
// road (a `.json` file, a recovery snapshot, a buffered value and a JSON
// value) into a document equal to the one written, and writing that document
// again gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <native/native_json.h>
#include <native/native_read.h>
#include <native/native_value_read.h>
#include <inkwright/test_paths.h>

#if __has_include(<docx/reader.h>)
#include <docx/reader.h>
#define INKWRIGHT_NATIVE_HAS_DOCX 1
#endif

namespace inkwright::native {
namespace {

#ifdef INKWRIGHT_NATIVE_HAS_DOCX

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string_view> password_for(std::string_view name) {
  if (name.find("password-is-pass") != std::string_view::npos) return "pass";
  if (name.find("password-is-solrcell") != std::string_view::npos) return "solrcell";
  return std::nullopt;
}

std::string snapshot_text(std::string_view document_text) {
  std::string text = R"({"version":1,"info":{"id":"0123456789abcdef0123456789ABCDEF","name":"Doc","savedAt":")"
                     R"(2024-01-02T03:04:05Z"},"generation":7,"document":)";
  text += document_text;
  text += "}";
  return text;
}

std::expected<Snapshot, base::JsonReadError> read_snapshot_text(const std::string& text) {
  std::istringstream in(text);
  // A small buffer makes records straddle refills.
  return read_snapshot_json(base::JsonStreamSource::from_istream(in, 97));
}

TEST(ReadCorpus, EveryDocxReadsBackEqualOnEveryRoad) {
  const fs::path root = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) GTEST_SKIP() << "no DOCX files in the corpus";

  std::size_t read = 0;
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    SCOPED_TRACE(name);
    const std::string bytes = file_bytes(path);
    auto original = docx::docx_decode_with_password(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), password_for(name));
    if (!original) continue;  // files the DOCX reader refuses are its own tests' business
    ++read;

    const std::string pretty = docjson_write_document_pretty(*original);
    auto from_file = read_document_json(pretty);
    ASSERT_TRUE(from_file.has_value()) << from_file.error().text();
    EXPECT_TRUE(*from_file == *original) << "pretty text read back differs";
    EXPECT_EQ(docjson_write_document_pretty(*from_file), pretty);

    const std::string compact = docjson_document_compact_text(*original);
    auto from_compact = read_document_json(compact);
    ASSERT_TRUE(from_compact.has_value()) << from_compact.error().text();
    EXPECT_EQ(docjson_document_compact_text(*from_compact), compact);

    auto snapshot = read_snapshot_text(snapshot_text(compact));
    ASSERT_TRUE(snapshot.has_value()) << snapshot.error().text();
    EXPECT_EQ(snapshot->version, 1u);
    EXPECT_EQ(snapshot->generation, 7u);
    EXPECT_EQ(snapshot->info.savedAt, "2024-01-02T03:04:05Z");
    EXPECT_TRUE(snapshot->document == *original) << "snapshot read back differs";
    EXPECT_EQ(docjson_document_compact_text(snapshot->document), compact);

    auto buffered = buffer_json(compact);
    ASSERT_TRUE(buffered.has_value()) << buffered.error().text();
    auto from_buffered = document_from_buffered(std::move(*buffered));
    ASSERT_TRUE(from_buffered.has_value()) << from_buffered.error();
    EXPECT_TRUE(*from_buffered == *original) << "buffered value read back differs";

    auto value = base::parse_json(pretty);
    ASSERT_TRUE(value.has_value()) << value.error().text();
    auto from_value = document_from_value(std::move(*value));
    ASSERT_TRUE(from_value.has_value()) << from_value.error();
    EXPECT_TRUE(*from_value == *original) << "JSON value read back differs";
  }
  EXPECT_GT(read, 0u);
}

#else

TEST(ReadCorpus, EveryDocxReadsBackEqualOnEveryRoad) {
  GTEST_SKIP() << "the DOCX reader is not linked into this test binary";
}

#endif

}  // namespace
}  // namespace inkwright::native
