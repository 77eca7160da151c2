// The Office Math writer: element order and defaults per node kind, run
// formatting, automatic equation numbers, reuse of stored markup, math
// settings, and the round trip through the reader for hand-made trees and
// every equation of the corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <doc/block.h>
#include <doc/inline_object.h>
#include <doc/table.h>

#include "docx/read_math.h"
#include "docx/reader.h"
#include "docx/xml.h"
#include "write/math/math_writer.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

doc::MRun run(std::string text) {
  doc::MRun r;
  r.text = std::move(text);
  return r;
}

std::string nodes_xml(const doc::MathNodes& nodes) {
  std::string out;
  write_math_nodes(out, nodes, 0);
  return out;
}

// Writes the nodes as a fresh equation and reads them back.
doc::MathNodes round_trip(const doc::MathNodes& nodes) {
  doc::Math m;
  m.nodes = nodes;
  std::string out;
  write_omml(out, "", false, m, std::nullopt);
  auto root = xml_parse(wrap_omml_fragment(out));
  if (!root) {
    ADD_FAILURE() << "written markup does not parse: " << out;
    return {};
  }
  const XmlElement* omath = xml_child(*root, "m:oMath");
  if (omath == nullptr) {
    ADD_FAILURE() << "no m:oMath in " << out;
    return {};
  }
  return read_equation(*omath, doc::MathJc::CenterGroup).nodes;
}

TEST(WriteMathNodes, EveryKindReadsBackEqual) {
  doc::MRun styled = run("x");
  styled.sty = doc::MathSty::Bold;
  styled.scr = doc::MathScr::DoubleStruck;
  styled.lit = true;
  styled.size = 14;
  styled.color = doc::Rgb{255, 0, 0};
  styled.brk = 3;
  doc::MRun normal = run("text");
  normal.nor = true;
  normal.sty = doc::MathSty::Plain;
  normal.font = "Arial";
  doc::MNary nary;
  nary.chr = U'\u2211';
  nary.lim_loc = doc::LimLoc::UndOvr;
  nary.grow = true;
  nary.sub = {run("i")};
  nary.sup = {run("n")};
  nary.e = {run("a")};
  doc::MDelim delim;
  delim.beg = U'[';
  delim.end = std::nullopt;
  delim.sep = U',';
  delim.grow = false;
  delim.shp_match = true;
  delim.elems = {{run("a")}, {run("b")}};
  doc::MBorderBox box;
  box.hide = {true, false, true, false};
  box.strike = {false, true, false, true};
  box.e = {run("b")};
  doc::MMatrix matrix;
  matrix.rows = {{{run("1")}, {run("2")}}, {{run("3")}, {run("4")}}};
  matrix.col_jc = {doc::ColJc::Left, doc::ColJc::Right};
  doc::MPhant phant;
  phant.show = false;
  phant.zero_wid = true;
  phant.zero_desc = true;
  phant.e = {run("p")};

  const std::vector<doc::MNode> cases = {
      styled,
      normal,
      doc::MFrac{doc::FracKind::Skewed, {run("1")}, {run("2")}},
      doc::MFrac{doc::FracKind::NoBar, {run("1")}, {run("2")}},
      doc::MScript{doc::ScriptKind::Sup, {run("x")}, {}, {run("2")}},
      doc::MScript{doc::ScriptKind::Sub, {run("x")}, {run("i")}, {}},
      doc::MScript{doc::ScriptKind::SubSup, {run("x")}, {run("i")}, {run("2")}},
      doc::MScript{doc::ScriptKind::Pre, {run("x")}, {run("i")}, {run("2")}},
      doc::MRad{{run("3")}, false, {run("x")}},
      doc::MRad{{}, true, {run("x")}},
      nary,
      delim,
      doc::MFunc{{run("sin")}, {run("x")}},
      doc::MLim{true, {run("x")}, {run("0")}},
      doc::MLim{false, {run("lim")}, {run("n")}},
      doc::MAcc{U'\u0303', {run("a")}},
      doc::MBar{true, {run("a")}},
      doc::MBar{false, {run("a")}},
      box,
      doc::MBoxed{{run("b")}},
      doc::MGroupChr{U'\u23DE', true, {run("g")}},
      doc::MGroupChr{U'\u23DF', false, {run("g")}},
      doc::MEqArr{{{run("a=b")}, {run("c=d")}}},
      matrix,
      phant,
  };
  for (const doc::MNode& node : cases) {
    SCOPED_TRACE(nodes_xml({node}));
    EXPECT_EQ(round_trip({node}), doc::MathNodes{node});
  }
}

struct XmlCase {
  const char* what;
  doc::MNode node;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

doc::MRun sized(float size) {
  doc::MRun r = run("x");
  r.size = size;
  return r;
}

TEST(WriteMathNodes, PropertiesAndDefaults) {
  doc::MNary integral;
  integral.chr = U'\u222B';
  doc::MNary sum;
  sum.chr = U'\u2211';
  doc::MDelim plain;
  plain.elems = {{run("a")}};
  doc::MRun brk0 = run("x");
  brk0.brk = 0;
  doc::MRun brk2 = run("x");
  brk2.brk = 2;
  doc::MRun normal = run("t");
  normal.nor = true;
  normal.font = "Arial";
  doc::MRun math_font = run("t");
  math_font.font = "Arial";
  const std::string ctrl =
      "<m:ctrlPr><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/><w:i/></w:rPr></m:ctrlPr>";
  const std::vector<XmlCase> cases = {
      {"integral sign is the default", integral, {"<m:naryPr>" + ctrl}, {"m:chr"}},
      {"other n-ary signs are written", sum, {"<m:chr m:val=\"\u2211\"/>"}, {}},
      {"default brackets write only control properties", plain, {"<m:dPr>" + ctrl + "</m:dPr>"}, {}},
      {"size rounds half points", sized(10.25f), {"<w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"}, {}},
      {"small size clamps", sized(0.4f), {"<w:sz w:val=\"2\"/>"}, {}},
      {"large size clamps", sized(2000), {"<w:sz w:val=\"3276\"/>"}, {}},
      {"break without alignment", brk0, {"<m:rPr><m:brk/></m:rPr>"}, {}},
      {"break aligned", brk2, {"<m:brk m:alnAt=\"2\"/>"}, {}},
      {"normal text keeps its font", normal, {"<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>"}, {}},
      {"math text uses the math font", math_font, {"<w:rFonts w:ascii=\"Cambria Math\""}, {"Arial", "m:rPr"}},
      {"plain run text preserves space", run(" a "), {"<m:t xml:space=\"preserve\"> a </m:t>"}, {}},
      {"matrix pads columns",
       doc::MMatrix{{{{run("1")}, {run("2")}}, {{run("3")}, {run("4")}, {run("5")}}, {{run("6")}}}, {doc::ColJc::Left}},
       {"<m:mcJc m:val=\"left\"/></m:mcPr></m:mc><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/>",
        "<m:mr><m:e><m:r>", "<m:e/><m:e/></m:mr>"},
       {}},
      {"empty matrix has one column", doc::MMatrix{}, {"<m:mcs><m:mc>"}, {"<m:mr>"}},
      {"number mark sets the row distance", doc::MEqArr{{{run("a=b#")}}}, {"<m:maxDist m:val=\"1\"/>"}, {}},
      {"empty child lists are empty elements", doc::MFrac{doc::FracKind::Bar, {}, {}}, {"<m:num/><m:den/>"},
       {"m:type"}},
      {"phantom always writes show", doc::MPhant{}, {"<m:show m:val=\"1\"/>"}, {"m:zeroWid"}},
      {"accent always writes its character", doc::MAcc{U'\u0302', {}}, {"<m:chr m:val=\"\u0302\"/>"}, {}},
  };
  for (const XmlCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xml = nodes_xml({c.node});
    for (const std::string& p : c.present) EXPECT_NE(xml.find(p), std::string::npos) << xml;
    for (const std::string& a : c.absent) EXPECT_EQ(xml.find(a), std::string::npos) << xml;
  }
}

TEST(WriteMathNodes, DeepNestingStopsWithoutLosingEnclosingElements) {
  doc::MNode node = run("x");
  for (int i = 0; i < 200; ++i) node = doc::MBoxed{{node}};
  const std::string xml = nodes_xml({node});
  EXPECT_EQ(xml.find("<m:t"), std::string::npos);
  EXPECT_TRUE(xml_parse(wrap_omml_fragment(xml)).has_value());
}

doc::Math eq_array(std::vector<std::string> rows) {
  doc::MEqArr arr;
  for (auto& r : rows) arr.rows.push_back({run(std::move(r))});
  doc::Math m;
  m.nodes = {arr};
  return m;
}

std::string cell_text(const doc::MathNodes& row) {
  std::string out;
  for (const doc::MNode& n : row) {
    if (const auto* r = std::get_if<doc::MRun>(&n.v)) out += r->text;
    if (const auto* d = std::get_if<doc::MDelim>(&n.v)) {
      out += "(";
      for (const auto& e : d->elems) out += cell_text(e);
      out += ")";
    }
  }
  return out;
}

TEST(NumberEquation, MarkedRowsGetTheFollowingNumbers) {
  std::uint32_t counter = 0;
  auto numbered = number_equation(eq_array({"a=b#", "c=d#"}), true, counter);
  ASSERT_TRUE(numbered.has_value());
  EXPECT_EQ(counter, 2u);
  const auto& rows = std::get<doc::MEqArr>(numbered->nodes[0].v).rows;
  EXPECT_EQ(cell_text(rows[0]), "a=b#(1)");
  EXPECT_EQ(cell_text(rows[1]), "c=d#(2)");
  const auto& number = std::get<doc::MDelim>(rows[0][1].v);
  EXPECT_EQ(number.sep, std::nullopt);
  std::string xml;
  write_omml(xml, "", true, *numbered, std::nullopt);
  EXPECT_NE(xml.find("<m:sepChr m:val=\"\"/>"), std::string::npos);
}

TEST(NumberEquation, OwnNumbersAdvanceTheCounterAndStayAsTheyAre) {
  std::uint32_t counter = 5;
  auto numbered = number_equation(eq_array({"a#(4.1)", "b#", "c"}), true, counter);
  ASSERT_TRUE(numbered.has_value());
  EXPECT_EQ(counter, 7u);
  const auto& rows = std::get<doc::MEqArr>(numbered->nodes[0].v).rows;
  EXPECT_EQ(cell_text(rows[0]), "a#(4.1)");
  EXPECT_EQ(cell_text(rows[1]), "b#(7)");
  EXPECT_EQ(cell_text(rows[2]), "c");
}

TEST(NumberEquation, NothingForInlineOrUnmarkedOrOtherShapes) {
  std::uint32_t counter = 0;
  EXPECT_FALSE(number_equation(eq_array({"a#"}), false, counter));
  EXPECT_FALSE(number_equation(eq_array({"a"}), true, counter));
  doc::Math two = eq_array({"a#"});
  two.nodes.push_back(run("x"));
  EXPECT_FALSE(number_equation(two, true, counter));
  EXPECT_EQ(counter, 0u);
  counter = UINT32_MAX;
  auto saturated = number_equation(eq_array({"a#"}), true, counter);
  EXPECT_EQ(counter, UINT32_MAX);
  EXPECT_TRUE(saturated.has_value());
}

constexpr const char* kStoredPlain =
    "<m:oMath><m:r><m:t>x</m:t></m:r><m:r><m:t>y</m:t></m:r></m:oMath>";
constexpr const char* kStoredRed =
    "<m:oMath><m:r><w:rPr><w:color w:val=\"FF0000\"/></w:rPr><m:t>x</m:t></m:r></m:oMath>";
constexpr const char* kStoredMixed =
    "<m:oMath><m:r><w:rPr><w:color w:val=\"FF0000\"/></w:rPr><m:t>x</m:t></m:r>"
    "<m:r><w:rPr><w:color w:val=\"00FF00\"/></w:rPr><m:t>y</m:t></m:r></m:oMath>";

TEST(WriteOmml, StoredMarkupIsReusedOnlyWhenItsColourFits) {
  const doc::Rgb red{255, 0, 0};
  struct Case {
    const char* stored;
    std::optional<doc::Rgb> colour;
    bool reused;
  };
  const Case cases[] = {
      {kStoredPlain, std::nullopt, true},  {kStoredPlain, red, false}, {kStoredRed, red, true},
      {kStoredMixed, red, false},          {kStoredRed, std::nullopt, false},
      {"<m:oMath><m:r>", std::nullopt, true},  // still parses leniently
      {"<m:oMathx", std::nullopt, false},      {"<w:r/>", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    doc::Math m;
    m.omml = c.stored;
    m.nodes = {run("z")};
    std::string out;
    write_omml(out, "z", false, m, c.colour);
    EXPECT_EQ(out.find(c.stored) != std::string::npos, c.reused) << out;
    if (!c.reused && c.colour) {
      EXPECT_NE(out.find("<w:color w:val=\"FF0000\"/>"), std::string::npos) << out;
    }
  }
}

TEST(WriteOmml, DisplayWrapperFollowsJustification) {
  doc::Math m;
  m.nodes = {run("x")};
  std::string out;
  write_omml(out, "", true, m, std::nullopt);
  EXPECT_TRUE(out.starts_with("<m:oMathPara><m:oMath>")) << out;
  m.jc = doc::MathJc::Right;
  out.clear();
  write_omml(out, "", true, m, std::nullopt);
  EXPECT_TRUE(out.starts_with("<m:oMathPara><m:oMathParaPr><m:jc m:val=\"right\"/></m:oMathParaPr><m:oMath>"));
  out.clear();
  write_omml(out, "", false, m, std::nullopt);
  EXPECT_TRUE(out.starts_with("<m:oMath>"));
}

TEST(WriteOmml, EmptyTreeKeepsTheLinearText) {
  doc::Math m;
  std::string out;
  write_omml(out, "a+b", false, m, std::nullopt);
  EXPECT_NE(out.find(">a+b</m:t>"), std::string::npos) << out;
  out.clear();
  write_omml(out, "", true, m, std::nullopt);
  EXPECT_EQ(out, "<m:oMathPara><m:oMath></m:oMath></m:oMathPara>");
}

TEST(WriteMathProps, SettingsElement) {
  struct Case {
    doc::MathProps props;
    std::string xml;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 1, false},
       "<m:mathPr><m:brkBin m:val=\"before\"/><m:brkBinSub m:val=\"--\"/><m:wrapIndent m:val=\"20\"/></m:mathPr>"},
      {{doc::BrkBin::Repeat, doc::BrkBinSub::PlusMinus, 2000, false},
       "<m:mathPr><m:brkBin m:val=\"repeat\"/><m:brkBinSub m:val=\"+-\"/><m:wrapIndent m:val=\"31680\"/></m:mathPr>"},
      {{doc::BrkBin::After, doc::BrkBinSub::MinusPlus, nan, false},
       "<m:mathPr><m:brkBin m:val=\"after\"/><m:brkBinSub m:val=\"-+\"/><m:wrapIndent m:val=\"1440\"/></m:mathPr>"},
      {{doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 5, true},
       "<m:mathPr><m:brkBin m:val=\"before\"/><m:brkBinSub m:val=\"--\"/><m:wrapRight/></m:mathPr>"},
  };
  for (const Case& c : cases) {
    std::string out;
    write_math_props(out, c.props);
    EXPECT_EQ(out, c.xml);
  }
  // The reader takes back what was written.
  std::string out;
  write_math_props(out, {doc::BrkBin::After, doc::BrkBinSub::PlusMinus, 36, false});
  auto root = xml_parse(wrap_omml_fragment(out));
  ASSERT_TRUE(root.has_value());
  const XmlElement* pr = xml_child(*root, "m:mathPr");
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(read_math_props(*pr), (doc::MathProps{doc::BrkBin::After, doc::BrkBinSub::PlusMinus, 36, false}));
}

void collect_equations(const doc::BlockList& blocks, std::vector<doc::Math>& out) {
  for (const auto& b : blocks) {
    if (const doc::Paragraph* p = b->paragraph()) {
      for (const doc::InlineObject& o : p->objects)
        if (const auto* e = o.get<doc::InlineObject::Equation>()) out.push_back(e->math);
    } else if (const doc::Table* t = b->table()) {
      for (const doc::Row& r : t->rows)
        for (const doc::Cell& c : r.cells) collect_equations(c.blocks, out);
    }
  }
}

TEST(WriteOmml, CorpusEquationsReadBackEqual) {
  namespace fs = std::filesystem;
  std::size_t seen = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(INKWRIGHT_CORPUS_DIR) / "docx", ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes(std::istreambuf_iterator<char>(in), {});
    auto d = docx_decode(bytes);
    if (!d) continue;
    std::vector<doc::Math> equations;
    collect_equations(d->body, equations);
    for (const auto& [id, part] : d->parts) collect_equations(part.blocks, equations);
    for (const doc::Math& m : equations) {
      SCOPED_TRACE(entry.path().filename().string());
      ++seen;
      EXPECT_EQ(round_trip(m.nodes), m.nodes);
    }
  }
  if (seen == 0) GTEST_SKIP() << "no equations in the corpus";
}

}  // namespace
}  // namespace inkwright::docx
