// The package writer: relationships, part names, media names, the settings
// merge, custom properties, package assembly and the flat OPC form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>

#include "docx/flat_opc.h"
#include "docx/reader.h"
#include "docx/writer.h"
#include "docx/zip.h"
#include "write/package/package_internal.h"
#include "write/package/part_writers.h"

namespace inkwright::docx {
namespace {

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const PackageFile* find_part(const PartList& parts, std::string_view name) {
  for (const PackageFile& f : parts) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::vector<std::string> names_of(const PartList& parts) {
  std::vector<std::string> out;
  for (const PackageFile& f : parts) out.push_back(f.name);
  return out;
}

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(WritePackageRels, IdsCountFromOneAndEqualRelationshipsShareOne) {
  RelationshipList rels;
  EXPECT_EQ(add_relationship(rels, "t/styles", "styles.xml"), "rId1");
  EXPECT_EQ(add_relationship(rels, "t/styles", "styles.xml"), "rId1");
  EXPECT_EQ(add_relationship(rels, "t/link", "styles.xml", true), "rId2");
  EXPECT_EQ(add_relationship(rels, "t/other", "styles.xml"), "rId3");
  const std::string xml = text_of(write_rels_xml(rels));
  EXPECT_EQ(count(xml, "<Relationship "), 3U);
  EXPECT_NE(xml.find("Id=\"rId2\" Type=\"t/link\" Target=\"styles.xml\" TargetMode=\"External\"/>"), std::string::npos);
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships"));
}

TEST(WritePackageRels, PartWithRelationshipsIsPrecededByItsRelsPart) {
  PartList parts;
  OverrideList overrides;
  RelationshipList rels;
  (void)add_relationship(rels, "t", "x.xml");
  add_package_part(parts, overrides, "word/settings.xml", to_bytes("<a/>"), "ct", std::move(rels));
  add_package_part(parts, overrides, "word/styles.xml", to_bytes("<b/>"), "ct2", {});
  EXPECT_EQ(names_of(parts),
            (std::vector<std::string>{"word/_rels/settings.xml.rels", "word/settings.xml", "word/styles.xml"}));
  ASSERT_EQ(overrides.size(), 2U);
  EXPECT_EQ(overrides[0].first, "/word/settings.xml");
}

TEST(WritePackageNames, MediaContentTypes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"photo.JPEG", "image/jpeg"}, {"png", "image/png"}, {"archive.tar.gz", "application/octet-stream"},
      {"", "application/octet-stream"}, {"a.svg", "image/svg+xml"}, {"x.tif", "image/tiff"}};
  for (const auto& [name, type] : cases) EXPECT_EQ(media_content_type(name), type) << name;
}

TEST(WritePackageNames, MediaFileNames) {
  const Bytes png = {0x89, 'P', 'N', 'G', 0, 0};
  struct Case {
    std::vector<std::pair<std::string, Bytes>> media;
    std::vector<std::string> names;  // in key order
  };
  const std::vector<Case> cases = {
      {{{"Photo.PNG", png}, {"photo.png", png}}, {"Photo.PNG", "photo_2.png"}},
      {{{"chart.xyz", png}}, {"chart.xyz.png"}},
      {{{"\xC3\xA9.png", png}}, {"png.png"}},
      {{{"", {}}}, {"image.bin"}},
      {{{std::string(100, 'a') + ".png", png}}, {std::string(80, 'a') + ".png"}},
      {{{"x", to_bytes("<?xm")}}, {"x.bin"}},
      {{{"y", to_bytes("<?xml ")}}, {"y.svg"}},
  };
  for (const Case& c : cases) {
    doc::Document d = doc::document_new();
    for (const auto& [key, bytes] : c.media) d.media.emplace(key, doc::SharedBytes(bytes));
    const MediaNameMap names = name_media(d);
    std::vector<std::string> got;
    for (const auto& [key, file] : names) got.push_back(file);
    EXPECT_EQ(got, c.names);
  }
}

TEST(WritePackageNames, AllocatedNamesSkipTakenAndReserved) {
  doc::Document d = doc::document_new();
  KeptPackageData kept = kept_part_names(d);
  kept.queue.taken.insert("word/glossary1.xml");
  const std::string_view bases[] = {"word/glossary", "word/glossaryStyles", "word/glossaryNumbering"};
  EXPECT_EQ(allocate_part_names(kept, bases, ".xml"),
            (std::vector<std::string>{"word/glossary2.xml", "word/glossaryStyles2.xml", "word/glossaryNumbering2.xml"}));
  EXPECT_TRUE(part_name_reserved("word/header7.xml"));
  EXPECT_TRUE(part_name_reserved("docprops/core.xml"));
  EXPECT_FALSE(part_name_reserved("docprops/thumbnail.jpeg"));
  EXPECT_EQ(unique_part_name(kept.queue, "word/charts/chart", ".xml"), "word/charts/chart1.xml");
  EXPECT_EQ(unique_part_name(kept.queue, "word/charts/chart", ".xml"), "word/charts/chart2.xml");
}

TEST(WritePackageParts, RelativeTargets) {
  EXPECT_EQ(relative_part_target("word/document.xml", "word/embeddings/x.bin"), "embeddings/x.bin");
  EXPECT_EQ(relative_part_target("word/document.xml", "customXml/item2.xml"), "../customXml/item2.xml");
  EXPECT_EQ(relative_part_target("", "customXml/item2.xml"), "customXml/item2.xml");
}

TEST(WritePackageParts, CustomProperties) {
  const std::vector<doc::CustomProp> props = {{"", "lpwstr", "x"},      {"Project", "lpwstr", "A&B"},
                                              {"Count", "i4", "12"},     {"Bad", "raw", "<vt:vector>"},
                                              {"Up", "LPWSTR", "u"}};
  const std::string xml = write_custom_properties_xml(props);
  EXPECT_NE(xml.find("pid=\"2\" name=\"Project\"><vt:lpwstr>A&amp;B</vt:lpwstr>"), std::string::npos);
  EXPECT_NE(xml.find("pid=\"3\" name=\"Count\"><vt:i4>12</vt:i4>"), std::string::npos);
  EXPECT_EQ(xml.find("Bad"), std::string::npos);
  EXPECT_NE(xml.find("pid=\"5\" name=\"Up\"><vt:lpwstr>u</vt:lpwstr>"), std::string::npos);
}

TEST(WritePackageParts, BibliographyNameList) {
  std::string out;
  write_bib_name_list(out, "Smith, John Ronald Reuel; Plato;;");
  EXPECT_EQ(out,
            "<b:NameList><b:Person><b:Last>Smith</b:Last><b:First>John</b:First><b:Middle>Ronald Reuel</b:Middle>"
            "</b:Person><b:Person><b:Last>Plato</b:Last></b:Person></b:NameList>");
}

TEST(WritePackageSettings, MergeKeepsUnmodelledAndFollowsModel) {
  const std::string head =
      "<?xml version=\"1.0\"?><w:settings xmlns:w=\"W\" xmlns:m=\"M\" xmlns:r=\"R\">";
  struct Case {
    std::string stored, fresh, expected;
  };
  const std::vector<Case> cases = {
      // Unmodelled elements stay byte for byte; a regenerated one follows the model.
      {head + "<w:zoom w:percent=\"90\"/><w:trackRevisions/><w:rsids><w:rsidRoot w:val=\"1\"/></w:rsids></w:settings>",
       head + "<w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"720\"/></w:settings>",
       head + "<w:zoom w:percent=\"90\"/><w:defaultTabStop w:val=\"720\"/><w:rsids><w:rsidRoot w:val=\"1\"/></w:rsids></w:settings>"},
      // Elements pointing at old relationships are dropped.
      {head + "<w:mailMerge><w:dataSource r:id=\"rId1\"/></w:mailMerge></w:settings>",
       head + "<w:defaultTabStop w:val=\"720\"/></w:settings>",
       head + "<w:defaultTabStop w:val=\"720\"/></w:settings>"},
      // The compatibility mode follows the model; other compat options stay.
      {head + "<w:compat><w:useFELayout/><w:compatSetting w:name=\"compatibilityMode\" w:val=\"14\"/></w:compat></w:settings>",
       head + "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:val=\"15\"/></w:compat></w:settings>",
       head + "<w:compat><w:useFELayout/><w:compatSetting w:name=\"compatibilityMode\" w:val=\"15\"/></w:compat></w:settings>"},
  };
  for (const Case& c : cases) {
    const auto merged = merge_settings_xml(c.stored, c.fresh);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(*merged, c.expected);
  }
  // A stored root without the math namespace cannot take the fresh m:mathPr.
  EXPECT_FALSE(merge_settings_xml("<w:settings xmlns:w=\"W\"><w:x/></w:settings>",
                                  "<w:settings xmlns:w=\"W\"><m:mathPr/></w:settings>"));
  EXPECT_FALSE(merge_settings_xml("<w:settings xmlns:w=\"W\"><![CDATA[x]]></w:settings>",
                                  "<w:settings xmlns:w=\"W\"/>"));
}

TEST(WritePackageFlatOpc, MalformedKeptXmlPartIsWrittenAsBinary) {
  const std::string types =
      "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
      "wordprocessingml.document.main+xml\"/></Types>";
  const PartList parts = {
      {"[Content_Types].xml", to_bytes(types)},
      {"word/document.xml", to_bytes("<?xml version=\"1.0\"?>\n<w:document xmlns:w=\"W\"><w:body/></w:document>")},
      {"customXml/item1.xml", to_bytes("<a><b></a>")},           // end tag does not match
      {"customXml/item2.xml", to_bytes("<a/><b/>")},             // two roots
      {"customXml/item3.xml", to_bytes("<a>&amp;</a> ")},        // fine, trailing blank
      {"customXml/item4.xml", to_bytes("<!DOCTYPE a><a/>")},
  };
  const std::string flat = text_of(flat_opc_from_parts(parts));
  EXPECT_TRUE(flat.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                               "<?mso-application progid=\"Word.Document\"?>\n<pkg:package"));
  EXPECT_NE(flat.find("<pkg:xmlData><w:document xmlns:w=\"W\"><w:body/></w:document></pkg:xmlData>"),
            std::string::npos);
  for (std::string_view name : {"item1", "item2", "item4"}) {
    const std::size_t at = flat.find("/customXml/" + std::string(name) + ".xml\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(flat.find("pkg:compression=\"store\"><pkg:binaryData>", at), std::string::npos) << name;
    EXPECT_LT(flat.find("<pkg:binaryData>", at), flat.find("</pkg:part>", at)) << name;
  }
  EXPECT_NE(flat.find("<pkg:xmlData><a>&amp;</a> </pkg:xmlData>"), std::string::npos);
  EXPECT_EQ(flat.find("Content_Types"), std::string::npos);
  // The file reads back with the malformed parts' bytes intact.
  auto back = flat_opc_parts(to_bytes(flat));
  ASSERT_TRUE(back.has_value()) << back.error().display();
  EXPECT_EQ(as_text(part_get(*back, "customXml/item1.xml")), "<a><b></a>");
}

TEST(WritePackageFlatOpc, Base64LinesAre76Characters) {
  const PartList parts = {{"a.bin", Bytes(58, 'x')}};
  const std::string flat = text_of(flat_opc_from_parts(parts));
  const std::size_t open = flat.find("<pkg:binaryData>") + 16;
  const std::size_t close = flat.find("</pkg:binaryData>");
  const std::string body = flat.substr(open, close - open);
  ASSERT_EQ(body.size(), 76U + 1 + 4);
  EXPECT_EQ(body[76], '\n');
  EXPECT_NE(flat.find("pkg:contentType=\"application/octet-stream\""), std::string::npos);
}

TEST(WritePackageAssembly, NewDocumentHasTheFixedPartsInOrder) {
  const doc::Document d = doc::document_new();
  const PartList parts = write_docx_package(d, PackageKind::Document);
  EXPECT_EQ(names_of(parts),
            (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                      "word/_rels/document.xml.rels", "word/styles.xml", "word/settings.xml",
                                      "word/theme/theme1.xml", "docProps/core.xml", "docProps/app.xml"}));
  const std::string rels = text_of(find_part(parts, "_rels/.rels")->data);
  EXPECT_LT(rels.find("rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
            rels.find("rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"));
  const std::string doc_rels = text_of(find_part(parts, "word/_rels/document.xml.rels")->data);
  EXPECT_NE(doc_rels.find("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\""),
            std::string::npos);
  EXPECT_NE(doc_rels.find("Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\""),
            std::string::npos);
  const std::string types = text_of(parts[0].data);
  EXPECT_EQ(count(types, "<Default "), 2U);
  EXPECT_LT(types.find("/word/document.xml"), types.find("/word/styles.xml"));
  const std::string app = text_of(find_part(parts, "docProps/app.xml")->data);
  EXPECT_NE(app.find("<Application>Quillet AI</Application><Words>0</Words><Paragraphs>1</Paragraphs>"),
            std::string::npos);
  EXPECT_EQ(text_of(find_part(parts, "docProps/core.xml")->data).find("<dc:"), std::string::npos);
  // Same document, same bytes.
  EXPECT_EQ(write_docx_package(d, PackageKind::Document), parts);
}

TEST(WritePackageAssembly, KindSetsMainContentTypeAndMacroProject) {
  doc::Document d = doc::document_new();
  d.passthrough.emplace("word/vbaProject.bin", doc::SharedBytes(Bytes{1, 2, 3}));
  const PartList dotm = write_docx_package(d, PackageKind::MacroTemplate);
  EXPECT_NE(text_of(dotm[0].data).find("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"),
            std::string::npos);
  EXPECT_NE(find_part(dotm, "word/vbaProject.bin"), nullptr);
  const PartList docx = write_docx_package(d, PackageKind::Document);
  EXPECT_EQ(find_part(docx, "word/vbaProject.bin"), nullptr);
}

TEST(WritePackageSettingsPart, NewDocumentAndClamps) {
  doc::Document d = doc::document_new();
  WriterState state;
  state.doc = &d;
  RelationshipList rels;
  std::string xml = write_settings_xml(state, rels);
  EXPECT_NE(xml.find("<w:zoom w:percent=\"100\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:defaultTabStop w:val=\"720\"/>"), std::string::npos);
  EXPECT_NE(xml.find("w:val=\"15\"/></w:compat></w:settings>"), std::string::npos);
  EXPECT_TRUE(rels.empty());
  d.settings.defaultTab = 12.34f;
  d.settings.hyphenationZone = 18.02f;
  d.settings.gridV = 18.0f;
  d.settings.compatMode = 9;
  d.settings.attachedTemplate = "   ";
  d.settings.zoom = doc::Zoom{5, doc::ZoomFit::PageWidth};
  xml = write_settings_xml(state, rels);
  EXPECT_NE(xml.find("<w:zoom w:val=\"bestFit\" w:percent=\"10\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:defaultTabStop w:val=\"247\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:hyphenationZone w:val=\"360\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:drawingGridVerticalSpacing w:val=\"360\"/>"), std::string::npos);
  EXPECT_EQ(xml.find("drawingGridHorizontalSpacing"), std::string::npos);
  EXPECT_NE(xml.find("w:val=\"11\"/></w:compat>"), std::string::npos);
  EXPECT_TRUE(rels.empty());
}

TEST(WritePackageEncode, ZipReadsBackAndFlatOpcOpens) {
  const doc::Document d = doc::document_from_plain_text("Hello package\nSecond line");
  auto zipped = docx_encode(d, PackageKind::Document);
  ASSERT_TRUE(zipped.has_value());
  auto parts = read_zip_parts(*zipped);
  ASSERT_TRUE(parts.has_value());
  EXPECT_TRUE(parts->contains("word/document.xml"));
  auto reopened = docx_decode(*zipped);
  ASSERT_TRUE(reopened.has_value()) << reopened.error().display();
  auto flat = flat_opc_encode(d);
  ASSERT_TRUE(flat.has_value());
  auto from_flat = flat_opc_decode(*flat);
  ASSERT_TRUE(from_flat.has_value()) << from_flat.error().display();
  EXPECT_EQ(from_flat->body.size(), reopened->body.size());
}

}  // namespace
}  // namespace inkwright::docx
