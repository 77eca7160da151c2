// Real text files survive a trip through the document model unchanged, apart
// from their line ends, which come back as CR LF.
#include <formats/plain_text.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <inkwright/test_paths.h>

namespace inkwright::formats {
namespace {

namespace fs = std::filesystem;

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Files whose text the import keeps as it is: no control characters besides
// line ends and tabs, no C1 controls, no object placeholders.
bool plain_enough(std::string_view s) {
  if (!valid_utf8(s)) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
    if (b == 0x7F) return false;
    if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) return false;
  }
  return s.find("\xEF\xBF\xBC") == std::string_view::npos;
}

std::string with_crlf(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

TEST(CorpusText, RoundTripKeepsEveryLine) {
  const fs::path root = INKWRIGHT_CORPUS_DIR;
  std::vector<fs::path> files;
  for (const char* dir : {"markdown", "expected-text/doc", "expected-text/docx", "expected-text/odt", "expected-text/rtf"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / dir, ec))
      // Large files add time, not cases.
      if (entry.path().extension() == ".txt" && entry.file_size(ec) < 128 * 1024) files.push_back(entry.path());
  }
  if (files.empty()) GTEST_SKIP() << "no text files in the corpus";
  std::size_t checked = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // the caller's decoder removes the mark
    if (!plain_enough(text)) continue;
    SCOPED_TRACE(path.string());
    EXPECT_EQ(text_export(text_import(text)), with_crlf(text));
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace inkwright::formats
