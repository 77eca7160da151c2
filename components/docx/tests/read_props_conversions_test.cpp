// Small conversions and lookup sets of the readers: tab leaders, numeric
// labels, Bézier steps, default style kinds, math argument lists, hyperlink
// styles, complete moves, text-box chain numbers and list ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/read_controls.h"
#include "docx/read_conversions.h"
#include "docx/read_math.h"
#include "docx/read_sets.h"
#include "parse_fixture_test.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

TEST(SmallConversions, PtabLeader) {
  const std::pair<std::string_view, doc::TabLeader> cases[] = {
      {"dot", doc::TabLeader::Dot},         {"hyphen", doc::TabLeader::Hyphen},
      {"underscore", doc::TabLeader::Underscore}, {"heavy", doc::TabLeader::Underscore},
      {"middleDot", doc::TabLeader::MiddleDot},   {"none", doc::TabLeader::None},
      {"Dot", doc::TabLeader::None},        {"", doc::TabLeader::None},
  };
  for (const auto& [text, leader] : cases) EXPECT_EQ(ptab_leader_from_str(text), leader) << text;
}

TEST(SmallConversions, NumberList) {
  const std::vector<std::string> good = {"", "2.5", "1e3", "-4", "+.5", "7."};
  const auto read = parse_number_list(good);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (std::vector<std::optional<double>>{std::nullopt, 2.5, 1000.0, -4.0, 0.5, 7.0}));
  for (std::string bad : {" 4", "4 ", "inf", "nan", "1e999", "+-1", "++1", "0x10", "1,5", "abc", "-"}) {
    SCOPED_TRACE(bad);
    const std::vector<std::string> list = {"1", bad};
    EXPECT_FALSE(parse_number_list(list));
  }
  EXPECT_EQ(parse_number_list(std::vector<std::string>{}), std::vector<std::optional<double>>{});
}

TEST(SmallConversions, DeCasteljau) {
  const std::vector<std::pair<double, double>> curve = {{0, 0}, {10, 0}, {10, 10}};
  const auto once = de_casteljau_step(curve, 0.5);
  EXPECT_EQ(once, (std::vector<std::pair<double, double>>{{5, 0}, {10, 5}}));
  EXPECT_EQ(de_casteljau_step(once, 0.5), (std::vector<std::pair<double, double>>{{7.5, 2.5}}));
  EXPECT_TRUE(de_casteljau_step(std::vector<std::pair<double, double>>{{1, 1}}, 0.5).empty());
}

TEST(SmallConversions, DefaultStyleKinds) {
  std::vector<doc::Style> styles(4);
  styles[0].kind = doc::StyleKind::Paragraph;
  styles[0].default_ = true;
  styles[1].kind = doc::StyleKind::Character;
  styles[2].kind = doc::StyleKind::Paragraph;
  styles[2].default_ = true;
  styles[3].kind = doc::StyleKind::Table;
  styles[3].default_ = true;
  EXPECT_EQ(default_style_kinds(styles),
            (std::vector<doc::StyleKind>{doc::StyleKind::Paragraph, doc::StyleKind::Paragraph, doc::StyleKind::Table}));
}

TEST(SmallConversions, OmmlArgumentLists) {
  auto root = xml_parse(
      "<m:d xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">"
      "<m:dPr/><m:e><m:r/><m:r/></m:e>text<m:e/><m:f/><m:e><m:r/></m:e></m:d>");
  ASSERT_TRUE(root);
  std::vector<std::pair<std::string, std::uint32_t>> walked;
  const OmmlWalker walk = [&](const XmlElement& e, std::uint32_t depth, doc::MathNodes& out) {
    walked.emplace_back(e.name, depth);
    doc::MRun run;
    run.text = e.name;
    out.push_back(std::move(run));
  };
  const auto args = omml_collect_args(root->children, "m:e", 3, walk);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0].size(), 2u);
  EXPECT_TRUE(args[1].empty());
  EXPECT_EQ(args[2].size(), 1u);
  EXPECT_EQ(walked, (std::vector<std::pair<std::string, std::uint32_t>>{{"m:r", 3}, {"m:r", 3}, {"m:r", 3}}));

  // Past the depth limit the lists are there but nothing is walked.
  walked.clear();
  const auto deep = omml_collect_args(root->children, "m:e", kMaxOmmlArgDepth + 1, walk);
  EXPECT_EQ(deep, (std::vector<doc::MathNodes>(3)));
  EXPECT_TRUE(walked.empty());
  EXPECT_EQ(omml_collect_args(root->children, "m:e", kMaxOmmlArgDepth, walk).size(), 3u);
  EXPECT_FALSE(walked.empty());
}

TEST(ReaderSets, HyperlinkStyleIds) {
  std::vector<doc::Style> styles(3);
  styles[0].id = "P1";
  styles[0].name = "Hyperlink";
  styles[0].kind = doc::StyleKind::Paragraph;
  styles[1].id = "C1";
  styles[1].name = "HYPERLINK";
  styles[1].kind = doc::StyleKind::Character;
  styles[2].id = "C2";
  styles[2].name = "Hyperlinks";
  styles[2].kind = doc::StyleKind::Character;
  EXPECT_EQ(hyperlink_style_ids(styles), (std::set<std::string, std::less<>>{"Hyperlink", "C1"}));
  EXPECT_EQ(hyperlink_style_ids({}), (std::set<std::string, std::less<>>{"Hyperlink"}));
}

TEST(ReaderSets, CompleteMoves) {
  auto rev = [](doc::RevisionKind kind, std::string name) { return doc::Revision{kind, "a", "d", std::move(name)}; };
  const std::vector<doc::Revision> revisions = {
      rev(doc::RevisionKind::Delete, "both"), rev(doc::RevisionKind::Insert, "both"),
      rev(doc::RevisionKind::Delete, "no-end"), rev(doc::RevisionKind::Insert, "no-end"),
      rev(doc::RevisionKind::Insert, "to-only"), rev(doc::RevisionKind::Delete, "unmarked"),
      rev(doc::RevisionKind::Format, "unmarked"),
  };
  const std::map<std::string, std::uint8_t, std::less<>> marks = {{"both", 15}, {"no-end", 13}, {"to-only", 15}};
  const auto sides = move_name_sides(revisions);
  EXPECT_EQ(sides.at("unmarked"), 3);
  EXPECT_EQ(complete_move_names(sides, marks), (std::set<std::string, std::less<>>{"both"}));
  EXPECT_TRUE(complete_move_names(sides, {}).empty());
}

TEST(ReaderSets, TextBoxChainNumbersAndListIds) {
  const std::vector<doc::TextBoxChain> chains = {{4, 5, 6}, {9, 4}};
  const auto index = text_box_chain_index(chains);
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(index, (std::map<std::uint32_t, P>{{4, P{2, 1}}, {5, P{1, 1}}, {6, P{1, 2}}, {9, P{2, 0}}}));

  for (std::string_view ok : {"0A1b2C3d", "FFFFFFFF", "00000000"}) EXPECT_TRUE(is_long_hex_number(ok)) << ok;
  for (std::string_view bad : {"0A1b2C3", "0A1b2C3d4", "0x1b2C3d", "0A1b2C3g", ""}) EXPECT_FALSE(is_long_hex_number(bad)) << bad;
}

TEST(ListItems, CleanItemText) {
  EXPECT_EQ(clean_item_text("a\tb\nc\x7F" "\xC2\x85" "d" "\xEF\xBF\xBC" "\xC2\xA0" "e"), "abcd" "\xC2\xA0" "e");
  EXPECT_EQ(clean_item_text(""), "");
  std::string long_text(1100, 'x');
  long_text.insert(0, "\x01\x02");
  EXPECT_EQ(clean_item_text(long_text), std::string(1024, 'x'));
  // Characters, not bytes, are counted.
  std::string wide;
  for (int i = 0; i < 1030; ++i) wide += "\xE6\x97\xA5";
  EXPECT_EQ(clean_item_text(wide).size(), 1024u * 3);

  auto root = xml_parse(
      "<w:comboBox xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:listItem w:displayText=\"One&#9;&#10;\" w:value=\"1&#xFFFC;\"/><w:listItem/></w:comboBox>");
  ASSERT_TRUE(root);
  const auto items = collect_sdt_list_items(root->children, "w:listItem", 10);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (doc::ListItem{"One", "1"}));
  EXPECT_EQ(items[1], (doc::ListItem{"", ""}));
}

XmlElement math(std::string_view xml) {
  return testing::parse_fixture(
      std::string("<m:x xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">") + std::string(xml) +
      "</m:x>");
}

TEST(MathSettings, ReadMathProps) {
  const doc::MathProps defaults = read_math_props(math(""));
  EXPECT_EQ(defaults, (doc::MathProps{doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 72.0f, false}));
  struct Case {
    std::string_view xml;
    doc::MathProps expected;
  };
  const Case cases[] = {
      {"<m:brkBin m:val=\"repeat\"/><m:brkBinSub m:val=\"-+\"/>",
       {doc::BrkBin::Repeat, doc::BrkBinSub::MinusPlus, 72.0f, false}},
      {"<m:brkBin m:val=\"after\"/><m:brkBinSub m:val=\"+-\"/><m:wrapRight/>",
       {doc::BrkBin::After, doc::BrkBinSub::PlusMinus, 72.0f, true}},
      {"<m:brkBinSub m:val=\"--\"/><m:wrapIndent m:val=\"-720\"/><m:wrapRight m:val=\"off\"/>",
       {doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 72.0f, false}},
      {"<m:wrapIndent m:val=\"40000\"/>", {doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 1584.0f, false}},
      {"<m:wrapIndent m:val=\"0\"/><m:wrapIndent m:val=\"720\"/>",
       {doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 0.0f, false}},
      {"<m:wrapIndent m:val=\"2in\"/><m:wrapRight m:val=\"Off\"/>",
       {doc::BrkBin::Before, doc::BrkBinSub::MinusMinus, 144.0f, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read_math_props(math(c.xml)), c.expected);
  }
}

TEST(MathSettings, ReachTheDocumentSettings) {
  testing::DocxBuilder b;
  b.body("<w:p/>");
  b.part("rIdS", "settings", "settings.xml", "w:settings", "<m:mathPr><m:wrapIndent m:val=\"2880\"/></m:mathPr>");
  const doc::Document d = b.read();
  ASSERT_TRUE(d.settings.math);
  EXPECT_FLOAT_EQ(d.settings.math->wrapIndent, 144.0f);
  EXPECT_EQ(d.settings.math->brkBin, doc::BrkBin::Before);
}

TEST(MathSettings, ParagraphJustification) {
  const std::pair<std::string_view, doc::MathJc> cases[] = {
      {"<m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>", doc::MathJc::Left},
      {"<m:oMathParaPr><m:jc m:val=\"right\"/></m:oMathParaPr>", doc::MathJc::Right},
      {"<m:oMathParaPr><m:jc m:val=\"center\"/></m:oMathParaPr>", doc::MathJc::Center},
      {"<m:oMathParaPr><m:jc m:val=\"centerGroup\"/></m:oMathParaPr>", doc::MathJc::CenterGroup},
      {"<m:oMathParaPr><m:jc/></m:oMathParaPr>", doc::MathJc::CenterGroup},
      {"", doc::MathJc::CenterGroup},
  };
  for (const auto& [xml, jc] : cases) EXPECT_EQ(math_para_jc(math(xml)), jc) << xml;
}

TEST(MathSettings, HoistEquationColour) {
  const doc::Rgb red{255, 0, 0};
  auto run = [](std::optional<doc::Rgb> color) {
    doc::MRun r;
    r.text = "x";
    r.color = color;
    return doc::MNode(r);
  };
  // Three red runs, one of them inside a fraction: the colour moves out.
  doc::MathNodes all_red = {run(red), doc::MNode(doc::MFrac{doc::FracKind::Bar, {run(red)}, {run(red)}})};
  EXPECT_EQ(hoist_equation_color(all_red), red);
  EXPECT_FALSE(std::get<doc::MRun>(all_red[0].v).color);
  EXPECT_FALSE(std::get<doc::MRun>(std::get<doc::MFrac>(all_red[1].v).den[0].v).color);

  const std::vector<std::optional<doc::Rgb>> mixed_cases[] = {
      {red, std::nullopt, red},
      {std::nullopt, red},
      {red, doc::Rgb{0, 0, 255}},
      {std::nullopt, std::nullopt},
      {},
  };
  for (const auto& colors : mixed_cases) {
    doc::MathNodes nodes;
    for (const auto& c : colors) nodes.push_back(run(c));
    const doc::MathNodes before = nodes;
    EXPECT_FALSE(hoist_equation_color(nodes));
    EXPECT_EQ(nodes, before);
  }
}

}  // namespace
}  // namespace inkwright::docx
