// Which reader the open road picks for a name and its bytes, and how it words
// the failures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doc/story.h"
#include "engine/file_format.h"
#include "engine/file_open.h"
#include "engine/region.h"
#include <inkwright/test_paths.h>

namespace inkwright::engine {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> corpus_file(const std::string& rel) {
  std::ifstream in(std::string(INKWRIGHT_CORPUS_DIR) + "/" + rel, std::ios::binary);
  EXPECT_TRUE(in.good()) << rel;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Readers that note which one was asked, so the route is visible without the
// real readers.
struct Recorder {
  std::string called;
  bool encrypted_doc = false;

  DocumentReaders readers() {
    DocumentReaders r;
    auto ok = [this](std::string name) {
      called = std::move(name);
      return doc::document_new();
    };
    r.docx_decode = [this, ok](ByteView) -> ReadResult { return ok("docx"); };
    r.docx_decode_with_password = [this, ok](ByteView, const Password& pw) -> ReadResult {
      if (!pw) {
        called = "docx+password";
        return std::unexpected("this document is protected with a password");
      }
      return ok("docx+password");
    };
    r.word_xml_decode = [this, ok](ByteView) -> ReadResult { return ok("wordxml"); };
    r.reads_word2003_xml = true;
    r.is_encrypted_doc = [this](ByteView) { return encrypted_doc; };
    r.read_doc = [this, ok](ByteView, const Password&) -> std::expected<doc::Document, Word97Error> {
      return ok("doc");
    };
    r.rtf_import = [this, ok](ByteView) -> ReadResult { return ok("rtf"); };
    r.html_import = [this, ok](std::string_view, const HtmlImageResolver&, const doc::SectionProps&) {
      return ok("html-page");
    };
    r.import_by_format = [this, ok](std::string_view ext, ByteView,
                             const doc::SectionProps&) -> std::optional<ReadResult> {
      if (ext == "odt" || ext == "md" || ext == "html" || ext == "rtf") return ok("format:" + std::string(ext));
      return std::nullopt;
    };
    r.plain_text_import = [this, ok](ByteView, const doc::SectionProps&) { return ok("text"); };
    r.document_from_json = [this, ok](ByteView) -> ReadResult { return ok("json"); };
    return r;
  }
};

TEST(FileExtension, FollowsTheLastDotOfTheLastComponent) {
  struct Case {
    std::string_view name;
    std::string_view ext;
  };
  constexpr Case kCases[] = {
      {"report.docx", "docx"}, {"letter.DOC", "doc"},       {"/a/b.c/readme", ""},
      {"C:\\x.y\\file.RtF", "rtf"}, {".docx", "docx"},      {"name.", ""},
      {"archive.tar.GZ", "gz"}, {"noext", ""},              {"dir/", ""},
      {"a.\xC3\x89X", "\xC3\x89x"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file_extension(c.name), c.ext);
  }
}

TEST(ContentClass, ExpectedByExtensionAndFoundBySignature) {
  EXPECT_EQ(expected_class_for_extension("doc"), ContentClass::Ole);
  EXPECT_EQ(expected_class_for_extension("dot"), ContentClass::Ole);
  EXPECT_EQ(expected_class_for_extension("rtf"), ContentClass::Rtf);
  EXPECT_EQ(expected_class_for_extension("dotm"), ContentClass::Zip);
  EXPECT_EQ(expected_class_for_extension("txt"), std::nullopt);
  EXPECT_EQ(expected_class_for_extension("xml"), std::nullopt);

  EXPECT_TRUE(has_zip_signature(bytes_of("PK\x03\x04")));
  EXPECT_FALSE(has_zip_signature(bytes_of("PK\x03")));
  EXPECT_TRUE(has_ole_signature(bytes_of("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")));
  EXPECT_FALSE(has_ole_signature(bytes_of("\xD0\xCF\x11\xE0\xA1\xB1\x1A")));
  EXPECT_TRUE(has_rtf_signature(bytes_of("{\\rtf1")));
  EXPECT_FALSE(has_rtf_signature(bytes_of("{\\rt")));
}

TEST(LooksLikeHtml, SkipsMarksSpaceCommentsAndInstructions) {
  struct Case {
    std::string_view bytes;
    bool html;
  };
  const Case kCases[] = {
      {"<!DOCTYPE html>", true},
      {"\xEF\xBB\xBF  \r\n<HTML lang=en>", true},
      {"<!-- a --> <?xml version='1.0'?>\n<html>", true},
      {"<html", true},
      {"<htmlx>", false},
      {"<!doctype htmlfoo>", false},
      {"<!-- never closed <html>", false},
      {"<body>", false},
      {"text <html>", false},
      {std::string_view("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(looks_like_html(bytes_of(c.bytes)), c.html);
  }
}

TEST(LooksLikeWordXml, ByRootElementWhenThePackageLayerIsAbsent) {
  const DocumentReaders none;
  struct Case {
    std::string_view bytes;
    bool word;
  };
  const Case kCases[] = {
      {"<?xml version='1.0'?><w:wordDocument xmlns:w='x'/>", true},
      {"\xEF\xBB\xBF\n <?xml version='1.0'?><!-- c --><pkg:package/>", true},
      {"<?xml version='1.0'?><office:document/>", false},
      {"  hello <w:wordDocument/>", false},
      {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(looks_like_word_xml(bytes_of(c.bytes), none), c.word);
  }
}

struct RouteCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string reader;  // the reader called; empty when the open fails
  std::string failure;
};

std::vector<RouteCase> corpus_routes() {
  const auto docx = corpus_file("docx/libapache-poi-java__61470.docx");
  const auto doc = corpus_file("doc/abiword__fields.doc");
  const auto rtf = corpus_file("rtf/libreoffice__column-break.rtf");
  const auto html = corpus_file("html/libreoffice__list-style.html");
  const auto encrypted = corpus_file("docx/libapache-poi-java__bug53475-password-is-pass.docx");
  return {
      {"a.docx", docx, "docx", ""},
      {"t.dotx", corpus_file("docx/libapache-poi-java__60316.dotx"), "docx", ""},
      {"a.doc", doc, "doc", ""},
      {"LETTER.DOC", doc, "doc", ""},
      {"a.rtf", rtf, "format:rtf", ""},
      {"a.odt", corpus_file("odt/fonts-sil-padauk__Padauk-features.odt"), "format:odt", ""},
      {"a.md", corpus_file("markdown/pandoc__changelog.md"), "format:md", ""},
      {"MANUAL.txt", corpus_file("markdown/pandoc__MANUAL.txt"), "text", ""},
      {"a.xml", corpus_file("word2003xml/lo74-from__libapache-poi-java__Lists.xml"), "wordxml", ""},
      {"a.html", html, "format:html", ""},
      // The content overrides a word-processor extension that it contradicts.
      {"report.docx", rtf, "rtf", ""},
      {"old.doc", docx, "docx", ""},
      {"page.doc", bytes_of("<!DOCTYPE html><p>x"), "format:html", ""},
      // Without a promised class the extension decides.
      {"notes.txt", bytes_of("PK\x03\x04 not a zip"), "text", ""},
      // Without an extension the content decides; HTML there is just text.
      {"noext", docx, "docx", ""},
      {"noext", html, "text", ""},
      {"word2003", corpus_file("word2003xml/lo74-from__libapache-poi-java__footnote.xml"), "wordxml", ""},
      // Encrypted packages go to the password reader whatever they are named.
      {"secret.docx", encrypted, "docx+password", ""},
      {"anything.doc", encrypted, "docx+password", ""},
      {"anything.xyz", encrypted, "docx+password", ""},
      // Too short for any signature: the extension decides.
      {"a.docx", bytes_of("abc"), "docx", ""},
      {"x.bin", bytes_of(std::string("\x01\x02\x03\x00\xFF\x10", 6)), "",
       "x.bin: unsupported format `.bin` (not a document or text file)"},
      {"/tmp/noext", bytes_of(std::string("\x00\x01\x02", 3)), "",
       "/tmp/noext: not a document or text file Quillet AI can open"},
  };
}

TEST(SniffAndImport, ChoosesTheReaderByExtensionAndContent) {
  const Locale locale;
  for (const auto& c : corpus_routes()) {
    SCOPED_TRACE(c.name + " -> " + c.reader);
    Recorder recorder;
    const auto readers = recorder.readers();
    const auto opened = sniff_and_import(c.name, c.bytes, std::string("pass"), locale, readers);
    if (c.failure.empty()) {
      ASSERT_TRUE(opened.has_value()) << opened.error();
      EXPECT_EQ(recorder.called, c.reader);
      EXPECT_EQ(opened->opened_encrypted, c.reader == "docx+password");
    } else {
      ASSERT_FALSE(opened.has_value());
      EXPECT_EQ(opened.error(), c.failure);
    }
  }
}

TEST(SniffAndImport, PasswordFailuresAreFinal) {
  const auto encrypted = corpus_file("docx/libapache-poi-java__bug53475-password-is-pass.docx");
  Recorder recorder;
  const auto readers = recorder.readers();
  const auto opened = sniff_and_import("anything.doc", encrypted, std::nullopt, Locale{}, readers);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "this document is protected with a password");
}

TEST(SniffAndImport, Word97PasswordMessagesComeWithoutTheName) {
  DocumentReaders readers;
  readers.is_encrypted_doc = [](ByteView) { return true; };
  readers.read_doc = [](ByteView, const Password& pw) -> std::expected<doc::Document, Word97Error> {
    if (!pw) return std::unexpected(Word97Error{Word97ErrorKind::MissingPassword, "need pw"});
    if (*pw != "password") return std::unexpected(Word97Error{Word97ErrorKind::WrongPassword, "bad"});
    return doc::document_new();
  };
  const auto doc = corpus_file("doc/libapache-poi-java__password_password_cryptoapi.doc");
  auto missing = sniff_and_import("file.xyz", doc, std::nullopt, Locale{}, readers);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "this document is protected with a password");
  auto wrong = sniff_and_import("file.doc", doc, std::string("nope"), Locale{}, readers);
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error(), "the password is incorrect");
  auto right = sniff_and_import("file.doc", doc, std::string("password"), Locale{}, readers);
  ASSERT_TRUE(right) << right.error();
  EXPECT_TRUE(right->opened_encrypted);
}

TEST(SniffAndImport, ReaderFailuresAreWordedByTheRoad) {
  DocumentReaders readers;
  readers.docx_decode = [](ByteView) -> ReadResult {
    return std::unexpected("not a valid zip package: truncated");
  };
  readers.word_xml_decode = [](ByteView) -> ReadResult {
    return std::unexpected("not a Word XML document");
  };
  readers.reads_word2003_xml = true;
  // By extension the reader's own text passes unchanged.
  auto direct = sniff_and_import("a.docx", bytes_of("PK\x03\x04junk"), std::nullopt, Locale{}, readers);
  ASSERT_FALSE(direct);
  EXPECT_EQ(direct.error(), "not a valid zip package: truncated");
  // On the content road it is wrapped with the name.
  auto content = sniff_and_import("a.rtf", bytes_of("PK\x03\x04junk"), std::nullopt, Locale{}, readers);
  ASSERT_FALSE(content);
  EXPECT_EQ(content.error(),
            "a.rtf: not a document Quillet AI can open (not a valid zip package: truncated)");
  auto xml = sniff_and_import("noext", bytes_of("<w:wordDocument/>"), std::nullopt, Locale{}, readers);
  ASSERT_FALSE(xml);
  EXPECT_EQ(xml.error(), "noext: not a Word XML document");
}

TEST(SniffAndImport, MissingReadersNameTheirFormat) {
  const DocumentReaders none;
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const std::vector<Case> kCases = {
      {"a.docx", corpus_file("docx/libapache-poi-java__61470.docx"),
       "a.docx: this build can't read DOCX files"},
      {"a.doc", corpus_file("doc/abiword__fields.doc"),
       "a.doc: this build can't read Word 97-2003 files"},
      {"a.rtf", corpus_file("rtf/libreoffice__column-break.rtf"),
       "a.rtf: this build can't read RTF files"},
      {"a.odt", corpus_file("odt/fonts-sil-padauk__Padauk-features.odt"),
       "a.odt: this build can't read ODT files"},
      {"a.md", bytes_of("# Title"), "a.md: this build can't read Markdown files"},
      {"a.xml", corpus_file("word2003xml/lo74-from__libapache-poi-java__Lists.xml"),
       "a.xml: this build can't read Word XML files"},
      {"a.json", bytes_of("{}"), "a.json: this build can't read native JSON files"},
      {"a.docx", corpus_file("docx/libapache-poi-java__bug53475-password-is-pass.docx"),
       "a.docx: this build can't read encrypted DOCX files"},
      {"page.doc", bytes_of("<html><body>x"), "page.doc: this build can't read HTML files"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto opened = sniff_and_import(c.name, c.bytes, std::nullopt, Locale{}, none);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), c.message);
  }
  // Plain text needs no other component.
  const auto text = sniff_and_import("a.txt", bytes_of("one\ntwo"), std::nullopt, Locale{}, none);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text->document.body.size(), 2u);
}

TEST(DefaultImportSection, TakesTheLocalePaper) {
  Locale germany{"de", "DE", std::nullopt, std::nullopt};
  const auto a4 = default_import_section(germany);
  EXPECT_FLOAT_EQ(a4.page_w, 595.28f);
  EXPECT_FLOAT_EQ(a4.page_h, 841.89f);
  EXPECT_FLOAT_EQ(a4.margin_left, 72);
  EXPECT_FLOAT_EQ(a4.header, 36);
  EXPECT_EQ(a4.columns.count, 1u);
  germany.paper = std::string(kPaperLetter);
  EXPECT_FLOAT_EQ(default_import_section(germany).page_w, 612);

  const auto text = sniff_and_import("a.txt", bytes_of("x"), std::nullopt,
                                     Locale{"fr", "FR", std::nullopt, std::nullopt}, DocumentReaders{});
  ASSERT_TRUE(text);
  EXPECT_FLOAT_EQ(text->document.lastSection.page_h, 841.89f);
}

doc::Paragraph paragraph_with_image(float w, float h, doc::WrapKind wrap) {
  doc::Paragraph p = doc::paragraph_new();
  doc::object::Image image;
  image.w = w;
  image.h = h;
  image.float_.wrap = wrap;
  p.objects.push_back(doc::InlineObject(image));
  p.text = "\xEF\xBF\xBC";
  return p;
}

const doc::object::Image& image_of(const doc::Block& b) {
  return std::get<doc::object::Image>(b.paragraph()->objects.at(0).v);
}

TEST(FitInlinePictures, ScalesWideInlinePicturesToTheNarrowestTextWidth) {
  doc::Document d = doc::document_new();
  d.body.clear();
  d.body.push_back(doc::make_block(paragraph_with_image(5000, 1000, doc::WrapKind::Inline)));
  d.body.push_back(doc::make_block(paragraph_with_image(5000, 1000, doc::WrapKind::Square)));
  d.body.push_back(doc::make_block(paragraph_with_image(400, 100, doc::WrapKind::Inline)));
  // A table cell holding a wide picture, shared with a snapshot.
  doc::Table table;
  table.rows.resize(1);
  table.rows[0].cells.resize(1);
  table.rows[0].cells[0].blocks.push_back(
      doc::make_block(paragraph_with_image(1000, 500, doc::WrapKind::Inline)));
  d.body.push_back(doc::make_block(table));
  const doc::BlockList snapshot = d.body;

  fit_inline_pictures(d);  // Letter: 612 - 144 = 468 pt
  EXPECT_FLOAT_EQ(image_of(*d.body[0]).w, 468);
  EXPECT_FLOAT_EQ(image_of(*d.body[0]).h, 1000 * 468.0f / 5000);
  EXPECT_FLOAT_EQ(image_of(*d.body[1]).w, 5000);  // floating pictures stay
  EXPECT_FLOAT_EQ(image_of(*d.body[2]).w, 400);
  EXPECT_EQ(d.body[2], snapshot[2]);  // untouched blocks stay shared
  const auto& cell_block = *d.body[3]->table()->rows[0].cells[0].blocks[0];
  EXPECT_FLOAT_EQ(image_of(cell_block).w, 468);
  // The snapshot keeps the old pictures.
  EXPECT_FLOAT_EQ(image_of(*snapshot[0]).w, 5000);
  EXPECT_FLOAT_EQ(image_of(*snapshot[3]->table()->rows[0].cells[0].blocks[0]).w, 1000);
  EXPECT_NE(d.body[0]->paragraph()->rev, snapshot[0]->paragraph()->rev);
}

TEST(FitInlinePictures, KeepsAtLeast36Points) {
  doc::Document d = doc::document_new();
  d.lastSection.page_w = 150;  // 150 - 144 = 6 pt of text
  d.body.clear();
  d.body.push_back(doc::make_block(paragraph_with_image(100, 50, doc::WrapKind::Inline)));
  fit_inline_pictures(d);
  EXPECT_FLOAT_EQ(image_of(*d.body[0]).w, 36);
  EXPECT_FLOAT_EQ(image_of(*d.body[0]).h, 18);
}

}  // namespace
}  // namespace inkwright::engine
