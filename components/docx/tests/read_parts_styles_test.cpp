// The styles and numbering part readers, on small parts and on the styles and
// numbering of real documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <doc/style_resolution.h>

#include "docx/read_numbering.h"
#include "docx/read_styles.h"
#include "docx/zip.h"
#include "parse_fixture_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

constexpr std::string_view kOpen =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";

XmlElement parse_root(std::string_view xml) {
  return testing::parse_fixture(xml);
}

doc::StyleSheet styles(std::string_view inner, DocxReadContext& ctx) {
  std::string text(kOpen);
  text += inner;
  text += "</w:styles>";
  return read_styles_xml(ctx, parse_root(text));
}

const doc::Style* find(const doc::StyleSheet& sheet, std::string_view id) { return doc::style_by_id(sheet, id); }

TEST(StylesPart, DefaultParagraphStyleBecomesNormal) {
  DocxReadContext ctx;
  const auto sheet = styles(
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Standard\"><w:name w:val=\"Standard\"/><w:qFormat/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:basedOn w:val=\"Standard\"/><w:next w:val=\"Standard\"/></w:style>",
      ctx);
  const auto* normal = find(sheet, "Normal");
  ASSERT_NE(normal, nullptr);
  EXPECT_FALSE(normal->default_);
  EXPECT_EQ(find(sheet, "Standard"), nullptr);
  EXPECT_EQ(find(sheet, "Body")->basedOn, "Normal");
  EXPECT_EQ(find(sheet, "Body")->next, "Normal");
  EXPECT_EQ(map_style_id(ctx, "Standard"), "Normal");

  DocxReadContext ctx2;
  const auto both = styles(
      "<w:style w:type=\"paragraph\" w:default=\"true\" w:styleId=\"Standard\"><w:qFormat/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Normal\"/>"
      "<w:style w:type=\"paragraph\" w:default=\"on\" w:styleId=\"Other\"/>",
      ctx2);
  EXPECT_TRUE(find(both, "Standard")->default_);
  EXPECT_FALSE(find(both, "Other")->default_);
  EXPECT_TRUE(ctx2.style_ids.empty());
}

TEST(StylesPart, StyleFields) {
  DocxReadContext ctx;
  const auto sheet = styles(
      "<w:style w:type=\"character\" w:customStyle=\"1\" w:styleId=\"Mine\"><w:name w:val=\"Mine\"/>"
      "<w:basedOn w:val=\"Mine\"/><w:uiPriority w:val=\"-4\"/><w:semiHidden/><w:locked/><w:qFormat/>"
      "<w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"h1\"><w:name w:val=\"heading 1\"/><w:uiPriority w:val=\"x\"/>"
      "<w:basedOn w:val=\"\"/><w:pPr><w:keepNext/></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"h10\"><w:name w:val=\"heading 10\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"tof\"><w:name w:val=\"table of figures\"/></w:style>"
      "<w:style w:type=\"odd\" w:styleId=\"noname\"/>"
      "<w:style w:type=\"paragraph\" w:styleId=\"\"/>"
      "<w:style w:type=\"paragraph\"/>",
      ctx);
  const auto* mine = find(sheet, "Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->kind, doc::StyleKind::Character);
  EXPECT_FALSE(mine->builtin);
  EXPECT_FALSE(mine->basedOn);
  EXPECT_EQ(mine->priority, 0u);
  EXPECT_TRUE(mine->hidden);
  EXPECT_TRUE(mine->locked);
  EXPECT_EQ(mine->chr.bold, true);
  const auto* h1 = find(sheet, "h1");
  EXPECT_EQ(h1->name, "Heading 1");
  EXPECT_TRUE(h1->builtin);
  EXPECT_FALSE(h1->priority);
  EXPECT_FALSE(h1->basedOn);
  EXPECT_EQ(h1->para.keep_next, true);
  EXPECT_EQ(find(sheet, "h10")->name, "heading 10");
  EXPECT_EQ(find(sheet, "tof")->name, "Table of Figures");
  EXPECT_EQ(find(sheet, "noname")->name, "noname");
  EXPECT_EQ(find(sheet, "noname")->kind, doc::StyleKind::Paragraph);
}

TEST(StylesPart, DefaultsLatentStylesAndDuplicates) {
  DocxReadContext ctx;
  auto sheet = styles("", ctx);
  EXPECT_FALSE(sheet.defaultParaPresent);
  EXPECT_EQ(sheet.defaultChr.size, 10.0f);
  EXPECT_FALSE(sheet.latentStyles);
  // Without quick styles the gallery styles are brought in.
  EXPECT_FALSE(sheet.styles.empty());

  sheet = styles(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/><w:lang w:val=\"en-GB\"/></w:rPr></w:rPrDefault>"
      "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\"/></w:pPr></w:pPrDefault></w:docDefaults>"
      "<w:latentStyles w:defLockedState=\"0\"><w:lsdException w:name=\"Normal\" w:qFormat=\"1\"/></w:latentStyles>"
      "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:name w:val=\"first\"/><w:qFormat/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:qFormat/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:name w:val=\"second\"/><w:qFormat/></w:style>",
      ctx);
  EXPECT_TRUE(sheet.defaultParaPresent);
  EXPECT_EQ(sheet.defaultChr.size, 11.0f);
  EXPECT_EQ(sheet.defaultChr.lang, "en-GB");
  EXPECT_EQ(sheet.defaultPara.space_after, 8.0f);
  ASSERT_TRUE(sheet.latentStyles);
  EXPECT_NE(sheet.latentStyles->find("lsdException"), std::string::npos);
  ASSERT_EQ(sheet.styles.size(), 2u);
  EXPECT_EQ(sheet.styles[0].id, "A");
  EXPECT_EQ(sheet.styles[0].name, "second");
}

TEST(StylesPart, TableStyles) {
  DocxReadContext ctx;
  const auto sheet = styles(
      "<w:style w:type=\"table\" w:styleId=\"BoldOnly\"><w:qFormat/>"
      "<w:tblStylePr w:type=\"wholeTable\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:tblPr><w:tblStyleRowBandSize w:val=\"5000\"/>"
      "<w:tblBorders><w:top w:val=\"single\"/></w:tblBorders><w:shd w:val=\"clear\" w:fill=\"EEEEEE\"/></w:tblPr>"
      "<w:tblStylePr w:type=\"wholeTable\"><w:tcPr><w:vAlign w:val=\"center\"/><w:shd w:fill=\"DDDDDD\"/></w:tcPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"firstRow\"><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:i/></w:rPr>"
      "<w:tcPr><w:vAlign w:val=\"middle\"/><w:shd w:fill=\"FF0000\"/></w:tcPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"bogus\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>",
      ctx);
  const auto* bold = find(sheet, "BoldOnly");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->chr.bold, true);
  EXPECT_FALSE(bold->table);

  const auto* grid = find(sheet, "Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->table);
  EXPECT_EQ(grid->table->bandSize, 1000u);
  EXPECT_EQ(grid->table->fill, (doc::Rgb{0xDD, 0xDD, 0xDD}));
  ASSERT_TRUE(grid->table->borders);
  EXPECT_TRUE(grid->table->borders->top);
  const auto whole = grid->table->regions.find(doc::TableRegion::WholeTable);
  ASSERT_NE(whole, grid->table->regions.end());
  EXPECT_EQ(whole->second.vAlign, doc::CellVAlign::Center);
  EXPECT_FALSE(whole->second.fill);
  const auto first = grid->table->regions.find(doc::TableRegion::FirstRow);
  ASSERT_NE(first, grid->table->regions.end());
  EXPECT_EQ(first->second.vAlign, doc::CellVAlign::Top);
  EXPECT_EQ(first->second.align, doc::Align::Center);
  // The header row's run formatting and fill live in the flat fields.
  EXPECT_EQ(grid->table->headerChr.italic, true);
  EXPECT_EQ(grid->table->headerFill, (doc::Rgb{255, 0, 0}));
}

TEST(StylesPart, LevelOnlyNumberingInheritsTheListId) {
  DocxReadContext ctx;
  const auto sheet = styles(
      "<w:style w:type=\"paragraph\" w:styleId=\"ListBase\"><w:qFormat/><w:pPr><w:numPr><w:numId w:val=\"5\"/></w:numPr></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"List2\"><w:basedOn w:val=\"ListBase\"/>"
      "<w:pPr><w:numPr><w:ilvl w:val=\"1\"/></w:numPr></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Orphan\"><w:pPr><w:numPr><w:ilvl w:val=\"1\"/></w:numPr></w:pPr></w:style>",
      ctx);
  EXPECT_EQ(find(sheet, "List2")->para.numbering, (doc::NumRef{5, 1}));
  EXPECT_FALSE(find(sheet, "Orphan")->para.numbering);
}

TEST(StylesPart, AbsentAndBrokenParts) {
  DocxReadContext ctx;
  doc::StyleSheet sheet;
  sheet.latentStyles = "kept";
  PartMap parts;
  EXPECT_TRUE(read_styles_part(parts, "word/styles.xml", ctx, sheet).has_value());
  EXPECT_EQ(sheet.latentStyles, "kept");
  const std::string broken = "<w:styles";
  parts["word/styles.xml"] = make_shared_bytes(Bytes(broken.begin(), broken.end()));
  EXPECT_FALSE(read_styles_part(parts, "word/styles.xml", ctx, sheet).has_value());
  EXPECT_EQ(sheet.latentStyles, "kept");
}

doc::Numbering numbering(std::string_view inner, const doc::StyleSheet& sheet = {}) {
  std::string text = "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  text += inner;
  text += "</w:numbering>";
  return read_numbering_xml(DocxReadContext{}, parse_root(text), sheet);
}

TEST(NumberingPart, Levels) {
  const auto n = numbering(
      "<w:abstractNum w:abstractNumId=\"3\"><w:nsid w:val=\"1a2b3c4d\"/><w:tmpl w:val=\"12345\"/>"
      "<w:multiLevelType w:val=\"multilevel\"/>"
      "<w:lvl w:ilvl=\"0\"><w:start w:val=\"-2\"/><w:numFmt w:val=\"decimalZero\"/><w:lvlText w:val=\"%1)\"/>"
      "<w:lvlJc w:val=\"right\"/><w:pPr><w:tabs><w:tab w:val=\"clear\" w:pos=\"100\"/><w:tab w:val=\"num\" w:pos=\"40000\"/></w:tabs>"
      "<w:ind w:left=\"720\" w:firstLine=\"360\"/></w:pPr><w:rPr><w:b/></w:rPr><w:suff w:val=\"space\"/>"
      "<w:lvlRestart w:val=\"0\"/></w:lvl>"
      "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"decimalzero\"/><w:lvlRestart w:val=\"2\"/><w:isLgl/></w:lvl>"
      "<w:lvl w:ilvl=\"2\"><w:lvlRestart w:val=\"12\"/></w:lvl>"
      "<w:lvl w:ilvl=\"9\"><w:lvlText w:val=\"ignored\"/></w:lvl>"
      "</w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"-1\"/><w:abstractNum w:abstractNumId=\"x\"/>");
  ASSERT_EQ(n.abstracts.size(), 2u);
  const auto& a = n.abstracts[0];
  EXPECT_EQ(a.id, 3u);
  EXPECT_EQ(a.nsid, "1A2B3C4D");
  EXPECT_FALSE(a.tmpl);
  EXPECT_FALSE(a.multi_level_type);
  ASSERT_EQ(a.levels.size(), 9u);
  const auto& l0 = a.levels[0];
  EXPECT_EQ(l0.start, 0u);
  EXPECT_EQ(l0.format, doc::NumFormat::DecimalZero);
  EXPECT_EQ(l0.text, "%1)");
  EXPECT_EQ(l0.align, doc::Align::Right);
  EXPECT_EQ(l0.indent, 36.0f);
  EXPECT_EQ(l0.hanging, -18.0f);
  EXPECT_EQ(l0.tab, 1584.0f);
  EXPECT_EQ(l0.chr.bold, true);
  EXPECT_EQ(l0.suffix, doc::LevelSuffix::Space);
  EXPECT_FALSE(l0.restart);
  const auto& l1 = a.levels[1];
  EXPECT_EQ(l1.format, doc::NumFormat::Decimal);
  EXPECT_EQ(l1.restartAfter, 2);
  EXPECT_TRUE(l1.legal);
  EXPECT_TRUE(a.levels[2].restart);
  EXPECT_FALSE(a.levels[2].restartAfter);
  // Levels the file leaves out are empty, not the default level.
  EXPECT_EQ(a.levels[8].text, "");
  EXPECT_EQ(a.levels[8].indent, 0.0f);
  EXPECT_EQ(n.abstracts[1].id, 0u);

  std::string long_text = "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"";
  long_text += std::string(100, 'x');
  long_text += "\"/></w:lvl></w:abstractNum>";
  EXPECT_EQ(numbering(long_text).abstracts[0].levels[0].text.size(), 64u);
}

TEST(NumberingPart, InstancesAndOverrides) {
  const auto n = numbering(
      "<w:abstractNum w:abstractNumId=\"1\"/>"
      "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"7\"/>"
      "<w:lvlOverride w:ilvl=\"12\"><w:startOverride w:val=\"3\"/><w:lvl w:ilvl=\"0\"><w:start w:val=\"9\"/></w:lvl></w:lvlOverride>"
      "<w:lvlOverride w:ilvl=\"1\"><w:lvl><w:start w:val=\"5\"/></w:lvl></w:lvlOverride>"
      "</w:num>"
      "<w:num w:numId=\"5\"/><w:num><w:abstractNumId w:val=\"1\"/></w:num>");
  ASSERT_EQ(n.nums.size(), 1u);
  const auto& num = n.nums[0];
  EXPECT_EQ(num.id, 4u);
  EXPECT_EQ(num.abstractId, 7u);
  ASSERT_EQ(num.startOverrides.size(), 2u);
  EXPECT_EQ(num.startOverrides[0], (std::pair<std::uint8_t, std::uint32_t>{8, 3}));
  EXPECT_EQ(num.startOverrides[1], (std::pair<std::uint8_t, std::uint32_t>{1, 5}));
  ASSERT_EQ(num.levelOverrides.size(), 2u);
  EXPECT_EQ(num.levelOverrides[0].first, 8);
  EXPECT_EQ(num.levelOverrides[0].second.start, 9u);
}

TEST(NumberingPart, StyleLinksCopyLevels) {
  doc::StyleSheet sheet;
  doc::Style list_style;
  list_style.id = "MyList";
  list_style.kind = doc::StyleKind::Numbering;
  list_style.para.numbering = doc::NumRef{2, 0};
  sheet.styles.push_back(list_style);
  const auto n = numbering(
      "<w:abstractNum w:abstractNumId=\"1\"><w:numStyleLink w:val=\"MyList\"/></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"2\"><w:styleLink w:val=\"MyList\"/>"
      "<w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"-\"/></w:lvl></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"3\"><w:numStyleLink w:val=\"MyList\"/>"
      "<w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"own\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>",
      sheet);
  EXPECT_EQ(n.abstracts[0].levels[0].text, "-");
  EXPECT_EQ(n.abstracts[2].levels[0].text, "-");

  // A link back to its own definition keeps the definition's levels.
  const auto self = numbering(
      "<w:abstractNum w:abstractNumId=\"2\"><w:numStyleLink w:val=\"MyList\"/>"
      "<w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"mine\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>",
      sheet);
  EXPECT_EQ(self.abstracts[0].levels[0].text, "mine");
}

std::optional<PartMap> load_corpus(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parts = read_zip_parts(bytes);
  if (!parts) return std::nullopt;
  return std::move(*parts);
}

TEST(StylesPart, ReadsRealDocuments) {
  const std::filesystem::path dir = std::filesystem::path(INKWRIGHT_CORPUS_DIR) / "docx";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no corpus";
  std::size_t with_styles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    const auto parts = load_corpus(entry.path());
    if (!parts) continue;  // encrypted or not a zip
    DocxReadContext ctx;
    doc::StyleSheet sheet;
    const auto read = read_styles_part(*parts, "word/styles.xml", ctx, sheet);
    EXPECT_TRUE(read.has_value());
    if (part_get(*parts, "word/styles.xml")) {
      ++with_styles;
      EXPECT_NE(doc::style_by_id(sheet, "Normal"), nullptr);
      EXPECT_TRUE(sheet.defaultChr.size.has_value());
    }
    const auto num = read_numbering_part(*parts, "word/numbering.xml", ctx, sheet);
    EXPECT_TRUE(num.has_value());
    if (num && *num) {
      for (const auto& a : (*num)->abstracts) EXPECT_EQ(a.levels.size(), 9u);
    }
  }
  EXPECT_GT(with_styles, 5u);
}

}  // namespace
}  // namespace inkwright::docx
