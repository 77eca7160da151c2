// The property writers' exact output: element order, attribute order, unit
// conversions, clamping and what is left out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <doc/document.h>
#include <doc/numbering.h>
#include <doc/paragraph.h>
#include <doc/style_sheet.h>

#include "../src/write/props/prop_writers.h"

namespace inkwright::docx {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class F>
std::string written(F&& f) {
  std::string out;
  f(out);
  return out;
}

std::string run_xml(const doc::CharProps& p) {
  return written([&](std::string& o) { write_run_props(o, p); });
}
std::string para_xml(const doc::ParaProps& p, bool drop_cap = false) {
  return written([&](std::string& o) { write_para_props(o, p, drop_cap, nullptr); });
}

TEST(WritePropsShared, BorderValues) {
  struct Case {
    doc::Border border;
    std::string_view want;
  };
  const Case cases[] = {
      {{doc::BorderStyle::Single, 0.5f, doc::Rgb{255, 0, 0}, 4.0f},
       R"(<w:bdr w:val="single" w:sz="4" w:space="4" w:color="FF0000"/>)"},
      {{doc::BorderStyle::Double, 20.0f, std::nullopt, 40.0f},
       R"(<w:bdr w:val="double" w:sz="96" w:space="31" w:color="auto"/>)"},
      {{doc::BorderStyle::None, -1.0f, std::nullopt, kNaN},
       R"(<w:bdr w:val="nil" w:sz="0" w:space="0" w:color="auto"/>)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written([&](std::string& o) { write_border(o, "w:bdr", c.border); }), c.want);
  }
}

TEST(WritePropsShared, BorderSetsWriteTheSidesTheirFifthNameAllows) {
  const doc::Border b{doc::BorderStyle::Single, 0.5f, std::nullopt, 0};
  doc::Borders all{b, b, b, b, b, b};
  const auto count = [](const std::string& s, std::string_view what) {
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  };
  const std::string para = written([&](std::string& o) { write_border_set(o, "w:pBdr", all, "w:between"); });
  EXPECT_EQ(count(para, "w:val="), 5u);
  EXPECT_EQ(para.find("w:insideV"), std::string::npos);
  const std::string table = written([&](std::string& o) { write_table_borders(o, "w:tblBorders", all, "w:insideH"); });
  EXPECT_EQ(count(table, "w:val="), 6u);
  EXPECT_NE(table.find("<w:insideH "), std::string::npos);
  const std::string page = written([&](std::string& o) { write_border_set(o, "w:pgBorders", all, {}); });
  EXPECT_EQ(count(page, "w:val="), 4u);
  EXPECT_EQ(written([&](std::string& o) { write_border_set(o, "w:pBdr", doc::Borders{}, "w:between"); }),
            "<w:pBdr></w:pBdr>");
}

TEST(WritePropsShared, MarginsAndChangeStart) {
  const doc::PartialMargins m{2000.0f, std::nullopt, -3.0f, 5.0f};
  EXPECT_EQ(written([&](std::string& o) { write_cell_margins(o, "w:tcMar", m); }),
            R"(<w:tcMar><w:top w:w="31680" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
            R"(<w:right w:w="100" w:type="dxa"/></w:tcMar>)");
  const ChangeAttrList attrs = {{"w:id", "3"}, {"w:author", "A & B"}};
  EXPECT_EQ(written([&](std::string& o) { xml_write_start_with(o, "w:pPrChange", attrs); }),
            R"(<w:pPrChange w:id="3" w:author="A &amp; B">)");
  EXPECT_EQ(written([&](std::string& o) { write_change_start(o, "w:rPrChange", {}); }), "<w:rPrChange>");
}

TEST(WritePropsRun, NothingSetWritesNothing) {
  EXPECT_EQ(run_xml({}), "");
  doc::CharProps marks;
  marks.link = "#x";
  marks.ins = 1;
  EXPECT_EQ(written([&](std::string& o) { write_rpr(o, marks); }), "");
  marks.bold = true;
  EXPECT_EQ(written([&](std::string& o) { write_rpr(o, marks); }), "<w:rPr><w:b/></w:rPr>");
}

TEST(WritePropsRun, ValueConversions) {
  struct Case {
    doc::CharProps props;
    std::string_view want;
  };
  const auto with = [](auto setter) {
    doc::CharProps p;
    setter(p);
    return p;
  };
  const Case cases[] = {
      {with([](auto& p) { p.font = "Arial"; }), R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial"/>)"},
      {with([](auto& p) { p.font_cs = "David"; }), R"(<w:rFonts w:cs="David"/>)"},
      {with([](auto& p) { p.bold = false; }), R"(<w:b w:val="0"/>)"},
      {with([](auto& p) { p.size = 10.25f; }), R"(<w:sz w:val="21"/>)"},
      {with([](auto& p) { p.size = 0.4f; }), R"(<w:sz w:val="2"/>)"},
      {with([](auto& p) { p.size = 5000.0f; }), R"(<w:sz w:val="3276"/>)"},
      {with([](auto& p) { p.size_cs = kNaN; }), R"(<w:szCs w:val="2"/>)"},
      {with([](auto& p) { p.spacing = -0.025f; }), R"(<w:spacing w:val="-1"/>)"},
      {with([](auto& p) { p.spacing = 2000.0f; }), R"(<w:spacing w:val="31680"/>)"},
      {with([](auto& p) { p.scale = 0.0f; }), R"(<w:w w:val="1"/>)"},
      {with([](auto& p) { p.scale = 1000.0f; }), R"(<w:w w:val="600"/>)"},
      {with([](auto& p) { p.scale = kNaN; }), R"(<w:w w:val="0"/>)"},
      {with([](auto& p) { p.kern = -3.0f; }), R"(<w:kern w:val="0"/>)"},
      {with([](auto& p) { p.highlight = doc::Highlight::Teal; }), R"(<w:highlight w:val="darkCyan"/>)"},
      {with([](auto& p) { p.highlight = doc::Highlight::None; }), R"(<w:highlight w:val="none"/>)"},
      {with([](auto& p) {
         p.underline = doc::Underline::DoubleWave;
         p.underline_color = doc::Rgb{0x12, 0xAB, 0};
       }),
       R"(<w:u w:val="wavyDouble" w:color="12AB00"/>)"},
      {with([](auto& p) { p.underline_color = doc::Rgb{1, 2, 3}; }), R"(<w:u w:color="010203"/>)"},
      {with([](auto& p) { p.shading = doc::Rgb{0xFF, 0xFF, 0}; }),
       R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>)"},
      {with([](auto& p) { p.color = doc::Color::automatic(); }), R"(<w:color w:val="auto"/>)"},
      {with([](auto& p) {
         doc::EastAsianLayout l;
         l.id = static_cast<std::uint32_t>(-5);
         l.combine_brackets = doc::CombineBrackets::Square;
         p.east_asian_layout = l;
       }),
       R"(<w:eastAsianLayout w:id="-5" w:combineBrackets="square"/>)"},
      {with([](auto& p) { p.east_asian_layout = doc::EastAsianLayout{}; }), R"(<w:eastAsianLayout/>)"},
      {with([](auto& p) { p.ligatures = doc::Ligatures{}; }), R"(<w14:ligatures w14:val="none"/>)"},
      {with([](auto& p) { p.ligatures = doc::Ligatures{true, true, true, true}; }),
       R"(<w14:ligatures w14:val="all"/>)"},
      {with([](auto& p) {
         p.lang_bidi = "he-IL";
         p.lang = "en-US";
       }),
       R"(<w:lang w:val="en-US" w:bidi="he-IL"/>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(run_xml(c.props), c.want);
  }
}

TEST(WritePropsRun, ChildrenFollowTheSchemaOrder) {
  doc::CharProps p;
  p.cs = true;
  p.rtl = false;
  p.vert_align = doc::VertAlign::Superscript;
  p.hidden = true;
  p.no_proof = true;
  p.bold = true;
  p.style = "Emphasis";
  p.size = 12;
  p.color = doc::Color::from_rgb({0, 0, 0xFF});
  EXPECT_EQ(run_xml(p),
            R"(<w:rStyle w:val="Emphasis"/><w:b/><w:noProof/><w:vanish/><w:color w:val="0000FF"/>)"
            R"(<w:sz w:val="24"/><w:vertAlign w:val="superscript"/><w:rtl w:val="0"/><w:cs/>)");
}

TEST(WritePropsPara, NothingSetWritesNothing) { EXPECT_EQ(para_xml({}), ""); }

TEST(WritePropsPara, DropCapFrame) {
  doc::ParaProps p;
  p.drop_cap = 3;
  doc::TextFrame frame;
  frame.wrap = "around";
  p.frame = frame;
  EXPECT_EQ(para_xml(p, true),
            R"(<w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/>)");
  p.drop_cap = 14;
  p.drop_cap_margin = true;
  p.drop_cap_distance = 2000;
  EXPECT_EQ(para_xml(p, true), R"(<w:framePr w:dropCap="margin" w:lines="10" w:hSpace="31680" w:wrap="around" )"
                               R"(w:vAnchor="text" w:hAnchor="text"/>)");
  // Without the flag, or with no lines, the text frame is written instead.
  const std::string text_frame = R"(<w:framePr w:wrap="around" w:vAnchor="" w:hAnchor="" w:x="0" w:y="0"/>)";
  EXPECT_EQ(para_xml(p, false), text_frame);
  p.drop_cap = 0;
  EXPECT_EQ(para_xml(p, true), text_frame);
}

TEST(WritePropsPara, TextFrame) {
  doc::ParaProps p;
  doc::TextFrame f;
  f.h = 20;
  f.h_space = -5;
  f.v_space = 3;
  f.x_align = "center";
  f.y = 36;
  f.wrap = "none";
  f.h_anchor = "page";
  f.v_anchor = "margin";
  p.frame = f;
  EXPECT_EQ(para_xml(p), R"(<w:framePr w:h="400" w:hRule="atLeast" w:vSpace="60" w:wrap="none" )"
                         R"(w:vAnchor="margin" w:hAnchor="page" w:xAlign="center" w:y="720"/>)");
}

TEST(WritePropsPara, TabsSpacingIndentAndLimits) {
  struct Case {
    std::function<void(doc::ParaProps&)> set;
    std::string_view want;
  };
  const Case cases[] = {
      {[](auto& p) { p.tabs = std::vector{doc::TabStop{36, doc::TabAlign::Left, doc::TabLeader::Dot}}; },
       R"(<w:tabs><w:tab w:val="left" w:leader="dot" w:pos="720"/></w:tabs>)"},
      {[](auto& p) { p.tabs = std::vector<doc::TabStop>{}; }, ""},
      {[](auto& p) { p.line_spacing = doc::LineSpacing::multiple(1.15f); }, R"(<w:spacing w:line="276" w:lineRule="auto"/>)"},
      {[](auto& p) { p.line_spacing = doc::LineSpacing::multiple(0); }, R"(<w:spacing w:line="14" w:lineRule="auto"/>)"},
      {[](auto& p) { p.line_spacing = doc::LineSpacing::exactly(-12); }, R"(<w:spacing w:line="240" w:lineRule="exact"/>)"},
      {[](auto& p) { p.space_before = -6; }, R"(<w:spacing w:before="0"/>)"},
      {[](auto& p) {
         p.space_before = 20000;
         p.space_after_auto = false;
         p.space_before_auto = true;
       },
       R"(<w:spacing w:before="288000" w:beforeAutospacing="1" w:afterAutospacing="0"/>)"},
      {[](auto& p) { p.indent_first = -18; }, R"(<w:ind w:hanging="360"/>)"},
      {[](auto& p) { p.indent_first_chars = -2; }, R"(<w:ind w:hangingChars="200"/>)"},
      {[](auto& p) {
         p.indent_left_chars = -1.5f;
         p.indent_right = 10;
         p.indent_first = 0;
       },
       R"(<w:ind w:leftChars="-150" w:right="200" w:firstLine="0"/>)"},
      {[](auto& p) { p.outline_level = 12; }, R"(<w:outlineLvl w:val="9"/>)"},
      {[](auto& p) { p.numbering = doc::NumRef{4, 11}; }, R"(<w:numPr><w:ilvl w:val="8"/><w:numId w:val="4"/></w:numPr>)"},
      {[](auto& p) { p.borders = doc::Borders{}; }, "<w:pBdr></w:pBdr>"},
      {[](auto& p) { p.align = doc::Align::Justify; }, R"(<w:jc w:val="both"/>)"},
      {[](auto& p) { p.keep_next = false; }, R"(<w:keepNext w:val="0"/>)"},
      {[](auto& p) { p.keep_next = true; }, R"(<w:keepNext/>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    doc::ParaProps p;
    c.set(p);
    EXPECT_EQ(para_xml(p), c.want);
  }
  doc::ParaProps many;
  many.tabs = std::vector<doc::TabStop>(70, doc::TabStop{10, doc::TabAlign::Center, doc::TabLeader::None});
  const std::string xml = para_xml(many);
  std::size_t tabs = 0;
  for (auto at = xml.find("<w:tab "); at != std::string::npos; at = xml.find("<w:tab ", at + 1)) ++tabs;
  EXPECT_EQ(tabs, 64u);
}

TEST(WritePropsPara, NumberingChangeAndOrder) {
  doc::ParaProps p;
  p.numbering = doc::NumRef{2, 0};
  p.style = "";
  p.widow_control = false;
  p.mirror_indents = true;
  p.bidi = true;
  const ChangeAttrList change = {{"w:id", "1"}, {"w:author", "Ann"}, {"w:original", "1."}};
  EXPECT_EQ(written([&](std::string& o) { write_para_props(o, p, false, &change); }),
            R"(<w:pStyle w:val=""/><w:widowControl w:val="0"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="2"/>)"
            R"(<w:numberingChange w:id="1" w:author="Ann" w:original="1."/></w:numPr><w:bidi/><w:mirrorIndents/>)");
  const ChangeAttrList none;
  p = {};
  p.numbering = doc::NumRef{2, 0};
  EXPECT_NE(written([&](std::string& o) { write_para_props(o, p, false, &none); }).find("<w:numberingChange/>"),
            std::string::npos);
  p.numbering.reset();
  p.keep_lines = true;
  EXPECT_EQ(written([&](std::string& o) { write_para_props(o, p, false, &change); }), "<w:keepLines/>");
}

TEST(WritePropsTable, EmptyTableAndLook) {
  EXPECT_EQ(written([](std::string& o) { write_table_props(o, doc::TableProps{}); }),
            R"(<w:tblW w:w="0" w:type="auto"/><w:tblLook w:val="0600" w:firstRow="0" w:lastRow="0" )"
            R"(w:firstColumn="0" w:lastColumn="0" w:noHBand="1" w:noVBand="1"/>)");
  doc::TableProps p;
  p.look.header_row = true;
  p.look.banded_rows = true;
  EXPECT_NE(written([&](std::string& o) { write_table_props(o, p); }).find(R"(w:val="0420")"), std::string::npos);
}

TEST(WritePropsTable, WidthsAlignAndFloat) {
  doc::TableProps t;
  t.width_pct = 100;
  t.width = 300;
  t.align = doc::Align::Justify;
  EXPECT_TRUE(written([&](std::string& o) { write_table_props(o, t); })
                  .starts_with(R"(<w:tblW w:w="5000" w:type="pct"/><w:jc w:val="left"/>)"));
  t.width_pct = 2000;
  EXPECT_NE(written([&](std::string& o) { write_table_props(o, t); }).find(R"(w:w="50000")"), std::string::npos);

  doc::CellProps c;
  c.width_pct = 100;
  c.width = 300;
  EXPECT_EQ(written([&](std::string& o) { write_cell_props(o, c); }), R"(<w:tcW w:w="6000" w:type="dxa"/>)");
  c.width.reset();
  c.width_pct = 150;
  EXPECT_EQ(written([&](std::string& o) { write_cell_props(o, c); }), R"(<w:tcW w:w="5000" w:type="pct"/>)");

  doc::TableProps f;
  doc::TableFloat fl;
  fl.h_align = doc::AnchorAlign::Center;
  fl.y = 36;
  fl.v_rel = doc::AnchorRel::Paragraph;
  fl.h_rel = doc::AnchorRel::Page;
  fl.dist = {-10, 2000, kNaN, 5};
  fl.overlap = true;
  f.floating = fl;
  const std::string xml = written([&](std::string& o) { write_table_props(o, f); });
  EXPECT_EQ(xml.substr(0, xml.find("<w:tblW")),
            R"(<w:tblpPr w:leftFromText="0" w:rightFromText="0" w:topFromText="31680" w:bottomFromText="100" )"
            R"(w:vertAnchor="text" w:horzAnchor="page" w:tblpXSpec="center" w:tblpY="720"/>)");
  f.floating->overlap = false;
  EXPECT_NE(written([&](std::string& o) { write_table_props(o, f); }).find(R"(<w:tblOverlap w:val="never"/>)"),
            std::string::npos);
}

TEST(WritePropsTable, CellChildren) {
  struct Case {
    std::function<void(doc::CellProps&)> set;
    std::string_view want;  // after w:tcW
  };
  const Case cases[] = {
      {[](auto& c) { c.span = 1; }, ""},
      {[](auto& c) { c.span = 100; }, R"(<w:gridSpan w:val="63"/>)"},
      {[](auto& c) { c.vmerge = doc::VMerge::Continue; }, "<w:vMerge/>"},
      {[](auto& c) { c.vmerge = doc::VMerge::Restart; }, R"(<w:vMerge w:val="restart"/>)"},
      {[](auto& c) { c.text_direction_set = true; }, R"(<w:textDirection w:val="lrTb"/>)"},
      {[](auto& c) { c.text_direction = doc::TextDirection::Up; }, R"(<w:textDirection w:val="btLr"/>)"},
      {[](auto& c) {
         c.partial_margins = doc::PartialMargins{std::nullopt, 5.0f, std::nullopt, std::nullopt};
       },
       R"(<w:tcMar><w:left w:w="100" w:type="dxa"/></w:tcMar>)"},
      {[](auto& c) {
         c.hide_mark = true;
         c.valign = doc::CellVAlign::Bottom;
         c.no_wrap = true;
       },
       R"(<w:noWrap/><w:vAlign w:val="bottom"/><w:hideMark/>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    doc::CellProps p;
    c.set(p);
    EXPECT_EQ(written([&](std::string& o) { write_cell_props(o, p); }),
              std::string(R"(<w:tcW w:w="0" w:type="auto"/>)") + std::string(c.want));
  }
}

TEST(WritePropsTable, ChangesOnlyWithAttributes) {
  doc::CellProps c;
  c.fmt_change = doc::PropChange<doc::CellProps>{};
  EXPECT_EQ(written([&](std::string& o) { write_tc_pr(o, c, nullptr); }), R"(<w:tcPr><w:tcW w:w="0" w:type="auto"/></w:tcPr>)");
  const ChangeAttrList attrs = {{"w:id", "7"}, {"w:author", "Bo"}};
  EXPECT_EQ(written([&](std::string& o) { write_tc_pr(o, c, &attrs); }),
            R"(<w:tcPr><w:tcW w:w="0" w:type="auto"/><w:tcPrChange w:id="7" w:author="Bo"><w:tcPr>)"
            R"(<w:tcW w:w="0" w:type="auto"/></w:tcPr></w:tcPrChange></w:tcPr>)");

  doc::TableProps t;
  t.fmt_change = doc::PropChange<doc::TableProps>{};
  const std::string table = written([&](std::string& o) { write_tbl_pr(o, t, &attrs); });
  EXPECT_NE(table.find(R"(<w:tblPrChange w:id="7" w:author="Bo"><w:tblPr><w:tblW )"), std::string::npos);
  EXPECT_TRUE(table.ends_with("</w:tblPr></w:tblPrChange></w:tblPr>"));
}

TEST(WritePropsTable, Rows) {
  doc::RowProps r;
  r.height_rule = doc::HeightRule::Exact;
  EXPECT_EQ(written([&](std::string& o) { write_row_start_props(o, r); }), "");
  r.height = -20;
  EXPECT_EQ(written([&](std::string& o) { write_row_start_props(o, r); }),
            R"(<w:trPr><w:trHeight w:val="400" w:hRule="exact"/></w:trPr>)");
  doc::RowProps ex;
  ex.exceptions = doc::TableProps{};
  ex.exceptions->shading = doc::Rgb{1, 2, 3};
  ex.grid_before = 2;
  ex.w_before = 10;
  ex.cant_split = true;
  ex.header = true;
  EXPECT_EQ(written([&](std::string& o) { write_row_start_props(o, ex); }),
            R"(<w:tblPrEx><w:shd w:val="clear" w:color="auto" w:fill="010203"/></w:tblPrEx><w:trPr>)"
            R"(<w:gridBefore w:val="2"/><w:wBefore w:w="200" w:type="dxa"/><w:cantSplit/><w:tblHeader/></w:trPr>)");
  doc::RowProps changed;
  changed.fmt_change = doc::PropChange<doc::RowProps>{};
  const ChangeAttrList attrs = {{"w:id", "1"}};
  EXPECT_EQ(written([&](std::string& o) { write_row_start_props(o, changed, &attrs); }),
            R"(<w:trPr><w:trPrChange w:id="1"><w:trPr></w:trPr></w:trPrChange></w:trPr>)");
}

TEST(WritePropsSection, DefaultLetterPage) {
  doc::SectionProps s;
  EXPECT_EQ(written([&](std::string& o) { write_section_props(o, s); }),
            R"(<w:type w:val="nextPage"/><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" )"
            R"(w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/>)"
            R"(<w:cols w:space="720" w:num="1"/>)");
}

TEST(WritePropsSection, LimitsAndOptionalChildren) {
  struct Case {
    std::function<void(doc::SectionProps&)> set;
    std::string_view want;  // a piece the output must hold
  };
  const Case cases[] = {
      {[](auto& s) {
         s.landscape = true;
         s.page_w = 841.9f;
         s.page_h = 595.3f;
       },
       R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"},
      {[](auto& s) {
         s.page_w = 10;
         s.page_h = 20000;
       },
       R"(<w:pgSz w:w="720" w:h="288000"/>)"},
      {[](auto& s) {
         s.margin_left = -5;
         s.margin_top = -5;
       },
       R"(w:top="-100" w:right="1440" w:bottom="1440" w:left="0")"},
      {[](auto& s) { s.columns.count = 0; }, R"(w:num="1"/>)"},
      {[](auto& s) { s.columns.count = 60; }, R"(w:num="45"/>)"},
      {[](auto& s) {
         s.columns.count = 60;
         s.columns.widths.assign(45, {10.0f, 1.0f});
       },
       R"(<w:cols w:space="720" w:num="45" w:equalWidth="0"><w:col w:w="200" w:space="20"/>)"},
      {[](auto& s) {
         s.columns.count = 2;
         s.columns.separator = true;
         s.columns.widths.assign(3, {10.0f, 1.0f});
       },
       R"(<w:cols w:space="720" w:num="2" w:sep="1"/>)"},
      {[](auto& s) { s.line_numbers = doc::LineNumbering{0, 1, 0, doc::LineNumberRestart::Continuous}; },
       R"(<w:lnNumType w:countBy="1" w:start="0" w:restart="continuous"/>)"},
      {[](auto& s) { s.page_num_start = 5; }, R"(<w:pgNumType w:fmt="decimal" w:start="5"/>)"},
      {[](auto& s) { s.page_num_set = true; }, R"(<w:pgNumType w:fmt="decimal"/>)"},
      {[](auto& s) { s.form_prot = false; }, R"(<w:formProt w:val="0"/>)"},
      {[](auto& s) { s.valign = doc::PageVAlign::Justify; }, R"(<w:vAlign w:val="both"/>)"},
      {[](auto& s) { s.doc_grid = doc::DocGrid{doc::DocGridType::Default, 18, 0}; }, R"(<w:docGrid w:linePitch="360"/>)"},
      {[](auto& s) { s.doc_grid = doc::DocGrid{doc::DocGridType::Lines, kNaN, -7000000}; },
       R"(<w:docGrid w:type="lines" w:linePitch="360" w:charSpace="-6488064"/>)"},
      {[](auto& s) { s.footnote_pr.num_start = 0; }, R"(<w:footnotePr><w:numStart w:val="1"/></w:footnotePr><w:type )"},
      {[](auto& s) {
         s.page_borders = doc::Borders{};
         s.page_borders->top = doc::Border{};
       },
       R"(<w:pgBorders w:offsetFrom="text"><w:top w:val="nil" w:sz="0" w:space="0" w:color="auto"/></w:pgBorders>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    doc::SectionProps s;
    c.set(s);
    EXPECT_NE(written([&](std::string& o) { write_section_props(o, s); }).find(c.want), std::string::npos)
        << written([&](std::string& o) { write_section_props(o, s); });
  }
  doc::SectionProps plain;
  const std::string xml = written([&](std::string& o) { write_section_props(o, plain); });
  for (const auto absent : {"w:orient", "w:pgNumType", "w:footnotePr", "w:formProt", "w:vAlign", "w:docGrid"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
}

TEST(WritePropsSection, NoteProps) {
  doc::NoteProps n;
  EXPECT_EQ(written([&](std::string& o) { write_note_props(o, n); }), "");
  n.pos = doc::NotePos::DocEnd;
  n.num_fmt = doc::NumFormat::LowerRoman;
  n.num_start = 40000;
  n.num_restart = doc::NoteRestart::EachPage;
  EXPECT_EQ(written([&](std::string& o) { write_note_props(o, n); }),
            R"(<w:pos w:val="docEnd"/><w:numFmt w:val="lowerRoman"/><w:numStart w:val="32767"/>)"
            R"(<w:numRestart w:val="eachPage"/>)");
}

TEST(WritePropsEffects, ColourAndShapes) {
  EXPECT_EQ(written([](std::string& o) { write_w14_srgb_color(o, {0xAB, 0, 0x0C}, 0); }),
            R"(<w14:srgbClr w14:val="AB000C"/>)");
  EXPECT_EQ(written([](std::string& o) { write_w14_srgb_color(o, {0, 0, 0}, 150); }),
            R"(<w14:srgbClr w14:val="000000"><w14:alpha w14:val="100000"/></w14:srgbClr>)");
  EXPECT_EQ(written([](std::string& o) { write_w14_srgb_color(o, {0, 0, 0}, std::numeric_limits<float>::infinity()); }),
            R"(<w14:srgbClr w14:val="000000"><w14:alpha w14:val="0"/></w14:srgbClr>)");

  doc::TextEffects e;
  e.outline = doc::TextOutline{std::nullopt, 1.0f, 0};
  e.shadow = doc::Shadow{{0, 0, 0}, 60, 4, 3, 45, false};
  e.reflection = doc::Reflection{50, 50, 0, 0};
  e.fill = doc::TextFill(doc::TextFillGradient{{{0, {255, 0, 0}, 0}}, 90});
  EXPECT_EQ(written([&](std::string& o) { write_w14_effects(o, e); }),
            R"(<w14:shadow w14:blurRad="50800" w14:dist="38100" w14:dir="2700000" w14:sx="100000" )"
            R"(w14:sy="100000" w14:kx="0" w14:ky="0" w14:algn="ctr"><w14:srgbClr w14:val="000000">)"
            R"(<w14:alpha w14:val="60000"/></w14:srgbClr></w14:shadow>)"
            R"(<w14:reflection w14:blurRad="0" w14:stA="50000" w14:stPos="0" w14:endA="0" w14:endPos="50000" )"
            R"(w14:dist="0" w14:dir="5400000" w14:fadeDir="5400000" w14:sx="100000" w14:sy="-100000" w14:kx="0" )"
            R"(w14:ky="0" w14:algn="bl"/>)"
            R"(<w14:textOutline w14:w="12700" w14:cap="flat" w14:cmpd="sng" w14:algn="ctr"><w14:noFill/>)"
            R"(<w14:prstDash w14:val="solid"/><w14:round/></w14:textOutline>)"
            R"(<w14:textFill><w14:gradFill><w14:gsLst><w14:gs w14:pos="0"><w14:srgbClr w14:val="FF0000"/>)"
            R"(</w14:gs></w14:gsLst><w14:lin w14:ang="5400000" w14:scaled="0"/></w14:gradFill></w14:textFill>)");
  doc::TextEffects glow_none;
  glow_none.glow = doc::Glow{{1, 2, 3}, 0, 0};
  EXPECT_EQ(written([&](std::string& o) { write_w14_effects(o, glow_none); }), "");
}

TEST(WritePropsNumbering, LevelWriter) {
  EXPECT_EQ(written([](std::string& o) { write_num_level(o, 0, doc::Level{}); }),
            R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/>)"
            R"(<w:lvlJc w:val="left"/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl>)");
  doc::Level l;
  l.hanging = -18;
  l.indent = kNaN;
  l.tab = 2000;
  l.restart = false;
  l.restartAfter = 2;
  l.legal = true;
  l.style = "H1";
  l.suffix = doc::LevelSuffix::Nothing;
  l.align = doc::Align::Justify;
  l.chr.bold = true;
  EXPECT_EQ(written([&](std::string& o) { write_level(o, 3, l); }),
            R"(<w:lvl w:ilvl="3"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlRestart w:val="0"/>)"
            R"(<w:pStyle w:val="H1"/><w:isLgl/><w:suff w:val="nothing"/><w:lvlText w:val="%1."/>)"
            R"(<w:lvlJc w:val="both"/><w:pPr><w:tabs><w:tab w:val="num" w:pos="31680"/></w:tabs>)"
            R"(<w:ind w:left="0" w:firstLine="360"/></w:pPr><w:rPr><w:b/></w:rPr></w:lvl>)");
  doc::Level r;
  r.restartAfter = 10;
  EXPECT_EQ(written([&](std::string& o) { write_num_level(o, 0, r); }).find("lvlRestart"), std::string::npos);
  r.restartAfter = 2;
  EXPECT_NE(written([&](std::string& o) { write_num_level(o, 0, r); }).find(R"(<w:lvlRestart w:val="2"/>)"),
            std::string::npos);
}

TEST(WritePropsNumbering, Part) {
  doc::Document d;
  doc::AbstractNum a;
  a.id = 0;
  a.nsid = "0A1B2C3D";
  a.levels.assign(12, doc::Level{});
  doc::AbstractNum b;
  b.id = 1;
  b.nsid = "0A1B2C3D";
  b.levels.assign(1, doc::Level{});
  doc::AbstractNum c;
  c.id = 2;
  c.multi_level_type = "hybridMultilevel";
  d.numbering.abstracts = {a, b, c};
  doc::Num n;
  n.id = 5;
  n.abstractId = 9;
  n.startOverrides = {{0, 3}, {2, 4}, {2, 8}, {10, 6}};
  doc::Level over;
  over.start = 7;
  n.levelOverrides = {{2, over}};
  d.numbering.nums = {n};
  const std::string xml = write_numbering_xml(d);
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:numbering "));
  EXPECT_TRUE(xml.ends_with("</w:numbering>"));
  const auto count = [&](std::string_view what) {
    std::size_t k = 0;
    for (auto at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++k;
    return k;
  };
  EXPECT_EQ(count("<w:nsid "), 1u);
  EXPECT_EQ(count("<w:lvl "), 10u + 1u);  // nine, one, and the override's level
  EXPECT_NE(xml.find(R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="0A1B2C3D"/><w:multiLevelType w:val="multilevel"/>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:abstractNum w:abstractNumId="1"><w:multiLevelType w:val="singleLevel"/><w:lvl )"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:abstractNum w:abstractNumId="2"><w:multiLevelType w:val="hybridMultilevel"/></w:abstractNum>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:num w:numId="5"><w:abstractNumId w:val="9"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="3"/>)"
                     R"(</w:lvlOverride><w:lvlOverride w:ilvl="2"><w:startOverride w:val="4"/><w:lvl w:ilvl="2"><w:start w:val="7"/>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:lvlOverride w:ilvl="8"><w:startOverride w:val="6"/></w:lvlOverride></w:num>)"),
            std::string::npos);
  EXPECT_LT(xml.rfind("<w:abstractNum "), xml.find("<w:num "));
}

doc::Style make_style(std::string id, std::string name, doc::StyleKind kind) {
  doc::Style s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.kind = kind;
  s.builtin = true;
  return s;
}

TEST(WritePropsStyles, DefaultsNamesAndKinds) {
  doc::StyleSheet sheet;
  sheet.defaultParaPresent = false;
  sheet.styles.push_back(make_style("Normal", "Normal", doc::StyleKind::Paragraph));
  sheet.styles.push_back(make_style("Heading2", "Heading 2", doc::StyleKind::Paragraph));
  sheet.styles.push_back(make_style("TOCHeading", "TOC Heading", doc::StyleKind::Paragraph));
  sheet.styles.push_back(make_style("Hdr", "HEADER", doc::StyleKind::Paragraph));
  auto ch = make_style("Strong", "", doc::StyleKind::Character);
  ch.builtin = false;
  ch.para.keep_next = true;
  ch.chr.bold = true;
  ch.hidden = true;
  ch.quick = true;
  ch.priority = 22;
  ch.basedOn = "DefaultParagraphFont";
  sheet.styles.push_back(ch);
  auto list = make_style("L", "List", doc::StyleKind::Numbering);
  list.chr.bold = true;
  list.para.numbering = doc::NumRef{1, 0};
  sheet.styles.push_back(list);
  const std::string xml = write_styles_part(sheet);
  EXPECT_NE(xml.find("<w:docDefaults><w:rPrDefault><w:rPr></w:rPr></w:rPrDefault></w:docDefaults>"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:style w:type="paragraph" w:styleId="Normal" w:default="1"><w:name w:val="Normal"/></w:style>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:name w:val="heading 2"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:name w:val="TOC Heading"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:name w:val="header"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:style w:type="character" w:styleId="Strong" w:customStyle="1"><w:name w:val="Strong"/>)"
                     R"(<w:basedOn w:val="DefaultParagraphFont"/><w:uiPriority w:val="22"/><w:semiHidden/>)"
                     R"(<w:unhideWhenUsed/><w:qFormat/><w:rPr><w:b/></w:rPr></w:style>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<w:name w:val="List"/><w:pPr><w:numPr>)"), std::string::npos);
  EXPECT_EQ(xml.find("<w:rPr>", xml.find(R"(w:styleId="L")")), std::string::npos);
  EXPECT_TRUE(xml.ends_with("</w:style></w:styles>"));

  // An explicit default elsewhere takes the flag away from "Normal".
  sheet.styles[1].default_ = true;
  const std::string flagged = write_styles_part(sheet);
  EXPECT_NE(flagged.find(R"(w:styleId="Normal"><w:name)"), std::string::npos);
  EXPECT_NE(flagged.find(R"(w:styleId="Heading2" w:default="1">)"), std::string::npos);
}

TEST(WritePropsStyles, TableStyleRegions) {
  doc::StyleSheet sheet;
  auto t = make_style("Grid", "Grid", doc::StyleKind::Table);
  doc::TableStyleParts parts;
  parts.bandSize = 5000;
  parts.headerFill = doc::Rgb{0x11, 0x22, 0x33};
  t.table = parts;
  sheet.styles.push_back(t);
  const std::string xml = write_styles_part(sheet);
  EXPECT_NE(xml.find(R"(<w:tblPr><w:tblStyleRowBandSize w:val="1000"/></w:tblPr>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:tblStylePr w:type="firstRow"><w:tcPr><w:shd w:val="clear" w:color="auto" )"
                     R"(w:fill="112233"/></w:tcPr></w:tblStylePr>)"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("wholeTable"), std::string::npos);
}

TEST(WritePropsStyles, CommentReferenceStyle) {
  doc::Document d;
  d.styles.styles.clear();
  EXPECT_EQ(comment_reference_style(d), "CommentReference");
  d.styles.styles.push_back(make_style("P1", "annotation reference", doc::StyleKind::Paragraph));
  d.styles.styles.push_back(make_style("C7", "Annotation Reference", doc::StyleKind::Character));
  EXPECT_EQ(comment_reference_style(d), "C7");
}

std::vector<doc::Run> runs_of(std::initializer_list<std::pair<std::uint64_t, doc::CharProps>> list) {
  std::vector<doc::Run> out;
  for (const auto& [len, props] : list) out.push_back(doc::Run{len, props});
  return out;
}

TEST(WritePropsSegments, LatinTextKeepsOneSegmentPerRun) {
  doc::CharProps bold;
  bold.bold = true;
  const auto runs = runs_of({{3, bold}, {4, {}}});
  const auto segs = segment_runs("abcdefg", runs, false, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0], (RunSegment{0, 3, bold}));
  EXPECT_EQ(segs[1], (RunSegment{3, 7, {}}));
}

TEST(WritePropsSegments, HebrewInsideLatinIsCutOut) {
  const std::string text = "abc \xD7\xA9\xD7\x9C\xD7\x9D def";  // abc, three Hebrew letters, def
  const auto runs = runs_of({{text.size(), {}}});
  const auto segs = segment_runs(text, runs, false, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0].start, 0u);
  EXPECT_EQ(segs[0].end, 4u);
  EXPECT_FALSE(segs[0].props.rtl);
  EXPECT_EQ(segs[1].start, 4u);
  EXPECT_EQ(segs[1].end, 10u);
  EXPECT_EQ(segs[1].props.rtl, true);
  EXPECT_EQ(segs[1].props.lang_bidi, "he-IL");
  EXPECT_EQ(segs[2].end, text.size());
  EXPECT_FALSE(segs[2].props.rtl);
}

TEST(WritePropsSegments, LanguagesAndFixedDirections) {
  const std::string arabic = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  doc::CharProps ltr;
  ltr.rtl = false;
  auto segs = segment_runs(arabic, runs_of({{arabic.size(), ltr}}), false, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].props.rtl, false);

  doc::CharProps fa;
  fa.lang = "fa-IR";
  segs = segment_runs(arabic, runs_of({{arabic.size(), fa}}), false, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].props.lang_bidi, "fa-IR");

  doc::CharProps en;
  en.lang = "en-US";
  en.fmt_change = doc::PropChange<doc::CharProps>{};
  segs = segment_runs(arabic, runs_of({{arabic.size(), en}}), false, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].props.lang_bidi, "ar-SA");
  EXPECT_EQ(segs[0].props.fmt_change->old.rtl, true);
  EXPECT_EQ(segs[0].props.fmt_change->old.lang_bidi, "ar-SA");

  doc::StyleSheet sheet;
  auto base = make_style("CsBase", "CsBase", doc::StyleKind::Character);
  base.chr.lang_bidi = "ar-EG";
  auto derived = make_style("Cs", "Cs", doc::StyleKind::Character);
  derived.basedOn = "CsBase";
  sheet.styles = {base, derived};
  doc::CharProps styled;
  styled.style = "Cs";
  segs = segment_runs(arabic, runs_of({{arabic.size(), styled}}), false, false, sheet, 0);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].props.rtl, true);
  EXPECT_FALSE(segs[0].props.lang_bidi);
}

TEST(WritePropsSegments, RightToLeftParagraphAndOffsets) {
  // Two runs starting at byte 2 of the text: Latin, then Arabic with digits.
  const std::string text = "xyab \xD8\xB3\xD9\x84 12";
  const auto runs = runs_of({{3, {}}, {text.size() - 5, {}}});
  const auto segs = segment_runs(text, runs, true, true, doc::StyleSheet{}, 2);
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs.front().start, 2u);
  EXPECT_EQ(segs.back().end, text.size());
  for (std::size_t i = 1; i < segs.size(); ++i) EXPECT_EQ(segs[i].start, segs[i - 1].end);
  bool saw_rtl = false;
  for (const auto& s : segs) {
    if (s.props.rtl == true) saw_rtl = true;
    // The paragraph's style gives the language: none is added.
    EXPECT_FALSE(s.props.lang_bidi);
  }
  EXPECT_TRUE(saw_rtl);
}

TEST(WritePropsSegments, RunsOutsideTheTextStayWhole) {
  const std::string text = "\xD7\xA9\xD7\x9C";
  // A run cutting a character in two, and one reaching beyond the text.
  const auto runs = runs_of({{1, {}}, {100, {}}});
  const auto segs = segment_runs(text, runs, true, false, doc::StyleSheet{}, 0);
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0], (RunSegment{0, 1, {}}));
  EXPECT_EQ(segs[1], (RunSegment{1, 101, {}}));
  EXPECT_EQ(guess_bidi_language("abc"), std::nullopt);
  EXPECT_EQ(guess_bidi_language("1 \xDC\x90"), "syr-SY");
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(WritePropsStyles, LatentStylesAreKeptOnlyWhenWellFormed) {
  struct Case {
    std::string_view stored;
    std::string_view want;  // empty: left out
  };
  const Case cases[] = {
      {R"(<w:latentStyles w:defQFormat="0" w:count="2"><w:lsdException w:name="Normal"/></w:latentStyles>)",
       R"(<w:latentStyles w:defQFormat="0" w:count="2"><w:lsdException w:name="Normal"/></w:latentStyles>)"},
      {R"(<w:latentStyles><w:lsdException w:name="x"/>)", R"(<w:latentStyles><w:lsdException w:name="x"/></w:latentStyles>)"},
      {R"(</w:styles><w:evil/>)", ""},
      {R"(<w:style w:styleId="x"/>)", ""},
      {"not markup", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    doc::StyleSheet sheet;
    sheet.defaultParaPresent = false;
    sheet.latentStyles = std::string(c.stored);
    const std::string xml = write_styles_part(sheet);
    const std::string_view after_defaults = "</w:docDefaults>";
    const auto at = xml.find(after_defaults) + after_defaults.size();
    EXPECT_EQ(xml.substr(at, xml.size() - at - std::string_view("</w:styles>").size()), c.want);
  }
}

}  // namespace
}  // namespace inkwright::docx
