// Kept parts and their manifest, unmodelled roots, the VBA project, and the
// relationship references of XML trees.
#include <gtest/gtest.h>

#include "docx/passthrough.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;

std::string text_of(const doc::Document& d, std::string_view key) {
  auto it = d.passthrough.find(std::string(key));
  if (it == d.passthrough.end()) return "<absent>";
  return std::string(it->second->begin(), it->second->end());
}

Bytes bytes_of(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(ReadBodyPassthrough, ManifestRoundTripAndWriteRules) {
  PartManifest m;
  m["word/embeddings/a.bin"] = {"application/vnd.openxmlformats-officedocument.oleObject",
                                {{"rId1", "http://t/image", "word/media/x.png", false},
                                 {"rId2", "http://t/hyperlink", "http://example.com", true},
                                 {"rId3", "", "word/x", false}}};
  m["word/media/x.png"] = {"image/png", {}};
  m["word/no-type.bin"] = {"", {{"rId9", "http://t/x", "word/y", false}}};
  std::string text(reinterpret_cast<const char*>(write_part_manifest(m).data()), write_part_manifest(m).size());
  EXPECT_EQ(text,
            "P\tword/embeddings/a.bin\tapplication/vnd.openxmlformats-officedocument.oleObject\n"
            "P\tword/media/x.png\timage/png\n"
            "R\tword/embeddings/a.bin\trId1\thttp://t/image\tword/media/x.png\tI\n"
            "R\tword/embeddings/a.bin\trId2\thttp://t/hyperlink\thttp://example.com\tE\n"
            "R\tword/no-type.bin\trId9\thttp://t/x\tword/y\tI\n");
  PartManifest back = parse_part_manifest(bytes_of(text));
  EXPECT_EQ(back.size(), 2u);  // the part without a type was never declared
  EXPECT_EQ(back.at("word/embeddings/a.bin").rels.size(), 2u);
  EXPECT_TRUE(back.at("word/embeddings/a.bin").rels[1].external);
}

TEST(ReadBodyPassthrough, ManifestParseRules) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t parts;
    std::size_t rels;  ///< of part "a"
  };
  const Case cases[] = {
      {"CR LF endings", "P\ta\tt\r\nR\ta\tr1\tT\tx\tI\r\n", 1, 1},
      {"relationship before its part", "R\ta\tr1\tT\tx\tI\nP\ta\tt\n", 1, 0},
      {"second part line ignored", "P\ta\tt\nP\ta\tu\n", 1, 0},
      {"duplicate id ignored", "P\ta\tt\nR\ta\tr1\tT\tx\tI\nR\ta\tr1\tT\ty\tE\n", 1, 1},
      {"wrong field counts", "P\ta\nP\ta\tt\textra\nR\ta\n", 0, 0},
      {"last line without LF", "P\ta\tt", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartManifest m = parse_part_manifest(bytes_of(c.text));
    EXPECT_EQ(m.size(), c.parts);
    if (m.contains("a")) {
      EXPECT_EQ(m.at("a").rels.size(), c.rels);
    }
  }
  std::string many;
  for (int i = 0; i < 4'100; ++i) many += "P\tp" + std::to_string(i) + "\tt\n";
  EXPECT_EQ(parse_part_manifest(bytes_of(many)).size(), 4'096u);
}

TEST(ReadBodyPassthrough, RestIsControlEnds) {
  doc::Paragraph p = doc::paragraph_new();
  ASSERT_TRUE(doc::para_insert_text(p, 0, "a\xC3\xA9", {}).has_value());
  auto add = [&](doc::InlineObject o) { ASSERT_TRUE(doc::para_insert_object(p, p.text.size(), std::move(o), {}).has_value()); };
  add(doc::InlineObject::ControlStart{});  // at 3
  add(doc::InlineObject::ControlEnd{});    // at 6
  add(doc::InlineObject::ControlEnd{});    // at 9
  struct Case {
    std::uint64_t pos;
    bool expected;
  };
  const Case cases[] = {{9, true}, {6, true}, {3, true}, {0, false}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(rest_is_control_ends(c.pos, p), c.expected);
  }
  add(doc::InlineObject::ControlStart{});
  EXPECT_FALSE(rest_is_control_ends(3, p));
}

TEST(ReadBodyPassthrough, RelationshipReferences) {
  struct Case {
    const char* element;
    const char* attr;
    bool expected;
  };
  const Case cases[] = {{"a:blip", "r:embed", true}, {"a:blip", "embed", true}, {"w:p", "id", false},
                        {"w:anything", "r:id", true}, {"x:y", "o:relid", true}, {"a:blip", "?:id", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.attr);
    EXPECT_EQ(is_rel_ref_attr(c.element, c.attr), c.expected);
  }
  auto tree = xml_parse(std::string_view(
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
      R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<w:p r:id="rId1"/><w:p r:id="rId2"/><w:p r:id="rId1"/><w:p r:id="rId3"/></w:document>)"));
  ASSERT_TRUE(tree.has_value());
  std::vector<std::string> ids;
  EXPECT_TRUE(list_rel_refs(*tree, ids));
  EXPECT_EQ(ids, (std::vector<std::string>{"rId1", "rId2", "rId3"}));
  std::vector<Relationship> rels = {{"rId1", "t", "a", false}, {"rId2", "t", "http://x", true}};
  EXPECT_EQ(collect_rel_ids_in_tree(*tree, rels), (std::set<std::string>{"rId1"}));
}

TEST(ReadBodyPassthrough, UnmodelledRootsAndVba) {
  std::vector<std::string> warnings;
  auto previous = set_warning_sink([&](std::string_view, std::string_view m) { warnings.emplace_back(m); });
  DocxBuilder b;
  b.body("<w:p/>");
  b.doc_rels.push_back({"rIdW", "webSettings", "webSettings.xml"});
  b.doc_rels.push_back({"rIdV", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "VBAPROJECT.BIN"});
  b.parts["word/webSettings.xml"] = "<w:webSettings/>";
  b.parts["word/VBAPROJECT.BIN"] = "vba";
  b.parts["word/_rels/VBAPROJECT.BIN.rels"] = DocxBuilder::rels_xml(
      {{"r1", "http://schemas.microsoft.com/office/2006/relationships/wordVbaData", "vbaData.xml"},
       {"r2", "image", "../media/x.png"}});
  b.parts["word/vbaData.xml"] = "<data/>";
  PartMap parts = b.part_map();
  parts["_rels/.rels"] = make_shared_bytes(bytes_of(DocxBuilder::rels_xml(
      {{"rId1", "officeDocument", "word/document.xml"},
       {"rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail", "docProps/t.jpeg"}})));
  parts["docProps/t.jpeg"] = make_shared_bytes(bytes_of("jpeg"));
  auto d = read_docx_package(parts);
  set_warning_sink(previous);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(text_of(*d, kKeyUnmodelledRoots),
            "P\thttp://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail\t/docProps/t.jpeg\n"
            "D\thttp://schemas.openxmlformats.org/officeDocument/2006/relationships/webSettings\tword/webSettings.xml\n");
  EXPECT_EQ(text_of(*d, "word/webSettings.xml"), "<w:webSettings/>");
  EXPECT_NE(text_of(*d, kKeyEmbeddedParts).find("P\tword/webSettings.xml\tapplication/xml\n"), std::string::npos);
  EXPECT_EQ(text_of(*d, "word/vbaProject.bin"), "vba");
  EXPECT_EQ(text_of(*d, kKeyVbaRelated),
            "http://schemas.microsoft.com/office/2006/relationships/wordVbaData\tword/vbaData.xml\tapplication/xml\n");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "docx: not carrying VBA-related part media/x.png");
}

TEST(ReadBodyPassthrough, PlainPackageKeepsNothing) {
  DocxBuilder b;
  b.body("<w:p/>");
  doc::Document d = b.read();
  EXPECT_TRUE(d.passthrough.empty());
}

}  // namespace
}  // namespace inkwright::docx
