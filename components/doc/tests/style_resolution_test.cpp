// Style lookup, basedOn chains and the layered merge of formatting.
#include <doc/style_resolution.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <doc/document.h>
#include <doc/table_regions.h>

namespace inkwright::doc {
namespace {

Style make_style(std::string id, StyleKind kind = StyleKind::Paragraph, std::optional<std::string> based_on = {}) {
  Style s;
  s.id = id;
  s.name = std::move(id);
  s.kind = kind;
  s.basedOn = std::move(based_on);
  return s;
}

std::vector<std::string> chain_ids(const StyleSheet& sheet, std::string_view id) {
  std::vector<std::string> out;
  for (const Style* s : style_chain(sheet, id)) out.push_back(s->id);
  return out;
}

TEST(StyleResolution, NewDocumentNormalParagraph) {
  Document doc = document_new();
  ASSERT_FALSE(doc.body.empty());
  const Paragraph* para = doc.body.front()->paragraph();
  ASSERT_NE(para, nullptr);

  std::optional<std::string_view> para_style;
  if (para->props.style) para_style = *para->props.style;
  EffectiveCharFormat run = resolve_char_props(doc.styles, para_style, nullptr, para->mark);
  EXPECT_EQ(run.font, "Aptos");
  EXPECT_EQ(run.font_cs, "Aptos");
  EXPECT_EQ(run.size, 12);
  EXPECT_EQ(run.size_cs, 12);
  EXPECT_EQ(run.kern, 1);
  EXPECT_EQ(run.lang, "en-US");
  EXPECT_TRUE(run.color.is_auto());
  EXPECT_FALSE(run.bold);

  EffectiveParaFormat pf = resolve_para_props(doc.styles, para->props, nullptr);
  EXPECT_EQ(pf.style, "Normal");
  EXPECT_EQ(pf.space_before, 0);
  EXPECT_EQ(pf.space_after, 8);
  EXPECT_EQ(pf.line_spacing, LineSpacing::multiple(1.15f));
  EXPECT_TRUE(pf.widow_control);
  EXPECT_EQ(pf.align, Align::Left);
  EXPECT_EQ(pf.indent_left, 0);
  EXPECT_TRUE(pf.tabs.empty());
}

TEST(StyleResolution, BuiltInStylesOverDefaults) {
  StyleSheet sheet = default_style_sheet();
  struct Case {
    const char* style;
    std::string font;
    float size;
    float space_before, space_after;
    LineSpacing spacing;
  };
  const Case cases[] = {
      {"Heading1", "Aptos Display", 20, 18, 4, LineSpacing::multiple(1.15f)},
      {"Title", "Aptos Display", 28, 0, 4, LineSpacing::multiple(1)},
      {"FootnoteText", "Aptos", 10, 0, 0, LineSpacing::multiple(1)},
      {"TOCHeading", "Aptos Display", 20, 12, 4, LineSpacing::multiple(1.15f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    EffectiveCharFormat run = resolve_char_props(sheet, std::string_view(c.style), nullptr, CharProps{});
    EXPECT_EQ(run.font, c.font);
    EXPECT_EQ(run.size, c.size);
    ParaProps p;
    p.style = c.style;
    EffectiveParaFormat pf = resolve_para_props(sheet, p, nullptr);
    EXPECT_EQ(pf.style, c.style);
    EXPECT_EQ(pf.space_before, c.space_before);
    EXPECT_EQ(pf.space_after, c.space_after);
    EXPECT_EQ(pf.line_spacing, c.spacing);
  }
  ParaProps toc;
  toc.style = "TOCHeading";
  EXPECT_FALSE(resolve_para_props(sheet, toc, nullptr).outline_level) << "level 9 means body text";
  ParaProps h2;
  h2.style = "Heading2";
  EffectiveParaFormat pf = resolve_para_props(sheet, h2, nullptr);
  EXPECT_EQ(pf.outline_level, 1);
  EXPECT_TRUE(pf.keep_next && pf.keep_lines);
}

TEST(StyleChain, CyclesDepthAndMissingParents) {
  struct Case {
    const char* name;
    std::vector<Style> styles;
    std::string id;
    std::vector<std::string> expected;
  };
  std::vector<Style> deep;
  for (int i = 0; i < 40; ++i)
    deep.push_back(make_style("S" + std::to_string(i), StyleKind::Paragraph,
                              i + 1 < 40 ? std::optional<std::string>("S" + std::to_string(i + 1)) : std::nullopt));
  std::vector<std::string> deep_expected;
  for (int i = 31; i >= 0; --i) deep_expected.push_back("S" + std::to_string(i));
  std::vector<Style> exactly32(deep.begin() + 8, deep.end());
  std::vector<std::string> all32;
  for (int i = 39; i >= 8; --i) all32.push_back("S" + std::to_string(i));

  const Case cases[] = {
      {"based on itself", {make_style("A", StyleKind::Paragraph, "A")}, "A", {"A"}},
      {"two-style cycle from A", {make_style("A", StyleKind::Paragraph, "B"), make_style("B", StyleKind::Paragraph, "A")},
       "A", {"B", "A"}},
      {"two-style cycle from B", {make_style("A", StyleKind::Paragraph, "B"), make_style("B", StyleKind::Paragraph, "A")},
       "B", {"A", "B"}},
      {"cycle above the named style",
       {make_style("A", StyleKind::Paragraph, "B"), make_style("B", StyleKind::Paragraph, "C"),
        make_style("C", StyleKind::Paragraph, "B")},
       "A", {"C", "B", "A"}},
      {"40 deep keeps the 32 nearest", deep, "S0", deep_expected},
      {"exactly 32 deep", exactly32, "S8", all32},
      {"missing parent", {make_style("A", StyleKind::Paragraph, "Gone")}, "A", {"A"}},
      {"unknown id", {make_style("A")}, "B", {}},
      {"id is byte exact", {make_style("A")}, "a", {}},
      {"passes through other kinds",
       {make_style("T", StyleKind::Table, "P"), make_style("P", StyleKind::Paragraph, "C"),
        make_style("C", StyleKind::Character)},
       "T", {"C", "P", "T"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StyleSheet sheet;
    sheet.styles = c.styles;
    EXPECT_EQ(chain_ids(sheet, c.id), c.expected);
  }
}

TEST(StyleChain, DuplicateIdsUseTheFirst) {
  StyleSheet sheet;
  Style first = make_style("A");
  first.chr.size = 10;
  Style second = make_style("A");
  second.chr.size = 30;
  sheet.styles = {first, second};
  auto chain = style_chain(sheet, "A");
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0], &sheet.styles[0]);
  EXPECT_EQ(style_by_id(sheet, "A"), &sheet.styles[0]);
}

TEST(FindStyle, IdThenAsciiCaseInsensitiveName) {
  StyleSheet sheet;
  Style h = make_style("Heading1");
  h.name = "Heading 1";
  Style e = make_style("Accent");
  e.name = "\xC3\x89t\xC3\xA9";  // "Été"
  Style clash = make_style("heading 1");
  clash.name = "Something";
  sheet.styles = {h, e};
  struct Case {
    const char* key;
    const char* expected;  // null: none
  };
  const Case cases[] = {
      {"Heading1", "Heading1"},   {"heading 1", "Heading1"}, {"HEADING 1", "Heading1"},
      {"Heading 1 ", nullptr},    {"\xC3\xA9t\xC3\xA9", nullptr},  // only A-Z fold
      {"\xC3\x89T\xC3\xA9", "Accent"}, {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Style* s = find_style(sheet, c.key);
    if (!c.expected) {
      EXPECT_EQ(s, nullptr);
    } else {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->id, c.expected);
    }
  }
  sheet.styles.push_back(clash);
  const Style* s = find_style(sheet, "heading 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, "heading 1") << "an id match wins over an earlier name match";
}

TEST(ResolveChar, LayersWithoutToggling) {
  struct Case {
    const char* name;
    std::optional<bool> defaults, para_style, char_style, run;
    bool expected;
  };
  const Case cases[] = {
      {"default true, style false, run unset", true, false, {}, {}, false},
      {"default true, style false, run true", true, false, {}, true, true},
      {"two layers true stay true", true, {}, true, {}, true},
      {"character style false over paragraph true", {}, true, false, {}, false},
      {"run false over everything", true, true, true, false, false},
      {"nothing set", {}, {}, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StyleSheet sheet;
    sheet.defaultChr.bold = c.defaults;
    Style p = make_style("Normal");
    p.chr.bold = c.para_style;
    Style ch = make_style("Em", StyleKind::Character);
    ch.chr.bold = c.char_style;
    sheet.styles = {p, ch};
    CharProps run;
    run.style = "Em";
    run.bold = c.run;
    EXPECT_EQ(resolve_char_props(sheet, std::nullopt, nullptr, run).bold, c.expected);
  }
}

TEST(ResolveChar, ParagraphStyleReference) {
  StyleSheet sheet;
  sheet.defaultChr.size = 9;
  Style normal = make_style("Normal");
  normal.chr.size = 12;
  Style body = make_style("Body", StyleKind::Paragraph, "Normal");
  body.chr.italic = true;
  sheet.styles = {normal, body};
  struct Case {
    const char* name;
    std::optional<std::string_view> style;
    float size;
    bool italic;
  };
  const Case cases[] = {
      {"no reference uses Normal", std::nullopt, 12, false},
      {"own style and its parent", "Body", 12, true},
      {"unknown id gets only defaults", "Missing", 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EffectiveCharFormat f = resolve_char_props(sheet, c.style, nullptr, CharProps{});
    EXPECT_EQ(f.size, c.size);
    EXPECT_EQ(f.italic, c.italic);
  }
}

TEST(ResolveChar, RunStyleChainKinds) {
  StyleSheet sheet;
  Style normal = make_style("Normal");
  Style heading = make_style("Heading1", StyleKind::Paragraph, "Normal");
  heading.chr.size = 20;
  heading.chr.font = "Display";
  heading.linked = "Heading1Char";
  Style linked = make_style("Heading1Char", StyleKind::Character, "DefaultParagraphFont");
  linked.chr.size = 20;
  linked.chr.bold = true;
  linked.linked = "Heading1";
  Style dpf = make_style("DefaultParagraphFont", StyleKind::Character);
  Style table = make_style("Grid", StyleKind::Table);
  table.chr.italic = true;
  Style on_table = make_style("OnTable", StyleKind::Character, "Grid");
  on_table.chr.caps = true;
  Style para_on_char = make_style("ParaOnChar", StyleKind::Paragraph, "Heading1Char");
  para_on_char.chr.underline = Underline::Single;
  sheet.styles = {normal, heading, linked, dpf, table, on_table, para_on_char};

  struct Case {
    const char* name;
    const char* run_style;
    float size;
    std::string font;
    bool bold, italic, caps;
  };
  const Case cases[] = {
      {"linked character style", "Heading1Char", 20, "Aptos", true, false, false},
      {"run naming a paragraph style", "Heading1", 20, "Display", false, false, false},
      {"table style in a run chain adds nothing", "OnTable", 11, "Aptos", false, false, true},
      {"paragraph style over a character style", "ParaOnChar", 20, "Aptos", true, false, false},
      {"unknown run style", "Nope", 11, "Aptos", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharProps run;
    run.style = c.run_style;
    EffectiveCharFormat f = resolve_char_props(sheet, std::nullopt, nullptr, run);
    EXPECT_EQ(f.size, c.size);
    EXPECT_EQ(f.font, c.font);
    EXPECT_EQ(f.bold, c.bold);
    EXPECT_EQ(f.italic, c.italic);
    EXPECT_EQ(f.caps, c.caps);
  }
}

TEST(ResolveChar, SymbolFontOnlyFromTheRun) {
  StyleSheet sheet;
  sheet.defaultChr.sym_font = "Wingdings";
  Style normal = make_style("Normal");
  normal.chr.sym_font = "Symbol";
  normal.chr.font = "Arial";
  Style sym = make_style("Sym", StyleKind::Character);
  sym.chr.sym_font = "Webdings";
  sheet.styles = {normal, sym};
  CharProps table;
  table.sym_font = "Marlett";

  CharProps run;
  run.style = "Sym";
  EXPECT_EQ(resolve_char_props(sheet, std::nullopt, &table, run).font, "Arial");
  run.sym_font = "Symbol";
  EXPECT_EQ(resolve_char_props(sheet, std::nullopt, &table, run).font, "Symbol");
}

TEST(ResolveChar, TableStyleLayerSitsUnderStyles) {
  StyleSheet sheet;
  sheet.defaultChr.size = 9;
  Style normal = make_style("Normal");
  normal.chr.color = Color::from_rgb({1, 1, 1});
  Style strong = make_style("Strong", StyleKind::Character);
  strong.chr.bold = true;
  sheet.styles = {normal, strong};

  CharProps table;
  table.size = 14;
  table.bold = false;
  table.color = Color::from_rgb({9, 9, 9});
  table.style = "Strong";  // removed before the overlay, so the run style decides
  CharProps run;
  EffectiveCharFormat f = resolve_char_props(sheet, std::nullopt, &table, run);
  EXPECT_EQ(f.size, 14);
  EXPECT_FALSE(f.bold);
  EXPECT_EQ(f.color, Color::from_rgb({1, 1, 1})) << "the paragraph style is above the table style";

  run.size = 8;
  run.style = "Strong";
  f = resolve_char_props(sheet, std::nullopt, &table, run);
  EXPECT_EQ(f.size, 8);
  EXPECT_TRUE(f.bold);
}

TEST(ResolvePara, DirectFormattingOverStyles) {
  StyleSheet sheet;
  sheet.defaultPara.space_after = 8;
  sheet.defaultPara.align = Align::Justify;
  Style normal = make_style("Normal");
  normal.para.space_after = 6;
  normal.para.indent_left = 10;
  Style quote = make_style("Quote", StyleKind::Paragraph, "Normal");
  quote.para.align = Align::Center;
  sheet.styles = {normal, quote};
  ParaProps table;
  table.keep_next = true;
  table.align = Align::Right;
  table.style = "Quote";

  ParaProps para;
  para.indent_left = 30;
  EffectiveParaFormat f = resolve_para_props(sheet, para, &table);
  EXPECT_EQ(f.style, "Normal");
  EXPECT_EQ(f.align, Align::Right) << "table style above the defaults, Normal sets no alignment";
  EXPECT_EQ(f.space_after, 6);
  EXPECT_EQ(f.indent_left, 30);
  EXPECT_TRUE(f.keep_next);

  para.style = "Quote";
  f = resolve_para_props(sheet, para, &table);
  EXPECT_EQ(f.style, "Quote");
  EXPECT_EQ(f.align, Align::Center);

  para.style = "Missing";
  f = resolve_para_props(sheet, para, nullptr);
  EXPECT_EQ(f.style, "Missing");
  EXPECT_EQ(f.align, Align::Justify);
  EXPECT_EQ(f.space_after, 8);
}

std::vector<TabStop> tabs(std::initializer_list<TabStop> t) { return t; }

TEST(TabStopMerge, UpperStopsReplaceNearInherited) {
  struct Case {
    const char* name;
    std::vector<TabStop> inherited, upper, expected;
  };
  const Case cases[] = {
      {"72.3 replaces 72", tabs({{72, TabAlign::Left}}), tabs({{72.3f, TabAlign::Right}}),
       tabs({{72.3f, TabAlign::Right}})},
      {"72.5 keeps 72", tabs({{72, TabAlign::Left}}), tabs({{72.5f, TabAlign::Right}}),
       tabs({{72, TabAlign::Left}, {72.5f, TabAlign::Right}})},
      {"71.6 replaces 72", tabs({{72, TabAlign::Left}}), tabs({{71.6f, TabAlign::Center}}),
       tabs({{71.6f, TabAlign::Center}})},
      {"no sorting", tabs({{200, TabAlign::Left}, {10, TabAlign::Left}}), tabs({{50, TabAlign::Left}}),
       tabs({{200, TabAlign::Left}, {10, TabAlign::Left}, {50, TabAlign::Left}})},
      {"clear stop replaces and stays", tabs({{36, TabAlign::Left}, {72, TabAlign::Left}}),
       tabs({{36, TabAlign::Clear}}), tabs({{72, TabAlign::Left}, {36, TabAlign::Clear}})},
      {"empty upper keeps all", tabs({{36, TabAlign::Left}}), {}, tabs({{36, TabAlign::Left}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge_tab_stops(c.inherited, c.upper), c.expected);
  }
}

TEST(TabStopMerge, ThroughStylesAndParagraph) {
  StyleSheet sheet = default_style_sheet();
  struct Case {
    const char* name;
    const char* style;
    std::optional<std::vector<TabStop>> own;
    std::vector<TabStop> expected;
  };
  const Case cases[] = {
      {"style stops inherited", "Header", std::nullopt,
       tabs({{234, TabAlign::Center}, {468, TabAlign::Right}})},
      {"clear removes an inherited stop", "Header", tabs({{234, TabAlign::Clear}}), tabs({{468, TabAlign::Right}})},
      {"own stop near an inherited one", "Header", tabs({{468.2f, TabAlign::Left}, {100, TabAlign::Decimal}}),
       tabs({{100, TabAlign::Decimal}, {234, TabAlign::Center}, {468.2f, TabAlign::Left}})},
      {"empty own list keeps style stops", "Header", std::vector<TabStop>{},
       tabs({{234, TabAlign::Center}, {468, TabAlign::Right}})},
      {"own list over no inherited list", "Normal", tabs({{50, TabAlign::Clear}, {20, TabAlign::Left}}),
       tabs({{20, TabAlign::Left}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.style = c.style;
    p.tabs = c.own;
    EXPECT_EQ(resolve_para_props(sheet, p, nullptr).tabs, c.expected);
  }
}

TEST(TabStopMerge, ClearInChildStyleRemovesParentStop) {
  StyleSheet sheet;
  sheet.defaultPara.tabs = tabs({{10, TabAlign::Left}});
  Style base = make_style("Base");
  base.para.tabs = tabs({{36, TabAlign::Left}, {72, TabAlign::Right}});
  Style child = make_style("Child", StyleKind::Paragraph, "Base");
  child.para.tabs = tabs({{36.4f, TabAlign::Clear}});
  sheet.styles = {base, child};
  auto [para, chr] = resolve_para_style_chain(sheet, "Child", sheet.defaultPara, CharProps{});
  ASSERT_TRUE(para.tabs);
  EXPECT_EQ(*para.tabs, tabs({{10, TabAlign::Left}, {72, TabAlign::Right}, {36.4f, TabAlign::Clear}}));
  EXPECT_FALSE(para.style);
  ParaProps own;
  own.style = "Child";
  EXPECT_EQ(resolve_para_props(sheet, own, nullptr).tabs, tabs({{10, TabAlign::Left}, {72, TabAlign::Right}}));
}

TEST(ResolvePara, CharacterUnitIndents) {
  struct Case {
    const char* name;
    std::optional<float> default_size, style_size;
    float left_chars, first_chars;
    std::optional<float> own_left;
    float expected_left, expected_first;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"style gives 10 pt", 12, 10, 2, 0, 5, 20, 0},
      {"no size anywhere uses 11", {}, {}, 2, 0, {}, 22, 0},
      {"zero chars keep the point indent", 12, {}, 0, 0, 5, 5, 0},
      {"negative first line", 12, {}, 0, -1.5f, {}, 0, -18},
      {"product clamped", 12, 1638, 2, 0, {}, 1584, 0},
      {"NaN size uses 12", kNaN, {}, 1, 0, {}, 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StyleSheet sheet;
    sheet.defaultChr.size = c.default_size;
    Style normal = make_style("Normal");
    normal.chr.size = c.style_size;
    sheet.styles = {normal};
    ParaProps p;
    p.indent_left_chars = c.left_chars;
    p.indent_first_chars = c.first_chars;
    p.indent_left = c.own_left;
    EffectiveParaFormat f = resolve_para_props(sheet, p, nullptr);
    EXPECT_FLOAT_EQ(f.indent_left, c.expected_left);
    EXPECT_FLOAT_EQ(f.indent_first, c.expected_first);
  }
}

TEST(ResolvePara, CharacterUnitsUseTheParagraphStyleNotTheRun) {
  StyleSheet sheet;
  Style normal = make_style("Normal");
  normal.chr.size = 10;
  Style big = make_style("Big", StyleKind::Paragraph, "Normal");
  big.chr.size = 20;
  sheet.styles = {normal, big};
  ParaProps p;
  p.style = "Big";
  p.indent_right_chars = 1;
  EXPECT_FLOAT_EQ(resolve_para_props(sheet, p, nullptr).indent_right, 20);
}

TEST(ResolveTableStyle, KindsAndChain) {
  StyleSheet sheet;
  Style root = make_style("Root", StyleKind::Table);
  root.chr.size = 9;
  root.chr.style = "X";
  root.para.tabs = tabs({{36, TabAlign::Left}});
  root.para.space_after = 0;
  TableStyleParts root_parts;
  root_parts.bandSize = 2;
  root_parts.headerFill = Rgb{1, 2, 3};
  root.table = root_parts;
  Style middle = make_style("Middle", StyleKind::Paragraph, "Root");
  middle.chr.italic = true;
  Style grid = make_style("Grid", StyleKind::Table, "Middle");
  grid.chr.bold = true;
  grid.para.tabs = tabs({{36.2f, TabAlign::Right}});
  grid.para.style = "Y";
  TableStyleParts grid_parts;
  grid_parts.headerFill = Rgb{4, 5, 6};
  grid.table = grid_parts;
  sheet.styles = {root, middle, grid};

  EXPECT_FALSE(resolve_table_style(sheet, "Middle")) << "a paragraph style";
  EXPECT_FALSE(resolve_table_style(sheet, "Nothing"));

  auto t = resolve_table_style(sheet, "Grid");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->chr.size, 9);
  EXPECT_EQ(t->chr.bold, true);
  EXPECT_FALSE(t->chr.italic) << "the paragraph style in between is passed over";
  EXPECT_FALSE(t->chr.style);
  EXPECT_FALSE(t->para.style);
  EXPECT_EQ(t->para.space_after, 0);
  EXPECT_EQ(t->para.tabs, tabs({{36.2f, TabAlign::Right}})) << "plain overlay, no tab merge";
  EXPECT_EQ(t->parts.bandSize, 2u);
  EXPECT_EQ(t->parts.headerFill, (Rgb{4, 5, 6}));
}

TEST(ResolveTableStyle, BuiltInGridStyle) {
  StyleSheet sheet = default_style_sheet();
  auto t = resolve_table_style(sheet, "TableGrid");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->parts.borders);
}

TEST(StyleIndentOverrides, FromNumberingStyleDown) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Layer {
    bool numbered = false;
    std::optional<float> left, left_chars, first, first_chars;
  };
  struct Case {
    const char* name;
    std::vector<Layer> chain;  // root first
    IndentOverrides expected;
  };
  const Case cases[] = {
      {"no numbering anywhere", {{false, 10, {}, 5, {}}}, {false, false}},
      {"numbering style itself sets left", {{true, 10, {}, {}, {}}}, {true, false}},
      {"set above the numbering style is ignored", {{false, 10, {}, 3, {}}, {true, {}, {}, {}, {}}}, {false, false}},
      {"below the numbering style", {{true, {}, {}, {}, {}}, {false, {}, 2, {}, 0}}, {true, false}},
      {"zero chars do not count", {{true, {}, 0, {}, 0}}, {false, false}},
      {"NaN chars count", {{true, {}, {}, {}, kNaN}}, {false, true}},
      {"nearest numbering style is the start",
       {{true, 10, {}, 10, {}}, {true, {}, {}, {}, {}}, {false, {}, {}, 4, {}}}, {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StyleSheet sheet;
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
      Style s = make_style("L" + std::to_string(i), StyleKind::Paragraph,
                           i == 0 ? std::nullopt : std::optional<std::string>("L" + std::to_string(i - 1)));
      const Layer& l = c.chain[i];
      if (l.numbered) s.para.numbering = NumRef{3, 0};
      s.para.indent_left = l.left;
      s.para.indent_left_chars = l.left_chars;
      s.para.indent_first = l.first;
      s.para.indent_first_chars = l.first_chars;
      sheet.styles.push_back(s);
    }
    EXPECT_EQ(style_indent_overrides(sheet, "L" + std::to_string(c.chain.size() - 1)), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::doc
