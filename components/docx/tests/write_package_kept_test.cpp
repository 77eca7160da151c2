// Kept parts written back: names from absolute targets, names the writer
// produces itself, the embedded-part services, and the entry's treatment of
// unpaired field marks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>
#include <doc/field_pairs.h>

#include "docx/passthrough.h"
#include "docx/writer.h"
#include "write/package/part_writers.h"

namespace inkwright::docx {
namespace {

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
doc::SharedBytes shared(std::string_view text) { return doc::SharedBytes(Bytes(text.begin(), text.end())); }

const PackageFile* find_part(const PartList& parts, std::string_view name) {
  for (const PackageFile& f : parts) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

/// A new document with kept parts: `manifest` part lines "P\tname\ttype" and
/// relationship lines, `roots` lines "P|D\ttype\tname", and the bytes.
doc::Document with_kept(std::string_view manifest, std::string_view roots,
                        const std::map<std::string, std::string>& bytes) {
  doc::Document d = doc::document_new();
  d.passthrough.emplace(std::string(kKeyEmbeddedParts), shared(manifest));
  d.passthrough.emplace(std::string(kKeyUnmodelledRoots), shared(roots));
  for (const auto& [name, data] : bytes) d.passthrough.emplace(name, shared(data));
  return d;
}

TEST(WritePackageKept, RootNamesAreWrittenAsPackageNames) {
  constexpr std::string_view kThumb = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail";
  constexpr std::string_view kStrictApp = "http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties";
  const doc::Document d = with_kept(
      "P\t/docProps/thumbnail.jpeg\timage/jpeg\nP\t/docProps/app.xml\tapplication/xml\n",
      "P\t" + std::string(kThumb) + "\t/docProps/thumbnail.jpeg\nP\t" + std::string(kStrictApp) +
          "\t/docProps/app.xml\n",
      {{"/docProps/thumbnail.jpeg", "JPEG"}, {"/docProps/app.xml", "<Properties/>"}});
  const PartList parts = write_docx_package(d, PackageKind::Document);
  for (const PackageFile& f : parts) EXPECT_FALSE(f.name.starts_with("/")) << f.name;
  ASSERT_NE(find_part(parts, "docProps/thumbnail.jpeg"), nullptr);
  EXPECT_EQ(text_of(find_part(parts, "docProps/thumbnail.jpeg")->data), "JPEG");
  const std::string rels = text_of(find_part(parts, "_rels/.rels")->data);
  EXPECT_NE(rels.find("Target=\"docProps/thumbnail.jpeg\""), std::string::npos) << rels;
  // The kept properties part would collide with the one the writer makes: it
  // and its relationship are left out, and there is exactly one app part.
  EXPECT_EQ(rels.find(kStrictApp), std::string::npos) << rels;
  std::size_t apps = 0;
  for (const PackageFile& f : parts) apps += f.name == "docProps/app.xml" ? 1 : 0;
  EXPECT_EQ(apps, 1U);
}

TEST(WritePackageKept, EmbeddedPartsAreCopiedWithWhatTheyRelateTo) {
  const doc::Document d = with_kept(
      "P\tword/embeddings/a.bin\tapplication/vnd.openxmlformats-officedocument.oleObject\n"
      "P\tword/media/x.emf\timage/x-emf\n"
      "P\tword/orphan.bin\tapplication/octet-stream\n"
      "R\tword/embeddings/a.bin\trId1\thttp://t/image\tword/media/x.emf\tI\n",
      "", {{"word/embeddings/a.bin", "OLE!"}, {"word/media/x.emf", "EMF"}});
  KeptPackageData kept = kept_part_names(d);
  EXPECT_TRUE(embedded_part_available(kept, "word/embeddings/a.bin"));
  EXPECT_FALSE(embedded_part_available(kept, "word/orphan.bin"));   // listed, bytes missing
  EXPECT_FALSE(embedded_part_available(kept, "word/media/y.emf"));  // not listed
  const std::vector<std::string> names = {"word/embeddings/a.bin", "word/media/x.emf"};
  EXPECT_EQ(embedded_parts_size(kept, std::span(names).first(1)), 7U);  // 4 + 3, reached once
  EXPECT_EQ(embedded_parts_size(kept, names), 7U);

  std::map<std::string, std::string, std::less<>> cache;
  std::vector<std::size_t> added;
  const auto first = copy_embedded_part(kept, "word/embeddings/a.bin", cache, added);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->starts_with("word/embeddings/"));
  ASSERT_EQ(added.size(), 2U);
  const QueuedPart& copy = kept.queue.entries[added[0]];
  EXPECT_EQ(copy.name, *first);
  EXPECT_EQ(text_of(copy.bytes), "OLE!");
  ASSERT_EQ(copy.rels.items.size(), 1U);
  EXPECT_EQ(copy.rels.items[0].id, "rId1");
  EXPECT_EQ(kept.queue.entries[added[1]].name.substr(0, 16), "word/embeddings/");
  // A second copy of the same part is the first one.
  added.clear();
  EXPECT_EQ(copy_embedded_part(kept, "word/embeddings/a.bin", cache, added), first);
  EXPECT_TRUE(added.empty());
  EXPECT_FALSE(copy_embedded_part(kept, "word/orphan.bin", cache, added).has_value());
}

TEST(WritePackageKept, DiagramDataRelationshipIdsAreRewrittenInPlace) {
  const std::map<std::string, std::string, std::less<>> ids = {{"rId1", "rId7"}, {"rId2", "rId8"}};
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"relationship attributes only",
       R"(<?xml version="1.0"?><dgm:dataModel xmlns:dgm="d" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:a="a"><a:blip r:embed="rId1" id="rId2"/><x:unknown xmlns:x="u" r:id='rId2'>rId1</x:unknown><dgm:extLst><a:ext r:dm="rId9"/></dgm:extLst></dgm:dataModel>)",
       R"(<?xml version="1.0"?><dgm:dataModel xmlns:dgm="d" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:a="a"><a:blip r:embed="rId7" id="rId2"/><x:unknown xmlns:x="u" r:id='rId8'>rId1</x:unknown><dgm:extLst><a:ext r:dm="rId9"/></dgm:extLst></dgm:dataModel>)"},
      {"another prefix", R"(<d xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><b rel:embed="rId2" r:embed="rId1"/></d>)",
       R"(<d xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><b rel:embed="rId8" r:embed="rId1"/></d>)"},
      {"comments and quoted '>' are no tags",
       R"(<d xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><!-- <b r:id="rId1"/> --><b t="a>b" r:id="rId1"/></d>)",
       R"(<d xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><!-- <b r:id="rId1"/> --><b t="a>b" r:id="rId7"/></d>)"},
      {"not XML", "\x01\x02rId1", "\x01\x02rId1"},
      {"cut short", R"(<d xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><b r:id="rId1)",
       R"(<d xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><b r:id="rId1)"},
  };
  for (const Case& c : cases) {
    const Bytes in(c.in.begin(), c.in.end());
    EXPECT_EQ(text_of(rewrite_diagram_data_rel_ids(in, ids)), c.out) << c.name;
  }
}

doc::Paragraph with_objects(std::string_view text, std::vector<doc::InlineObject> objects) {
  doc::Paragraph p = doc::paragraph_with_text(text, doc::CharProps{});
  for (doc::InlineObject& o : objects) {
    EXPECT_TRUE(doc::para_insert_object(p, p.text.size(), std::move(o), doc::CharProps{}));
  }
  return p;
}

TEST(WritePackageKept, StrayFieldEndIsWrittenFromACopy) {
  doc::Document d = doc::document_new();
  d.body = doc::BlockList{doc::make_block(with_objects("x", {doc::InlineObject::FieldEnd{}}))};
  ASSERT_TRUE(doc::has_unpaired_fields(d));
  const doc::Document before = d;
  const PartList parts = write_docx_package(d, PackageKind::Document);
  EXPECT_TRUE(d == before);
  EXPECT_TRUE(doc::has_unpaired_fields(d));
  const std::string body = text_of(find_part(parts, "word/document.xml")->data);
  EXPECT_EQ(body.find("w:fldCharType=\"end\""), std::string::npos) << body;
  EXPECT_NE(body.find(">x<"), std::string::npos) << body;
  EXPECT_EQ(write_docx_package(d, PackageKind::Document), parts);
}

}  // namespace
}  // namespace inkwright::docx
