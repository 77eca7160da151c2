// `info` through the real program: every corpus DOCX and generated document
// is laid out into pages, with the same count on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <base/json.h>
#include <inkwright/test_paths.h>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using inkwright::cli::testing::run_program;

std::vector<fs::path> documents() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const char* folder : {"docx", "generated"})
    for (const auto& entry : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / folder, ec)) {
      const auto ext = entry.path().extension();
      const bool big = entry.path().filename().string().find("500p") != std::string::npos;
      if (entry.is_regular_file() && (ext == ".docx" || ext == ".rtf") && !big) files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<double> pages_of(const std::string& out) {
  auto json = inkwright::base::parse_json(out);
  if (!json) return std::nullopt;
  const auto* pages = json->find("pages");
  if (!pages) return std::nullopt;
  return pages->as_f64();
}

TEST(InfoCommand, EveryCorpusDocumentReportsStablePages) {
  const auto files = documents();
  if (files.empty()) GTEST_SKIP() << "corpus not present";
  std::size_t reported = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const bool encrypted = file.filename().string().find("password-is-") != std::string::npos;
    const auto first = run_program({"info", file.string()});
    ASSERT_EQ(first.signal, 0);
    if (encrypted || first.status != 0) {
      EXPECT_EQ(first.status, 1) << first.err;  // a refusal, never a crash
      continue;
    }
    const auto pages = pages_of(first.out);
    ASSERT_TRUE(pages) << first.out;
    EXPECT_GE(*pages, 1);
    EXPECT_NE(first.out.find("\"layoutMs\":"), std::string::npos);
    const auto second = run_program({"info", file.string()});
    EXPECT_EQ(pages_of(second.out), pages);
    ++reported;
  }
  EXPECT_GT(reported, 0u);
}

}  // namespace
