// The Office Math reader: structures, runs and their formatting, defaults of
// missing properties, and the nesting limit.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_math.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse(std::string_view inner) {
  std::string text =
      "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">";
  text += inner;
  text += "</m:oMath>";
  return testing::parse_fixture(text);
}

doc::MathNodes nodes(std::string_view inner) { return read_equation(parse(inner), doc::MathJc::CenterGroup).nodes; }

// A copy, so callers may pass the temporary list straight in.
template <typename T>
T only(const doc::MathNodes& list) {
  if (list.size() != 1 || !std::holds_alternative<T>(list[0].v)) {
    ADD_FAILURE() << "expected one node of the wanted kind, got " << list.size();
    return T{};
  }
  return std::get<T>(list[0].v);
}

std::string text_of(const doc::MathNodes& list) {
  std::string out;
  for (const auto& n : list) {
    if (const auto* r = std::get_if<doc::MRun>(&n.v)) out += r->text;
  }
  return out;
}

TEST(Omml, RunsAndTheirProperties) {
  EXPECT_TRUE(nodes("<m:r><m:t></m:t></m:r>").empty());
  const auto& bi = only<doc::MRun>(nodes("<m:r><m:rPr><m:sty m:val=\"bi\"/><m:scr m:val=\"fraktur\"/></m:rPr><m:t>x</m:t></m:r>"));
  EXPECT_EQ(bi.sty, doc::MathSty::BoldItalic);
  EXPECT_EQ(bi.scr, doc::MathScr::Fraktur);
  EXPECT_FALSE(only<doc::MRun>(nodes("<m:r><m:rPr><m:sty m:val=\"B\"/></m:rPr><m:t>x</m:t></m:r>")).sty);

  // Word runs inside math are normal text; bold counts only for normal text.
  const auto& word = only<doc::MRun>(nodes("<w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>if</w:t></w:r>"));
  EXPECT_TRUE(word.nor);
  EXPECT_EQ(word.sty, doc::MathSty::Bold);
  EXPECT_EQ(word.size, 12.0f);
  const auto& nor = only<doc::MRun>(
      nodes("<m:r><m:rPr><m:nor/></m:rPr><w:rPr><w:b/><w:rFonts w:ascii=\"Arial\"/></w:rPr><m:t>a</m:t></m:r>"));
  EXPECT_EQ(nor.sty, doc::MathSty::Bold);
  EXPECT_EQ(nor.font, "Arial");
  const auto& math = only<doc::MRun>(
      nodes("<m:r><m:rPr><m:sty m:val=\"i\"/></m:rPr><w:rPr><w:b/><w:rFonts w:ascii=\"Arial\"/>"
            "<w:color w:val=\"FF0000\"/><w:sz w:val=\"4000\"/></w:rPr><m:t>a</m:t></m:r>"));
  EXPECT_EQ(math.sty, doc::MathSty::Italic);
  EXPECT_FALSE(math.font);
  EXPECT_FALSE(math.size);
  EXPECT_EQ(math.color, (doc::Rgb{255, 0, 0}));

  const struct {
    std::string_view aln;
    std::uint8_t brk;
  } breaks[] = {{" 3 ", 3}, {"+7", 7}, {"999", 255}, {"", 0}, {"-", 0}, {"x", 0}};
  for (const auto& b : breaks) {
    const auto& r = only<doc::MRun>(
        nodes("<m:r><m:rPr><m:brk m:alnAt=\"" + std::string(b.aln) + "\"/></m:rPr><m:t>=</m:t></m:r>"));
    EXPECT_EQ(r.brk, b.brk) << b.aln;
  }
}

TEST(Omml, RunText) {
  EXPECT_EQ(text_of(nodes("<m:r><m:t>a</m:t><w:tab/><w:noBreakHyphen/><m:t>b</m:t></m:r>")), "a\t\u2011b");
  EXPECT_EQ(text_of(nodes("<m:r><w:sym w:font=\"Symbol\" w:char=\"F061\"/></m:r>")), "\u03B1");
  EXPECT_TRUE(nodes("<m:r><w:sym w:font=\"Symbol\" w:char=\"0009\"/></m:r>").empty());
  EXPECT_EQ(text_of(nodes("<m:r><w:sym w:char=\"263A\"/></m:r>")), "\u263A");
  EXPECT_EQ(text_of(nodes("<m:r><w:rPr><w:rFonts w:ascii=\"Symbol\"/></w:rPr><m:t>a</m:t></m:r>")), "\u03B1");
}

TEST(Omml, StructureDefaults) {
  const auto& d = only<doc::MDelim>(nodes("<m:d><m:e><m:r><m:t>x</m:t></m:r></m:e></m:d>"));
  EXPECT_EQ(d.beg, U'(');
  EXPECT_EQ(d.end, U')');
  EXPECT_EQ(d.sep, U'|');
  EXPECT_TRUE(d.grow);
  ASSERT_EQ(d.elems.size(), 1u);
  EXPECT_EQ(text_of(d.elems[0]), "x");
  const auto& open = only<doc::MDelim>(nodes(
      "<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"]\"/><m:grow m:val=\"0\"/><m:shp m:val=\"match\"/></m:dPr>"
      "<m:e/><m:e/></m:d>"));
  EXPECT_FALSE(open.beg);
  EXPECT_EQ(open.end, U']');
  EXPECT_EQ(open.sep, U'|');
  EXPECT_FALSE(open.grow);
  EXPECT_TRUE(open.shp_match);
  EXPECT_EQ(open.elems.size(), 2u);
  EXPECT_EQ(only<doc::MDelim>(nodes("<m:d/>")).elems, std::vector<doc::MathNodes>(1));

  EXPECT_EQ(only<doc::MNary>(nodes("<m:nary><m:e/></m:nary>")).chr, U'\u222B');
  EXPECT_EQ(only<doc::MNary>(nodes("<m:nary><m:naryPr><m:chr m:val=\"\"/></m:naryPr></m:nary>")).chr, U'\u222B');
  const auto& sum = only<doc::MNary>(nodes(
      "<m:nary><m:naryPr><m:chr m:val=\"\u2211\"/><m:limLoc m:val=\"undOvr\"/><m:subHide/></m:naryPr>"
      "<m:sub><m:r><m:t>i</m:t></m:r></m:sub><m:sup/><m:e/></m:nary>"));
  EXPECT_EQ(sum.chr, U'\u2211');
  EXPECT_EQ(sum.lim_loc, doc::LimLoc::UndOvr);
  EXPECT_TRUE(sum.sub_hide);
  EXPECT_FALSE(sum.sup_hide);
  EXPECT_EQ(text_of(sum.sub), "i");
  EXPECT_EQ(only<doc::MAcc>(nodes("<m:acc><m:e/></m:acc>")).chr, U'\u0302');
  EXPECT_EQ(only<doc::MGroupChr>(nodes("<m:groupChr><m:e/></m:groupChr>")).chr, U'\u23DF');
  EXPECT_TRUE(only<doc::MBar>(nodes("<m:bar><m:barPr><m:pos m:val=\"top\"/></m:barPr><m:e/></m:bar>")).top);
  EXPECT_TRUE(only<doc::MPhant>(nodes("<m:phant><m:e/></m:phant>")).show);
  EXPECT_FALSE(only<doc::MPhant>(nodes("<m:phant><m:phantPr><m:show m:val=\"off\"/></m:phantPr></m:phant>")).show);
  const auto& box = only<doc::MBorderBox>(
      nodes("<m:borderBox><m:borderBoxPr><m:hideTop/><m:strikeTLBR m:val=\"1\"/></m:borderBoxPr></m:borderBox>"));
  EXPECT_EQ(box.hide, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(box.strike, (std::array<bool, 4>{false, false, false, true}));

  const auto& frac = only<doc::MFrac>(nodes(
      "<m:f><m:fPr><m:type m:val=\"lin\"/></m:fPr><m:num><m:r><m:t>1</m:t></m:r></m:num><m:den><m:r><m:t>2</m:t></m:r></m:den></m:f>"));
  EXPECT_EQ(frac.kind, doc::FracKind::Linear);
  EXPECT_EQ(text_of(frac.num) + text_of(frac.den), "12");
  const auto& pre = only<doc::MScript>(nodes("<m:sPre><m:sub/><m:sup/><m:e><m:r><m:t>C</m:t></m:r></m:e></m:sPre>"));
  EXPECT_EQ(pre.kind, doc::ScriptKind::Pre);
  EXPECT_EQ(text_of(pre.base), "C");
}

TEST(Omml, MatrixColumnsAndRows) {
  const auto& m = only<doc::MMatrix>(nodes(
      "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"100\"/><m:mcJc m:val=\"left\"/></m:mcPr></m:mc>"
      "<m:mc><m:mcPr><m:mcJc m:val=\"right\"/></m:mcPr></m:mc></m:mcs></m:mPr>"
      "<m:mr><m:e><m:r><m:t>a</m:t></m:r></m:e><m:e/></m:mr><m:mr><m:e/></m:mr></m:m>"));
  EXPECT_EQ(m.col_jc, std::vector<doc::ColJc>(64, doc::ColJc::Left));
  ASSERT_EQ(m.rows.size(), 2u);
  EXPECT_EQ(m.rows[0].size(), 2u);
  EXPECT_EQ(text_of(m.rows[0][0]), "a");
  const auto& counts = only<doc::MMatrix>(nodes(
      "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"0\"/></m:mcPr></m:mc>"
      "<m:mc><m:mcPr><m:count m:val=\"+2\"/><m:mcJc m:val=\"right\"/></m:mcPr></m:mc></m:mcs></m:mPr></m:m>"));
  EXPECT_EQ(counts.col_jc, (std::vector<doc::ColJc>{doc::ColJc::Center, doc::ColJc::Right, doc::ColJc::Right}));
}

TEST(Omml, WrappersAndAlternateContent) {
  EXPECT_EQ(text_of(nodes("<w:ins><m:r><m:t>a</m:t></m:r></w:ins><w:del><m:r><m:t>b</m:t></m:r></w:del>"
                          "<w:sdt><w:sdtContent><m:r><m:t>c</m:t></m:r></w:sdtContent></w:sdt>")),
            "ac");
  EXPECT_EQ(text_of(nodes("<mc:AlternateContent><mc:Choice Requires=\"x\"><m:r><m:t>new</m:t></m:r></mc:Choice>"
                          "<mc:Fallback><m:r><m:t>old</m:t></m:r></mc:Fallback></mc:AlternateContent>")),
            "new");
  EXPECT_EQ(text_of(nodes("<mc:AlternateContent><mc:Fallback><m:r><m:t>old</m:t></m:r></mc:Fallback>"
                          "</mc:AlternateContent>")),
            "old");
  EXPECT_TRUE(nodes("<m:unknownElement><m:r><m:t>x</m:t></m:r></m:unknownElement>").empty());
}

TEST(Omml, NestingLimit) {
  std::string xml;
  for (int i = 0; i < 40; ++i) xml += "<m:f><m:num><m:r><m:t>n</m:t></m:r>";
  for (int i = 0; i < 40; ++i) xml += "</m:num><m:den/></m:f>";
  const doc::MathNodes top = nodes(xml);
  int levels = 0;
  const doc::MathNodes* list = &top;
  const doc::MFrac* last = nullptr;
  while (list != nullptr) {
    const doc::MFrac* f = nullptr;
    for (const auto& n : *list) {
      if (const auto* x = std::get_if<doc::MFrac>(&n.v)) f = x;
    }
    if (f == nullptr) break;
    ++levels;
    last = f;
    list = &f->num;
  }
  EXPECT_EQ(levels, 33);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->num.empty());
  EXPECT_TRUE(last->den.empty());
}

TEST(Omml, EquationRecord) {
  const XmlElement omath = parse("<m:r><m:t>a</m:t></m:r><m:r><m:t>b</m:t></m:r>"
                                 "<m:r><m:rPr><m:brk/></m:rPr><m:t>c</m:t></m:r>");
  const doc::Math m = read_equation(omath, doc::MathJc::Left);
  EXPECT_EQ(m.jc, doc::MathJc::Left);
  EXPECT_FALSE(m.linear);
  ASSERT_EQ(m.nodes.size(), 2u);  // equal neighbours joined; a break stays apart
  EXPECT_EQ(std::get<doc::MRun>(m.nodes[0].v).text, "ab");
  EXPECT_EQ(std::get<doc::MRun>(m.nodes[1].v).text, "c");
  EXPECT_NE(m.omml.find("<m:oMath"), std::string::npos);
  EXPECT_NE(m.omml.find("<m:t>a</m:t>"), std::string::npos);  // the markup as written, runs unjoined
}

}  // namespace
}  // namespace inkwright::docx
