// The words of every corpus DOCX, read and exported as plain text, against the
// reference text another office suite extracted from the same file. Counts
// within 2% agree; every file beyond that is listed below with the rule that
// makes the two texts differ, and a listed file that comes back within 2% must
// leave the list.
//
// Words are counted the same way on both sides: maximal runs of characters
// that are not Unicode white space (White_Space property). A leading
// byte-order mark is not part of the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <docx/reader.h>
#include <formats/plain_text.h>
#include <gtest/gtest.h>
#include <inkwright/test_paths.h>

namespace inkwright::formats {
namespace {

namespace fs = std::filesystem;

struct Beyond {
  std::string_view file;  // name without extension
  std::string_view reason;
};

// Files whose reference text follows rules of its own that the export does not
// share. Keep each reason specific: it is the explanation of the difference.
constexpr Beyond kBeyond[] = {
    {"libapache-poi-java__delins",
     "the reference keeps the text of tracked deletions (a whole deleted list item); the export leaves deleted "
     "text out"},
    {"libreoffice__n830205",
     "the reference keeps the text of tracked deletions (\"XXX\", \"YYYSP\" runs throughout); the export leaves "
     "deleted text out"},
    {"pandoc__track_changes_move",
     "the reference keeps the moved-from copy of a tracked move; the export treats it as deleted text"},
    {"libreoffice__frame-direction",
     "the reference writes only the first of three framed paragraphs; here all three are body paragraphs"},
    {"libreoffice__strict", "the reference leaves the equation out; the export writes its linear form"},
    {"libreoffice__tdf124398",
     "the only text sits in a text box inside a drawing group: the reference writes text-box text, the export "
     "leaves drawings out"},
    {"mammoth__text-box",
     "the only text sits in a text box: the reference writes text-box text, the export leaves drawings out"},
    {"mammoth__footnote-hyperlink",
     "the reference writes the footnote reference's number; the export leaves note references out"},
    {"libreoffice__tdf154481",
     "the reference recomputes two cross-reference fields to \"Error: Reference source not found\"; the export "
     "writes their stored results"},
    {"libreoffice__tdf79435_legacyInputFields",
     "the reference writes the result of a field nested inside a field's code and recomputes date fields at "
     "conversion time; the export writes the stored results"},
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string_view> password_for(std::string_view name) {
  if (name.find("password-is-pass") != std::string_view::npos) return "pass";
  if (name.find("password-is-solrcell") != std::string_view::npos) return "solrcell";
  return std::nullopt;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes one UTF-8 sequence at `i` (a malformed byte counts as one
// character that is not white space) and moves `i` past it.
char32_t next_char(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (t & 0x3F);
  }
  i += n;
  return c;
}

std::size_t word_count(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < text.size();) {
    const bool white = is_white_space(next_char(text, i));
    if (!white && !in_word) ++words;
    in_word = !white;
  }
  return words;
}

TEST(DocxCorpusWords, WordCountingRule) {
  struct Case {
    std::string_view text;
    std::size_t words;
  };
  const Case cases[] = {
      {"", 0},
      {"  \t\r\n ", 0},
      {"\xEF\xBB\xBFone", 1},
      {"one two\tthree\r\nfour", 4},
      {"no\xC2\xA0" "break", 2},           // U+00A0 separates
      {"ideo\xE3\x80\x80graphic", 2},      // U+3000 separates
      {"joined\xE2\x80\x8Bword", 1},       // U+200B is not white space
      {"\xEF\x82\xB7\tlabel", 2},          // a private-use bullet is a word
      {"A=\xCF\x80r2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(word_count(c.text), c.words) << c.text;
}

TEST(DocxCorpusWords, CountsAgreeWithTheReferenceOrAreExplained) {
  const fs::path root = INKWRIGHT_CORPUS_DIR;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "docx", ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) GTEST_SKIP() << "no DOCX files in the corpus";

  std::set<std::string, std::less<>> compared;
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    SCOPED_TRACE(name);
    const fs::path reference = root / "expected-text" / "docx" / (name + ".txt");
    const std::string bytes = read_file(path);
    auto d = docx::docx_decode_with_password(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), password_for(name));
    // Encryption schemes the package layer does not handle end in their own error.
    if (!d && d.error().kind == docx::DocxErrorKind::Encrypted) continue;
    ASSERT_TRUE(d.has_value()) << d.error().display();
    if (!fs::exists(reference)) continue;

    const std::size_t ours = word_count(text_export(*d));
    const std::size_t theirs = word_count(read_file(reference));
    const double off = theirs == 0 ? (ours == 0 ? 0.0 : 1.0)
                                   : std::fabs(double(ours) - double(theirs)) / double(theirs);
    const bool close = off <= 0.02;
    const auto listed = std::find_if(std::begin(kBeyond), std::end(kBeyond),
                                     [&](const Beyond& b) { return b.file == name; });
    compared.insert(name);
    if (listed == std::end(kBeyond)) {
      EXPECT_TRUE(close) << ours << " words against " << theirs << " in the reference";
    } else {
      EXPECT_FALSE(close) << "now within 2% (" << ours << " words against " << theirs
                          << "): take it out of the list (" << listed->reason << ")";
    }
  }
  // Every listed file is still in the corpus with a reference text.
  for (const Beyond& b : kBeyond) EXPECT_TRUE(compared.contains(b.file)) << b.file << " was not compared";
}

}  // namespace
}  // namespace inkwright::formats

