// Embedded fonts: the font table kept raw on open, and the font files
// recovered from it with their obfuscation undone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/passthrough.h"
#include "docx/read_fonts.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kGuid = "{12345678-9ABC-DEF0-1234-56789ABCDEF0}";

Bytes key_of_guid() {
  const std::string digits = "123456789ABCDEF0123456789ABCDEF0";
  Bytes key(16);
  for (std::size_t k = 0; k < 16; ++k) key[15 - k] = static_cast<std::uint8_t>(std::stoi(digits.substr(2 * k, 2), nullptr, 16));
  return key;
}

Bytes font_bytes(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return b;
}

Bytes obfuscate(Bytes b) {
  const Bytes key = key_of_guid();
  for (std::size_t i = 0; i < std::min<std::size_t>(b.size(), 32); ++i) b[i] ^= key[i % 16];
  return b;
}

struct Embed {
  std::string element;  ///< w:embedRegular ...
  std::string attrs;    ///< r:id and w:fontKey as written
};

// A package whose font table holds one w:font per entry of `fonts`.
testing::DocxBuilder package(const std::vector<std::pair<std::string, std::vector<Embed>>>& fonts,
                             const std::map<std::string, Bytes>& files, const std::vector<testing::Rel>& table_rels) {
  testing::DocxBuilder b;
  b.body("<w:p/>");
  std::string inner;
  for (const auto& [name, embeds] : fonts) {
    inner += name.empty() ? "<w:font>" : "<w:font w:name=\"" + name + "\">";
    for (const Embed& e : embeds) inner += "<" + e.element + " " + e.attrs + "/>";
    inner += "</w:font>";
  }
  b.part("rIdF", "fontTable", "fontTable.xml", "w:fonts", inner);
  for (const auto& [name, bytes] : files) b.parts[name] = std::string(bytes.begin(), bytes.end());
  b.parts["word/_rels/fontTable.xml.rels"] = testing::DocxBuilder::rels_xml(table_rels);
  return b;
}

TEST(EmbeddedFonts, KeptOnOpenAndRecovered) {
  const Bytes plain40 = font_bytes(40);
  const Bytes plain10 = font_bytes(10);
  const std::string key = "w:fontKey=\"" + std::string(kGuid) + "\"";
  const std::string bare_key = "w:fontKey=\"123456789abcdef0123456789abcdef0\"";
  auto b = package(
      {{"Alpha", {{"w:embedRegular", "r:id=\"f1\" " + key}, {"w:embedBold", "r:id=\"f2\" " + bare_key}}},
       {"", {{"w:embedItalic", "r:id=\"f3\""}}}},
      {{"word/fonts/a.odttf", obfuscate(plain40)}, {"word/fonts/b.odttf", obfuscate(plain10)},
       {"word/fonts/c.odttf", plain10}},
      {{"f1", "font", "fonts/a.odttf"}, {"f2", "font", "fonts/b.odttf"}, {"f3", "font", "fonts/c.odttf"}});
  const doc::Document d = b.read();
  // The font table and its fonts travel with the document for saving.
  EXPECT_TRUE(d.passthrough.contains("word/fontTable.xml"));
  EXPECT_TRUE(d.passthrough.contains("word/fonts/a.odttf"));
  EXPECT_TRUE(d.passthrough.contains(std::string(kKeyEmbeddedParts)));

  const auto fonts = read_embedded_fonts(d);
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(fonts[0].first, "Alpha");
  EXPECT_EQ(fonts[0].second, plain40);  // the last 8 bytes were never obfuscated
  EXPECT_EQ(fonts[1].first, "Alpha");
  EXPECT_EQ(fonts[1].second, plain10);  // braces, hyphens and case make no difference
  EXPECT_EQ(fonts[2].first, "");
  EXPECT_EQ(fonts[2].second, plain10);  // no key: bytes unchanged
}

TEST(EmbeddedFonts, UnusableEntriesAreLeftOut) {
  const Bytes plain = font_bytes(20);
  std::vector<std::string> warnings;
  auto previous = set_warning_sink([&](std::string_view target, std::string_view message) {
    if (target == kLogFonts) warnings.emplace_back(message);
  });
  auto b = package({{"F",
                     {{"w:embedRegular", "r:id=\"short\" w:fontKey=\"123456789ABCDEF0123456789ABCDEF\""},
                      {"w:embedBold", "r:id=\"bad\" w:fontKey=\"123456789ABCDEF0123456789ABCDEFG\""},
                      {"w:embedItalic", "r:id=\"ext\""},
                      {"w:embedBoldItalic", "r:id=\"gone\""},
                      {"w:embedRegular", "w:fontKey=\"x\""},
                      {"w:embedRegular", "r:id=\"ok\""}}}},
                   {{"word/fonts/a.odttf", plain}},
                   {{"short", "font", "fonts/a.odttf"},
                    {"bad", "font", "fonts/a.odttf"},
                    {"ext", "font", "http://example.com/f.ttf", true},
                    {"gone", "font", "fonts/missing.odttf"},
                    {"ok", "font", "fonts/a.odttf"}});
  const auto fonts = read_embedded_fonts(b.read());
  set_warning_sink(std::move(previous));
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].second, plain);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "docx: embedded font word/fonts/a.odttf has an unreadable key 123456789ABCDEF0123456789ABCDEF",
                          "docx: embedded font word/fonts/a.odttf has an unreadable key 123456789ABCDEF0123456789ABCDEFG"}));
}

TEST(EmbeddedFonts, AtMost64WithOneWarning) {
  std::vector<Embed> embeds;
  for (int i = 0; i < 70; ++i) embeds.push_back({"w:embedRegular", "r:id=\"f\""});
  auto b = package({{"Many", embeds}}, {{"word/fonts/a.odttf", font_bytes(8)}}, {{"f", "font", "fonts/a.odttf"}});
  std::vector<std::string> warnings;
  auto previous = set_warning_sink([&](std::string_view target, std::string_view message) {
    if (target == kLogFonts) warnings.emplace_back(message);
  });
  const auto fonts = read_embedded_fonts(b.read());
  set_warning_sink(std::move(previous));
  EXPECT_EQ(fonts.size(), 64u);
  EXPECT_EQ(warnings, (std::vector<std::string>{"docx: more than 64 embedded fonts; the rest are not loaded"}));
}

TEST(EmbeddedFonts, NothingWithoutAReadableKeptTable) {
  EXPECT_TRUE(read_embedded_fonts(doc::document_new()).empty());
  doc::Document d = doc::document_new();
  passthrough_put(d, "word/fontTable.xml", "<w:fonts");
  passthrough_put(d, kKeyEmbeddedParts, "P\tword/fontTable.xml\tx\n");
  EXPECT_TRUE(read_embedded_fonts(d).empty());
}

TEST(EmbeddedFonts, BrokenFontTableIsStillKept) {
  testing::DocxBuilder b;
  b.body("<w:p/>");
  b.parts["word/fontTable.xml"] = "<w:fonts><w:font>";
  b.doc_rels.push_back({"rIdF", "fontTable", "fontTable.xml"});
  const doc::Document d = b.read();
  EXPECT_TRUE(d.passthrough.contains("word/fontTable.xml"));
  EXPECT_TRUE(read_embedded_fonts(d).empty());
}

}  // namespace
}  // namespace inkwright::docx
