// Corpus RTF and HTML files: every one opens; the RTF words agree with the
// reference text within 2% for at least 90% of the files (the others are
// printed with their share); damaged files give an error or a document; DOCX
// documents keep their words through RTF and HTML and back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <docx/reader.h>
#include <formats/document_to_im.h>
#include <formats/html.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>
#include <gtest/gtest.h>
#include <inkwright/test_paths.h>

#include "corpus_words.h"

namespace inkwright::formats {
namespace {

namespace fs = std::filesystem;
using testing::count_words;
using testing::read_bytes;
using testing::split_words;

std::vector<fs::path> corpus_files(std::string_view folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / folder, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::ranges::sort(files);
  return files;
}

struct Explained {
  std::string_view file;
  std::string_view reason;
};

// Files whose reference text the other suite cut short or left empty; the
// share below is taken over the remaining files, and a listed file that comes
// back within 2% must leave the list.
constexpr Explained kExplained[] = {
    {"unrtf__emfpict.rtf", "the reference stops in mid-sentence at the first equation group"},
    {"libreoffice__tdf141173_missingFrames.rtf", "the reference text is empty"},
    {"libreoffice__TCI-TN65GP-DDRHDLL-partial.rtf",
     "the reference holds only the first text box; the other text boxes and the body are read here"},
    {"libreoffice__tdf141964_numId0.rtf",
     "the last list paragraph resets its properties (\\pard) before its \\par, so it ends as a plain paragraph; "
     "the reference keeps its bullet"},
};

TEST(RtfCorpus, WordsAgreeWithTheReferenceForNineInTen) {
  const auto files = corpus_files("rtf");
  if (files.empty()) GTEST_SKIP() << "no RTF files in the corpus";
  std::size_t compared = 0, close = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto d = rtf_import(read_bytes(path));
    ASSERT_TRUE(d.has_value()) << d.error();
    const fs::path reference =
        fs::path(INKWRIGHT_CORPUS_DIR) / "expected-text" / "rtf" / (path.stem().string() + ".txt");
    if (!fs::exists(reference)) continue;
    const auto ours = count_words(text_export(*d));
    const auto theirs = count_words(read_bytes(reference));
    const double off = theirs == 0 ? (ours == 0 ? 0.0 : 1.0) : std::fabs(double(ours) - double(theirs)) / double(theirs);
    const auto listed = std::ranges::find_if(kExplained, [&](const Explained& e) { return e.file == path.filename().string(); });
    if (off > 0.02)
      std::printf("[rtf words] %s: %zu against %zu (%.1f%% off)\n", path.filename().c_str(), ours, theirs, off * 100);
    if (listed != std::end(kExplained)) {
      EXPECT_GT(off, 0.02) << "now within 2%: take it out of the list (" << listed->reason << ")";
      continue;
    }
    ++compared;
    if (off <= 0.02) ++close;
  }
  std::printf("[rtf words] %zu of %zu files within 2%% (explained files left out)\n", close, compared);
  EXPECT_GE(close * 10, compared * 9);
}

TEST(HtmlCorpus, EveryFileOpensWithText) {
  for (const auto& path : corpus_files("html")) {
    SCOPED_TRACE(path.filename().string());
    const auto d = html_import(html_decode_charset(read_bytes(path)));
    EXPECT_GT(count_words(text_export(d)), 0u);
  }
}

TEST(RobustnessCorpus, DamagedFilesGiveAnErrorOrADocument) {
  for (const auto& path : corpus_files("robustness")) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = read_bytes(path);
    // Each reader must come back, whatever the bytes hold.
    (void)rtf_import(bytes);
    (void)html_import(html_decode_charset(bytes));
  }
}

// Empty when equal; otherwise where the two word lists part, with context.
std::string first_difference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  if (i == got.size() && i == want.size()) return {};
  auto window = [&](const std::vector<std::string>& w) {
    std::string out;
    for (std::size_t k = i; k < w.size() && k < i + 6; ++k) out += "[" + w[k] + "]";
    return out;
  };
  return "word " + std::to_string(i) + " of " + std::to_string(want.size()) + ": got " + window(got) + ", want " +
         window(want);
}

TEST(DocxRoundTrips, RtfAndHtmlKeepTheWords) {
  const auto files = corpus_files("docx");
  if (files.empty()) GTEST_SKIP() << "no DOCX files in the corpus";
  std::size_t checked = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = read_bytes(path);
    auto d = docx::docx_decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!d) continue;
    // The body's own text, without the labels lists make up.
    const auto body_words = [](const doc::Document& doc) {
      return split_words(im_plain_text(document_to_im(doc, KeepRevisions::No).blocks));
    };
    const auto words = body_words(*d);
    auto from_rtf = rtf_import(rtf_export(*d));
    ASSERT_TRUE(from_rtf.has_value());
    EXPECT_EQ(first_difference(body_words(*from_rtf), words), "") << "through RTF";
    EXPECT_EQ(first_difference(body_words(html_import(html_export(*d))), words), "") << "through HTML";
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace inkwright::formats
