// The open entry points: finding the main part, refusing what is not a Word
// document, flat OPC packages and encrypted packages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "docx/flat_opc.h"
#include "read_body_support_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;

Bytes as_bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(ReadBodyEntry, MainPartLookup) {
  struct Case {
    const char* name;
    bool package_rels;
    const char* rels;  ///< _rels/.rels override, or null
    std::string main;
  };
  const std::string other = "word/other.xml";
  const Case cases[] = {
      {"no package relationships", false, nullptr, "word/document.xml"},
      {"officeDocument of another namespace",
       true,
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="r1" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument")"
       R"( Target="word/other.xml"/></Relationships>)",
       other},
      {"external officeDocument",
       true,
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument")"
       R"( Target="http://x/y.xml" TargetMode="External"/></Relationships>)",
       "word/document.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.package_rels = false;
    b.main = c.main;
    b.body(R"(<w:p><w:r><w:t>found</w:t></w:r></w:p>)");
    PartMap parts = b.part_map();
    if (c.rels) parts["_rels/.rels"] = make_shared_bytes(as_bytes(c.rels));
    auto d = read_docx_package(parts);
    ASSERT_TRUE(d.has_value()) << d.error().display();
    EXPECT_EQ(para(d->body, 0).text, "found");
  }
}

TEST(ReadBodyEntry, Refusals) {
  struct Case {
    const char* name;
    const char* document;  ///< null: no main part
    DocxErrorKind kind;
    std::string display;
  };
  const Case cases[] = {
      {"missing main part", nullptr, DocxErrorKind::MissingPart, "missing part: /word/document.xml"},
      {"glossary root",
       R"(<w:glossaryDocument xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)",
       DocxErrorKind::NotWord, "not a Word document: root element is w:glossaryDocument"},
      {"not XML", "\x01\x02 nothing", DocxErrorKind::MalformedXml, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.body("");
    PartMap parts = b.part_map();
    if (c.document) {
      parts["word/document.xml"] = make_shared_bytes(as_bytes(c.document));
    } else {
      parts.erase("word/document.xml");
    }
    auto d = read_docx_package(parts);
    ASSERT_FALSE(d.has_value());
    EXPECT_EQ(d.error().kind, c.kind);
    if (!c.display.empty()) {
      EXPECT_EQ(d.error().display(), c.display);
    }
  }
}

TEST(ReadBodyEntry, DocumentWithoutBodyGetsOneParagraph) {
  DocxBuilder b;
  b.parts["word/document.xml"] = std::string("<w:document") + std::string(testing::kNs) + "/>";
  doc::Document d = b.read();
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(d.lastSection, doc::document_new().lastSection);
}

TEST(ReadBodyEntry, NotAZip) {
  auto d = docx_decode(as_bytes("plain text, not a package"));
  ASSERT_FALSE(d.has_value());
  EXPECT_EQ(d.error().kind, DocxErrorKind::ZipPackage);
}

std::string flat(std::string_view parts) {
  return std::string(R"(<?xml version="1.0"?><pkg:package xmlns:pkg="http://schemas.microsoft.com/office/2006/xmlPackage">)") +
         std::string(parts) + "</pkg:package>";
}

std::string flat_document(std::string_view body) {
  return std::string(R"(<pkg:part pkg:name="/word/document.xml" pkg:contentType="application/xml"><pkg:xmlData>)") +
         R"(<w:document><w:body>)" + std::string(body) + "</w:body></w:document></pkg:xmlData></pkg:part>";
}

TEST(ReadBodyEntry, FlatOpcReadsInlineXmlWithOuterDeclarations) {
  // The w prefix is declared only on the package element.
  std::string text = R"(<?xml version="1.0"?><pkg:package xmlns:pkg="http://schemas.microsoft.com/office/2006/xmlPackage")"
                     R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                     flat_document(R"(<w:p><w:r><w:t>flat</w:t></w:r></w:p>)") + "</pkg:package>";
  Bytes bytes = as_bytes(text);
  EXPECT_EQ(sniff_word_xml(bytes), WordXmlKind::FlatOpc);
  auto d = word_xml_decode(bytes);
  ASSERT_TRUE(d.has_value()) << d.error().display();
  EXPECT_EQ(para(d->body, 0).text, "flat");
  auto parts = flat_opc_parts(bytes);
  ASSERT_TRUE(parts.has_value());
  EXPECT_TRUE(parts->contains("[Content_Types].xml"));
  std::string doc_text(as_text(parts->at("word/document.xml")));
  EXPECT_TRUE(doc_text.starts_with(R"(<w:document xmlns:w=")")) << doc_text;
  EXPECT_EQ(doc_text.find("xmlns:pkg"), std::string::npos);
}

TEST(ReadBodyEntry, FlatOpcParts) {
  struct Case {
    const char* name;
    std::string parts;
    std::string part;      ///< part to look at, empty: expect an error
    std::string expected;  ///< its bytes, or the error display
  };
  const Case cases[] = {
      {"base64 over lines with a reference",
       R"(<pkg:part pkg:name="/media/a.bin"><pkg:binaryData>aGVs&#10;bG8</pkg:binaryData></pkg:part>)", "media/a.bin",
       "hello"},
      {"padded base64", R"(<pkg:part pkg:name="/a.bin"><pkg:binaryData>aGVsbG8=</pkg:binaryData></pkg:part>)",
       "a.bin", "hello"},
      {"empty xmlData", R"(<pkg:part pkg:name="/e.xml"><pkg:xmlData/></pkg:part>)", "e.xml", ""},
      {"first of two names wins",
       R"(<pkg:part pkg:name="/a.bin"><pkg:binaryData>YQ==</pkg:binaryData></pkg:part>)"
       R"(<pkg:part pkg:name="//a.bin"><pkg:binaryData>Yg==</pkg:binaryData></pkg:part>)",
       "a.bin", "a"},
      {"entity in base64", R"(<pkg:part pkg:name="/x.bin"><pkg:binaryData>aG&amp;Vs</pkg:binaryData></pkg:part>)", "",
       "malformed XML: part /x.bin has invalid base64 data"},
      {"stray bits", R"(<pkg:part pkg:name="/x.bin"><pkg:binaryData>aGVsbG9</pkg:binaryData></pkg:part>)", "",
       "malformed XML: part /x.bin has invalid base64 data"},
      {"no parts", R"(<pkg:part><pkg:xmlData><a/></pkg:xmlData></pkg:part>)", "",
       "not a Word document: the Flat OPC package has no parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parts = flat_opc_parts(as_bytes(flat(c.parts)));
    if (c.part.empty()) {
      ASSERT_FALSE(parts.has_value());
      EXPECT_EQ(parts.error().display(), c.expected);
      continue;
    }
    ASSERT_TRUE(parts.has_value()) << parts.error().display();
    ASSERT_TRUE(parts->contains(c.part));
    EXPECT_EQ(as_text(parts->at(c.part)), c.expected);
  }
}

TEST(ReadBodyEntry, FlatOpcRootAndSniffing) {
  auto wrong = flat_opc_parts(as_bytes("<root/>"));
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().display(), "not a Word document: the root element isn't a Flat OPC pkg:package");
  EXPECT_EQ(sniff_word_xml(as_bytes(R"(<w:wordDocument xmlns:w="http://schemas.microsoft.com/office/word/2003/wordml"/>)")),
            WordXmlKind::Word2003Xml);
  std::string comments;
  for (int i = 0; i < 10'000; ++i) comments += "<!--c-->";
  EXPECT_EQ(sniff_word_xml(as_bytes(comments + flat(""))), WordXmlKind::Neither);
  auto other = word_xml_decode(as_bytes("<html/>"));
  ASSERT_FALSE(other.has_value());
  EXPECT_EQ(other.error().display(), "not a Word XML document");
}

TEST(ReadBodyEntry, FlatOpcAsUtf16) {
  std::string text = R"(<pkg:package xmlns:pkg="http://schemas.microsoft.com/office/2006/xmlPackage">)" +
                     flat_document(R"(<w:p><w:r><w:t>wide</w:t></w:r></w:p>)") + "</pkg:package>";
  // The w prefix needs a declaration on the document itself here.
  auto at = text.find("<w:document>");
  text.replace(at, 12, R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)");
  Bytes le = {0xFF, 0xFE};
  for (char c : text) {
    le.push_back(static_cast<std::uint8_t>(c));
    le.push_back(0);
  }
  auto d = word_xml_decode(le);
  ASSERT_TRUE(d.has_value()) << d.error().display();
  EXPECT_EQ(para(d->body, 0).text, "wide");
}

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(ReadBodyEntry, EncryptedPackage) {
  Bytes bytes = read_file(std::string(INKWRIGHT_CORPUS_DIR) + "/docx/libapache-poi-java__bug53475-password-is-pass.docx");
  ASSERT_FALSE(bytes.empty());
  struct Case {
    const char* name;
    std::optional<std::string_view> password;
    std::optional<DocxErrorKind> error;
  };
  const Case cases[] = {
      {"no password", std::nullopt, DocxErrorKind::PasswordRequired},
      {"wrong password", "wrong", DocxErrorKind::PasswordIncorrect},
      {"right password", "pass", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = docx_decode_with_password(bytes, c.password);
    if (c.error) {
      ASSERT_FALSE(d.has_value());
      EXPECT_EQ(d.error().kind, *c.error);
    } else {
      ASSERT_TRUE(d.has_value()) << d.error().display();
      testing::expect_invariants(*d);
    }
  }
  auto plain = docx_decode(bytes);
  ASSERT_FALSE(plain.has_value());
  EXPECT_EQ(plain.error().display(), "this document is protected with a password");
}

TEST(ReadBodyEntry, PasswordWithPlainPackageIsIgnored) {
  DocxBuilder b;
  b.body(R"(<w:p><w:r><w:t>open</w:t></w:r></w:p>)");
  auto d = docx_decode_with_password(b.zip(), "secret");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(para(d->body, 0).text, "open");
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(ReadBodyEntry, UnreadableStylesWarnOnceAndKeepBuiltIns) {
  std::vector<std::string> warnings;
  auto previous = set_warning_sink([&](std::string_view, std::string_view m) { warnings.emplace_back(m); });
  testing::DocxBuilder b;
  b.doc_rels.push_back({"rIdS", "styles", "styles.xml"});
  b.parts["word/styles.xml"] = "<w:styles><w:style";
  b.body(R"(<w:p><w:r><w:t>body</w:t></w:r></w:p>)");
  doc::Document d = b.read();
  set_warning_sink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("docx: ignoring unreadable styles: ")) << warnings[0];
  EXPECT_EQ(d.styles, doc::document_new().styles);
  EXPECT_EQ(testing::para(d.body, 0).text, "body");
}

}  // namespace
}  // namespace inkwright::docx
