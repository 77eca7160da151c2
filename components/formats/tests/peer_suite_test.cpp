// Another office suite reads the RTF and HTML written here with the same
// words as our own plain text of each corpus DOCX. Skipped when the suite's
// command-line converter (soffice) is not installed; one conversion run per
// folder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <docx/reader.h>
#include <formats/html.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>
#include <gtest/gtest.h>
#include <inkwright/test_paths.h>

#include "corpus_words.h"

namespace inkwright::formats {
namespace {

namespace fs = std::filesystem;

bool peer_available() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Converts every file of `folder` to UTF-8 text in `out` in one run.
bool convert_folder(const fs::path& profile, const fs::path& folder, const fs::path& out) {
  const std::string command = "cd '" + folder.string() + "' && timeout 600 soffice -env:UserInstallation=file://" +
                              profile.string() + " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" +
                              out.string() + "' * >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(PeerSuite, ReadsOurRtfAndHtmlWithTheSameWords) {
  if (!peer_available()) GTEST_SKIP() << "soffice is not installed";
  const fs::path root = fs::temp_directory_path() / ("formats-peer-" + std::to_string(::getpid()));
  fs::create_directories(root / "rtf");
  fs::create_directories(root / "html");
  struct Expected {
    std::string stem;
    std::size_t words = 0;
    bool deletions = false;  // tracked deletions travel in RTF, and the peer's text keeps them
  };
  std::vector<Expected> expected;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / "docx", ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::ranges::sort(files);
  for (const auto& path : files) {
    const std::string bytes = testing::read_bytes(path);
    auto d = docx::docx_decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!d) continue;
    const std::string stem = path.stem().string();
    std::ofstream(root / "rtf" / (stem + ".rtf"), std::ios::binary) << rtf_export(*d);
    std::ofstream(root / "html" / (stem + ".html"), std::ios::binary) << html_export(*d);
    const bool deletions = std::ranges::any_of(d->revisions, [](const doc::Revision& r) {
      return r.kind == doc::RevisionKind::Delete;
    });
    expected.push_back({stem, testing::count_words(text_export(*d)), deletions});
  }
  ASSERT_FALSE(expected.empty());
  for (std::string_view kind : {"rtf", "html"}) {
    SCOPED_TRACE(std::string(kind));
    const fs::path out = root / (std::string(kind) + "-text");
    ASSERT_TRUE(convert_folder(root / "profile", root / kind, out));
    std::size_t close = 0, compared = 0;
    for (const auto& [stem, ours, deletions] : expected) {
      if (deletions && kind == "rtf") continue;
      ++compared;
      const auto theirs = testing::count_words(testing::read_bytes(out / (stem + ".txt")));
      const double off = ours == 0 ? (theirs == 0 ? 0.0 : 1.0) : std::fabs(double(theirs) - double(ours)) / double(ours);
      if (off <= 0.02)
        ++close;
      else
        std::printf("[peer %s] %s: %zu words read against %zu written\n", std::string(kind).c_str(), stem.c_str(),
                    theirs, ours);
    }
    std::printf("[peer %s] %zu of %zu files within 2%%\n", std::string(kind).c_str(), close, compared);
    EXPECT_EQ(close, compared);
  }
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace inkwright::formats
