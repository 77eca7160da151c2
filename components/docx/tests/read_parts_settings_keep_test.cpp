// Keeping a settings part the writer cannot regenerate: the tag scanner, the
// keep decision and the passthrough entry an opened package gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "docx/passthrough.h"
#include "docx/read_settings.h"
#include "docx/zip.h"
#include "read_body_support_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

constexpr std::string_view kOpen =
    "<?xml version=\"1.0\"?>\n<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">";

std::string settings_text(std::string_view body) { return std::string(kOpen) + std::string(body) + "</w:settings>"; }

bool keep(std::string_view text) {
  return settings_need_keeping(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                             text.size()));
}

TEST(SettingsKeep, ScanFindsTopLevelChildrenWithTheirBytes) {
  const std::string text = settings_text(
      "<w:zoom w:percent=\"100\"/>\n<!-- note --><w:rsids><w:rsidRoot w:val=\"00A1\"/></w:rsids>"
      "<?pi x?><w:view w:val=\"a>b\"/>");
  const auto scan = scan_settings(text);
  ASSERT_TRUE(scan.has_value());
  ASSERT_EQ(scan->children.size(), 3u);
  EXPECT_EQ(scan->children[0].name, "w:zoom");
  EXPECT_EQ(text.substr(scan->children[1].start, scan->children[1].end - scan->children[1].start),
            "<w:rsids><w:rsidRoot w:val=\"00A1\"/></w:rsids>");
  // A ">" inside a quoted value does not end the tag.
  EXPECT_EQ(text.substr(scan->children[2].start, scan->children[2].end - scan->children[2].start),
            "<w:view w:val=\"a>b\"/>");
  EXPECT_EQ(text.substr(scan->body_end), "</w:settings>");
  EXPECT_EQ(text[scan->body_start - 1], '>');
}

TEST(SettingsKeep, ScanRefusesWhatItCannotSplice) {
  const std::string_view cases[] = {
      "<w:settings/>",
      "<w:settings xmlns:w=\"x\"><w:zoom/>",                                  // no end tag
      "<w:settings><w:a><![CDATA[x]]></w:a></w:settings>",                    // CDATA
      "<w:settings><!DOCTYPE x><w:a/></w:settings>",                          // another "<!"
      "<w:settings><w:a></w:settings>",                                       // unbalanced
      "<w:settings></w:a></w:settings>",                                      // end tag at depth 0
      "<w:settings><!-- open comment <w:a/></w:settings>",
      "<w:settings><w:a b=\"></w:settings>",                                  // tag runs past the body
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(scan_settings(text).has_value());
    EXPECT_FALSE(keep(text));
  }
}

TEST(SettingsKeep, KeepsOnlyWhatTheWriterCannotProduce) {
  struct Case {
    std::string_view body;
    bool kept;
  };
  const Case cases[] = {
      {"", false},
      {"<w:zoom w:percent=\"120\"/><w:defaultTabStop w:val=\"720\"/><w:trackRevisions/>", false},
      {"<m:mathPr><m:mathFont m:val=\"Cambria Math\"/></m:mathPr><w:displayBackgroundShape/>", false},
      {"<w:footnotePr><w:pos w:val=\"beneathText\"/></w:footnotePr><w:documentProtection w:edit=\"readOnly\"/>", false},
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"u\" w:val=\"15\"/></w:compat>", false},
      {"<w:compat/>", false},
      {"<w:compat><w:useFELayout/></w:compat>", true},
      {"<w:compat><w:useFELayout/><w:compatSetting w:name=\"compatibilityMode\" w:val=\"15\"/></w:compat>", true},
      {"<w:compat><w:useFELayout/><w:doNotExpandShiftReturn/></w:compat>", true},
      {"<w:rsids><w:rsidRoot w:val=\"1\"/></w:rsids>", true},
      {"<w:proofState w:spelling=\"clean\"/>", true},
      {"<w:zoom w:percent=\"100\"/><w14:docId xmlns:w14=\"urn:w14\" w14:val=\"1\"/>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(keep(settings_text(c.body)), c.kept);
    EXPECT_EQ(settings_needs_merge(std::span<const std::uint8_t>(
                  reinterpret_cast<const std::uint8_t*>(settings_text(c.body).data()), settings_text(c.body).size())),
              c.kept);
  }
}

TEST(SettingsKeep, InvalidUtf8IsNeverKept) {
  std::string text = settings_text("<w:rsids/>");
  ASSERT_TRUE(keep(text));
  text.insert(text.find("<w:rsids"), "\xC3\x28");
  EXPECT_FALSE(keep(text));
}

TEST(SettingsKeep, OpenedPackageKeepsTheSettingsBytesUnchanged) {
  const std::string kept = settings_text("<w:rsids><w:rsidRoot w:val=\"00A1\"/></w:rsids>");
  testing::DocxBuilder b;
  b.body("<w:p/>");
  b.parts["word/settings.xml"] = kept;
  b.doc_rels.push_back({"rId9", "settings", "settings.xml"});
  const doc::Document d = b.read();
  const auto it = d.passthrough.find(std::string(kKeySettingsOrig));
  ASSERT_NE(it, d.passthrough.end());
  ASSERT_TRUE(it->second);
  EXPECT_EQ(std::string(it->second->begin(), it->second->end()), kept);
}

TEST(SettingsKeep, NoEntryForReproducibleBrokenOrMissingSettings) {
  const std::string_view settings[] = {
      "",  // no settings part at all
      "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:zoom w:percent=\"90\"/></w:settings>",
      "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:rsids></w:settings>",
  };
  for (std::string_view s : settings) {
    SCOPED_TRACE(s);
    testing::DocxBuilder b;
    b.body("<w:p/>");
    if (!s.empty()) {
      b.parts["word/settings.xml"] = std::string(s);
      b.doc_rels.push_back({"rId9", "settings", "settings.xml"});
    }
    const doc::Document d = b.read();
    EXPECT_FALSE(d.passthrough.contains(std::string(kKeySettingsOrig)));
  }
}

TEST(SettingsKeep, CorpusDocumentsKeepTheirSettingsByteForByte) {
  namespace fs = std::filesystem;
  std::size_t kept = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / "docx", ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes(std::istreambuf_iterator<char>(in), {});
    const auto parts = read_zip_parts(bytes);
    if (!parts) continue;  // encrypted or damaged: other tests cover those
    const SharedBytes settings = part_get(*parts, "word/settings.xml");
    if (!settings || !settings_need_keeping(std::span<const std::uint8_t>(*settings))) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto d = docx_decode(bytes);
    ASSERT_TRUE(d.has_value());
    const auto it = d->passthrough.find(std::string(kKeySettingsOrig));
    ASSERT_NE(it, d->passthrough.end());
    EXPECT_EQ(*it->second, *settings);
    ++kept;
  }
  EXPECT_GT(kept, 0u);
}

}  // namespace
}  // namespace inkwright::docx
