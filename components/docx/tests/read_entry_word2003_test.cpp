// Word 2003 XML files are recognised on open and refused with one clear
// error, never read as something else and never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "docx/flat_opc.h"
#include "docx/reader.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRefused = "not a Word document: Word 2003 XML documents are not supported";

Bytes as_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Word2003Xml, CorpusFilesAreRefusedWithOneError) {
  const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / "word2003xml";
  std::size_t seen = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(sniff_word_xml(bytes), WordXmlKind::Word2003Xml);
    const auto read = word_xml_decode(bytes);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().display(), kRefused);
    ++seen;
  }
  EXPECT_GT(seen, 0u) << "no Word 2003 XML files under " << dir;
}

TEST(Word2003Xml, SmallDocumentsAndNearMisses) {
  struct Case {
    std::string_view xml;
    std::string_view error;
  };
  const Case cases[] = {
      {R"(<w:wordDocument xmlns:w="http://schemas.microsoft.com/office/word/2003/wordml"/>)", kRefused},
      {R"(<?xml version="1.0"?><?mso-application progid="Word.Document"?>)"
       R"(<w:wordDocument xmlns:w="http://schemas.microsoft.com/office/word/2003/wordml"><w:body/></w:wordDocument>)",
       kRefused},
      // The same root name in another namespace is not a Word 2003 document.
      {R"(<w:wordDocument xmlns:w="urn:other"/>)", "not a Word XML document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto read = word_xml_decode(as_bytes(c.xml));
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().display(), c.error);
  }
}

}  // namespace
}  // namespace inkwright::docx
