// Canonical text forms: the rendering rules on small values, whole records
// with every field, and the glossary fingerprint shared by reader and writer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <doc/block.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/para_props.h>

#include "docx/glossary.h"
#include "docx/passthrough.h"
#include "write/text_form/text_form.h"

namespace inkwright::docx {
namespace {

TEST(TextForm, Floats) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0.0"},       {-0.0f, "-0.0"},         {100.0f, "100.0"}, {0.1f, "0.1"},     {0.0001f, "0.0001"},
      {0.00001f, "1e-5"},  {1e16f, "1e16"},         {36.0f, "36.0"},   {1234.5f, "1234.5"}, {-18.0f, "-18.0"},
      {1.5e-5f, "1.5e-5"}, {-2.5e20f, "-2.5e20"},   {12345678.0f, "12345678.0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"}, {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(canonical_f32(c.value), c.text) << c.text;
  EXPECT_EQ(canonical_f64(1000000000000000.0), "1000000000000000.0");
  EXPECT_EQ(canonical_f64(0.1), "0.1");
  EXPECT_EQ(canonical_f64(0.25), "0.25");
}

TEST(TextForm, TextsAndChars) {
  EXPECT_EQ(canonical_string("a\"b\nc"), "\"a\\\"b\\nc\"");
  EXPECT_EQ(canonical_string("\xC2\xA0|\xE2\x80\x8B|\xC3\xA9|'\\\t\r"), "\"\\u{a0}|\\u{200b}|\xC3\xA9|'\\\\\\t\\r\"");
  EXPECT_EQ(canonical_string(std::string_view("\0x", 2)), "\"\\0x\"");
  EXPECT_EQ(canonical_string("e\xCC\x81"), "\"e\\u{301}\"");
  EXPECT_EQ(canonical_char(U'\''), "'\\''");
  EXPECT_EQ(canonical_char(U'"'), "'\"'");
  EXPECT_EQ(canonical_char(U'\u222B'), "'\u222B'");
}

TEST(TextForm, Records) {
  doc::ParaProps empty;
  const std::string para = canonical_text(empty);
  EXPECT_TRUE(para.starts_with("ParaProps { style: None, align: None, ")) << para;
  EXPECT_TRUE(para.ends_with(", snap_to_grid: None }")) << para;
  std::size_t fields = 0;
  for (std::size_t at = 0; (at = para.find(": ", at)) != std::string::npos; ++at) ++fields;
  EXPECT_EQ(fields, 41u) << para;

  doc::CharProps red;
  red.color = doc::Color::from_rgb({255, 0, 0});
  red.shading = doc::Rgb{255, 0, 0};
  const std::string run = canonical_text(red);
  EXPECT_NE(run.find("color: Some(Rgb(Rgb(255, 0, 0)))"), std::string::npos) << run;
  EXPECT_NE(run.find("shading: Some(Rgb(255, 0, 0))"), std::string::npos) << run;
  EXPECT_NE(run.find("sym_font: None"), std::string::npos) << run;

  doc::ParaProps tabs;
  tabs.tabs = std::vector<doc::TabStop>{{36.0f, doc::TabAlign::Center, doc::TabLeader::Dot}};
  tabs.line_spacing = doc::LineSpacing::multiple(1.15f);
  const std::string t = canonical_text(tabs);
  EXPECT_NE(t.find("tabs: Some([TabStop { pos: 36.0, align: Center, leader: Dot }])"), std::string::npos) << t;
  EXPECT_NE(t.find("line_spacing: Some(Multiple(1.15))"), std::string::npos) << t;

  doc::MDelim delim;
  delim.elems = {{}};
  EXPECT_EQ(canonical_text(doc::MNode(delim)),
            "Delim { beg: Some('('), end: Some(')'), sep: Some('|'), grow: true, shp_match: false, elems: [[]] }");
  doc::MRun r;
  r.text = "x";
  EXPECT_EQ(canonical_text(doc::MNode(r)),
            "Run(MRun { text: \"x\", sty: None, scr: Roman, nor: false, lit: false, size: None, color: None, "
            "font: None, brk: None })");

  doc::ContentControl cc;
  cc.kind = doc::ControlText{true};
  const std::string c = canonical_text(cc);
  EXPECT_NE(c.find("lock: Unlocked"), std::string::npos) << c;
  EXPECT_NE(c.find("kind: Text { multi_line: true }"), std::string::npos) << c;
  EXPECT_NE(c.find("extra: []"), std::string::npos) << c;
}

doc::BuildingBlock block_with_text(std::string text) {
  doc::BuildingBlock b;
  b.name = "Entry";
  b.types = {"bbPlcHdr"};
  doc::Paragraph p;
  p.text = std::move(text);
  p.runs.push_back(doc::Run{p.text.size(), {}});
  b.blocks.push_back(std::make_shared<doc::Block>(std::move(p)));
  return b;
}

TEST(GlossaryFingerprint, EmptyListHashesTheBrackets) {
  FnvTextSink sink;
  sink.write("[]");
  EXPECT_EQ(glossary_text_fingerprint({}), sink.hex());
  EXPECT_EQ(glossary_text_fingerprint({}).size(), 16u);
  // The reader stores the same fingerprint.
  EXPECT_EQ(glossary_fingerprint({}), glossary_text_fingerprint({}));
}

TEST(GlossaryFingerprint, StreamingEqualsTheString) {
  const std::vector<doc::BuildingBlock> list = {block_with_text("one"), block_with_text(std::string(10000, 'x'))};
  std::string text;
  StringTextSink s(text);
  canonical_text(s, std::span<const doc::BuildingBlock>(list));
  FnvTextSink h;
  h.write(text);
  EXPECT_EQ(glossary_text_fingerprint(list), h.hex());
  EXPECT_TRUE(text.starts_with("[BuildingBlock { name: \"Entry\", ")) << text.substr(0, 200);
}

TEST(GlossaryChanged, AgainstTheStoredFingerprint) {
  doc::Document d;
  EXPECT_FALSE(glossary_changed(d));
  d.glossary.push_back(block_with_text("a"));
  EXPECT_TRUE(glossary_changed(d));

  const std::string fp = glossary_fingerprint(d.glossary);
  d.passthrough[std::string(kKeyGlossaryRead)] = doc::SharedBytes(std::vector<std::uint8_t>(fp.begin(), fp.end()));
  EXPECT_FALSE(glossary_changed(d));

  doc::Document edited = d;
  edited.glossary[0].types.push_back("normal");
  EXPECT_TRUE(glossary_changed(edited));
  doc::Document retexted = d;
  retexted.glossary[0] = block_with_text("b");
  EXPECT_TRUE(glossary_changed(retexted));
  doc::Document reordered = d;
  reordered.glossary.push_back(block_with_text("z"));
  std::swap(reordered.glossary[0], reordered.glossary[1]);
  EXPECT_TRUE(glossary_changed(reordered));
}

}  // namespace
}  // namespace inkwright::docx
