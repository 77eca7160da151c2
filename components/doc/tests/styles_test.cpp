#include <doc/style_sheet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace inkwright::doc {
namespace {

const Style& by_id(const StyleSheet& sheet, std::string_view id) {
  for (const auto& s : sheet.styles)
    if (s.id == id) return s;
  throw std::out_of_range(std::string(id));
}

TEST(BuiltinStyles, OrderIdsNamesKindsAndParents) {
  struct Row {
    std::string_view id, name;
    StyleKind kind;
    std::optional<std::string_view> based_on, next;
    std::optional<std::uint32_t> priority;
    bool quick, hidden;
  };
  using K = StyleKind;
  const std::optional<std::string_view> none;
  const std::vector<Row> want = {
      {"Normal", "Normal", K::Paragraph, none, none, 0, true, false},
      {"DefaultParagraphFont", "Default Paragraph Font", K::Character, none, none, 1, false, true},
      {"NoSpacing", "No Spacing", K::Paragraph, "Normal", none, 1, true, false},
      {"Heading1", "Heading 1", K::Paragraph, "Normal", "Normal", 10, true, false},
      {"Heading2", "Heading 2", K::Paragraph, "Normal", "Normal", 11, true, false},
      {"Heading3", "Heading 3", K::Paragraph, "Normal", "Normal", 12, true, false},
      {"Heading4", "Heading 4", K::Paragraph, "Normal", "Normal", 13, false, false},
      {"Heading5", "Heading 5", K::Paragraph, "Normal", "Normal", 14, false, false},
      {"Heading6", "Heading 6", K::Paragraph, "Normal", "Normal", 15, false, false},
      {"Heading7", "Heading 7", K::Paragraph, "Normal", "Normal", 16, false, false},
      {"Heading8", "Heading 8", K::Paragraph, "Normal", "Normal", 17, false, false},
      {"Heading9", "Heading 9", K::Paragraph, "Normal", "Normal", 18, false, false},
      {"Title", "Title", K::Paragraph, "Normal", "Normal", 10, true, false},
      {"Subtitle", "Subtitle", K::Paragraph, "Normal", "Normal", 11, true, false},
      {"SubtleEmphasis", "Subtle Emphasis", K::Character, "DefaultParagraphFont", none, 19, true, false},
      {"Emphasis", "Emphasis", K::Character, "DefaultParagraphFont", none, 20, true, false},
      {"IntenseEmphasis", "Intense Emphasis", K::Character, "DefaultParagraphFont", none, 21, true, false},
      {"Strong", "Strong", K::Character, "DefaultParagraphFont", none, 22, true, false},
      {"Quote", "Quote", K::Paragraph, "Normal", "Normal", 29, true, false},
      {"IntenseQuote", "Intense Quote", K::Paragraph, "Normal", "Normal", 30, true, false},
      {"SubtleReference", "Subtle Reference", K::Character, "DefaultParagraphFont", none, 31, true, false},
      {"IntenseReference", "Intense Reference", K::Character, "DefaultParagraphFont", none, 32, true, false},
      {"BookTitle", "Book Title", K::Character, "DefaultParagraphFont", none, 33, true, false},
      {"ListParagraph", "List Paragraph", K::Paragraph, "Normal", none, 34, true, false},
      {"Hyperlink", "Hyperlink", K::Character, "DefaultParagraphFont", none, 99, false, false},
      {"Caption", "Caption", K::Paragraph, "Normal", "Normal", 35, false, false},
      {"Header", "Header", K::Paragraph, "Normal", none, 99, false, false},
      {"Footer", "Footer", K::Paragraph, "Normal", none, 99, false, false},
      {"FootnoteText", "Footnote Text", K::Paragraph, "Normal", none, 99, false, false},
      {"FootnoteReference", "Footnote Reference", K::Character, "DefaultParagraphFont", none, 99, false, false},
      {"EndnoteText", "Endnote Text", K::Paragraph, "Normal", none, 99, false, false},
      {"EndnoteReference", "Endnote Reference", K::Character, "DefaultParagraphFont", none, 99, false, false},
      {"TOCHeading", "TOC Heading", K::Paragraph, "Heading1", "Normal", 39, false, false},
      {"TOC1", "TOC 1", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC2", "TOC 2", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC3", "TOC 3", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC4", "TOC 4", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC5", "TOC 5", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC6", "TOC 6", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC7", "TOC 7", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC8", "TOC 8", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TOC9", "TOC 9", K::Paragraph, "Normal", "Normal", 39, false, false},
      {"TableGrid", "Table Grid", K::Table, none, none, 59, false, false},
      {"TableNormal", "Normal Table", K::Table, none, none, std::nullopt, false, true},
      {"PlainTable1", "Plain Table 1", K::Table, "TableNormal", none, 60, false, false},
      {"GridTable1Light", "Grid Table 1 Light", K::Table, "TableNormal", none, 60, false, false},
      {"GridTable4AccentBlue", "Grid Table 4 \u2013 Blue", K::Table, "TableNormal", none, 60, false, false},
      {"ListTable3AccentBlue", "List Table 3 \u2013 Blue", K::Table, "TableNormal", none, 60, false, false},
      {"GridTable4AccentOrange", "Grid Table 4 \u2013 Orange", K::Table, "TableNormal", none, 60, false, false},
      {"ListTable3AccentOrange", "List Table 3 \u2013 Orange", K::Table, "TableNormal", none, 60, false, false},
      {"GridTable4AccentGreen", "Grid Table 4 \u2013 Green", K::Table, "TableNormal", none, 60, false, false},
      {"ListTable3AccentGreen", "List Table 3 \u2013 Green", K::Table, "TableNormal", none, 60, false, false},
      {"GridTable4AccentPurple", "Grid Table 4 \u2013 Purple", K::Table, "TableNormal", none, 60, false, false},
      {"ListTable3AccentPurple", "List Table 3 \u2013 Purple", K::Table, "TableNormal", none, 60, false, false},
  };
  const StyleSheet sheet = default_style_sheet();
  ASSERT_EQ(sheet.styles.size(), 54u);
  ASSERT_EQ(want.size(), 54u);
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& s = sheet.styles[i];
    const auto& w = want[i];
    SCOPED_TRACE(std::string(w.id));
    EXPECT_EQ(s.id, w.id);
    EXPECT_EQ(s.name, w.name);
    EXPECT_EQ(s.kind, w.kind);
    EXPECT_EQ(s.basedOn, w.based_on ? std::optional<std::string>(*w.based_on) : std::nullopt);
    EXPECT_EQ(s.next, w.next ? std::optional<std::string>(*w.next) : std::nullopt);
    EXPECT_EQ(s.priority, w.priority);
    EXPECT_EQ(s.quick, w.quick);
    EXPECT_EQ(s.hidden, w.hidden);
    EXPECT_TRUE(s.builtin);
    EXPECT_FALSE(s.locked);
    EXPECT_FALSE(s.default_);
    EXPECT_EQ(s.table.has_value(), s.kind == K::Table && s.id != "TableNormal");
    if (s.id.starts_with("Heading")) {
      EXPECT_EQ(s.linked, s.id + "Char");
    } else {
      EXPECT_FALSE(s.linked.has_value());
    }
  }
}

TEST(BuiltinStyles, DefaultsAndFormatting) {
  const StyleSheet sheet = default_style_sheet();
  CharProps chr;
  chr.font = "Aptos";
  chr.size = 12;
  chr.kern = 1;
  chr.lang = "en-US";
  EXPECT_EQ(sheet.defaultChr, chr);
  ParaProps para;
  para.space_before = 0;
  para.space_after = 8;
  para.line_spacing = LineSpacing::multiple(1.15f);
  para.widow_control = true;
  EXPECT_EQ(sheet.defaultPara, para);
  EXPECT_TRUE(sheet.defaultParaPresent);
  EXPECT_FALSE(sheet.latentStyles.has_value());

  EXPECT_TRUE(para_props_is_default(by_id(sheet, "Normal").para));
  EXPECT_TRUE(char_props_is_default(by_id(sheet, "Normal").chr));
  EXPECT_EQ(by_id(sheet, "TOC1").para.indent_left, 0.0f);  // set, not unset
  EXPECT_EQ(by_id(sheet, "TOC9").para.indent_left, 96.0f);

  const Style& h4 = by_id(sheet, "Heading4");
  EXPECT_EQ(h4.chr.italic, true);
  EXPECT_EQ(h4.chr.color, Color::from_rgb({0x0F, 0x47, 0x61}));
  EXPECT_EQ(h4.para.outline_level, 3);
  EXPECT_FALSE(by_id(sheet, "Heading5").chr.italic.has_value());
  EXPECT_EQ(by_id(sheet, "Heading1").chr.font, "Aptos Display");
  EXPECT_EQ(by_id(sheet, "TOCHeading").para.outline_level, 9);

  const Style& iq = by_id(sheet, "IntenseQuote");
  ASSERT_TRUE(iq.para.borders);
  EXPECT_EQ(iq.para.borders->top, (Border{BorderStyle::Single, 0.5f, Rgb{0x0F, 0x47, 0x61}, 10}));
  EXPECT_EQ(iq.para.borders->bottom, iq.para.borders->top);
  EXPECT_FALSE(iq.para.borders->left.has_value());

  const Style& header = by_id(sheet, "Header");
  ASSERT_TRUE(header.para.tabs);
  EXPECT_EQ(*header.para.tabs,
            (std::vector<TabStop>{{234, TabAlign::Center, TabLeader::None}, {468, TabAlign::Right, TabLeader::None}}));
  EXPECT_EQ(by_id(sheet, "Footer").para, header.para);
  EXPECT_EQ(by_id(sheet, "EndnoteText").chr.size, 10.0f);
  EXPECT_EQ(by_id(sheet, "EndnoteReference").chr.vert_align, VertAlign::Superscript);

  const Style& grid = by_id(sheet, "TableGrid");
  ASSERT_TRUE(grid.table && grid.table->borders);
  EXPECT_FALSE(grid.table->bandSize.has_value());
  EXPECT_FALSE(grid.table->borders->inside_v->color.has_value());
  EXPECT_EQ(grid.para.space_after, 0.0f);
  EXPECT_TRUE(para_props_is_default(by_id(sheet, "TableNormal").para));

  const Style& g4 = by_id(sheet, "GridTable4AccentGreen");
  EXPECT_EQ(g4.table->bandSize, 1u);
  EXPECT_EQ(g4.table->colBandSize, 1u);
  EXPECT_EQ(g4.table->headerFill, (Rgb{0x19, 0x6B, 0x24}));
  EXPECT_EQ(g4.table->bandFill, (Rgb{0xC1, 0xF0, 0xC8}));
  EXPECT_EQ(g4.table->headerChr.color, Color::from_rgb({255, 255, 255}));
  EXPECT_EQ(g4.table->firstColChr.bold, true);
  EXPECT_EQ(g4.table->borders->between->color, (Rgb{0xC1, 0xF0, 0xC8}));
  const Style& l3 = by_id(sheet, "ListTable3AccentPurple");
  EXPECT_FALSE(l3.table->borders->between.has_value());
  EXPECT_FALSE(l3.table->borders->inside_v.has_value());
  EXPECT_EQ(l3.table->totalBorderTop, (Border{BorderStyle::Single, 0.5f, Rgb{0x71, 0x2E, 0x8D}, 0}));
  EXPECT_TRUE(char_props_is_default(l3.table->firstColChr));
  EXPECT_TRUE(l3.table->regions.empty());
}

TEST(BuiltinStyles, FreshIndependentCopies) {
  StyleSheet a = default_style_sheet();
  StyleSheet b = default_style_sheet();
  EXPECT_EQ(a, b);
  a.styles[0].name = "Changed";
  a.defaultChr.font = "Other";
  EXPECT_EQ(b.styles[0].name, "Normal");
  EXPECT_NE(a, b);
  std::set<std::string> ids;
  for (const auto& s : b.styles) ids.insert(s.id);
  EXPECT_EQ(ids.size(), 54u);
}

Style plain(std::string id, std::optional<std::string> based_on = std::nullopt) {
  Style s;
  s.id = std::move(id);
  s.name = s.id;
  s.basedOn = std::move(based_on);
  return s;
}

TEST(StyleSheetPut, ReplacesInPlaceOrAppends) {
  StyleSheet sheet;
  style_sheet_put(sheet, plain("A"));
  style_sheet_put(sheet, plain("B"));
  Style b2 = plain("B");
  b2.quick = true;
  b2.name = "A";  // same display name as A: still a different style
  style_sheet_put(sheet, b2);
  ASSERT_EQ(sheet.styles.size(), 2u);
  EXPECT_EQ(sheet.styles[1], b2);
  style_sheet_put(sheet, plain("b"));  // ids are case-sensitive
  ASSERT_EQ(sheet.styles.size(), 3u);
  // Two styles with one id (as read from a file): the first one is replaced.
  sheet.styles.push_back(plain("A"));
  Style a2 = plain("A");
  a2.hidden = true;
  style_sheet_put(sheet, a2);
  EXPECT_TRUE(sheet.styles[0].hidden);
  EXPECT_FALSE(sheet.styles[3].hidden);
}

TEST(StyleSheetRemove, RepairsReferences) {
  struct Case {
    const char* name;
    std::vector<Style> styles;
    std::string remove;
    bool found;
    std::vector<std::pair<std::string, std::optional<std::string>>> parents;  // remaining ids and basedOn
  };
  const Case cases[] = {
      {"grandparent inherited", {plain("A", "B"), plain("B", "C"), plain("C")}, "B", true, {{"A", "C"}, {"C", std::nullopt}}},
      {"root removed", {plain("A", "B"), plain("B")}, "B", true, {{"A", std::nullopt}}},
      {"cycle not turned on itself", {plain("A", "B"), plain("B", "A")}, "B", true, {{"A", std::nullopt}}},
      {"missing id", {plain("A", "B")}, "Z", false, {{"A", "B"}}},
      {"case matters", {plain("A", "B"), plain("B")}, "b", false, {{"A", "B"}, {"B", std::nullopt}}},
      {"dangling parent kept", {plain("A", "Nowhere"), plain("X")}, "X", true, {{"A", "Nowhere"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StyleSheet sheet;
    sheet.styles = c.styles;
    auto removed = style_sheet_remove(sheet, c.remove);
    EXPECT_EQ(removed.has_value(), c.found);
    if (removed) {
      EXPECT_EQ(removed->id, c.remove);
    }
    ASSERT_EQ(sheet.styles.size(), c.parents.size());
    for (std::size_t i = 0; i < c.parents.size(); ++i) {
      EXPECT_EQ(sheet.styles[i].id, c.parents[i].first);
      EXPECT_EQ(sheet.styles[i].basedOn, c.parents[i].second);
    }
  }
}

TEST(StyleSheetRemove, ClearsNextAndLinked) {
  StyleSheet sheet;
  Style para = plain("Body");
  para.linked = "BodyChar";
  para.next = "Body";
  Style chr = plain("BodyChar");
  chr.kind = StyleKind::Character;
  chr.linked = "Body";
  Style other = plain("Other");
  other.next = "Body";
  sheet.styles = {para, chr, other};
  auto removed = style_sheet_remove(sheet, "Body");
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->linked, "BodyChar");
  EXPECT_FALSE(sheet.styles[0].linked.has_value());
  EXPECT_FALSE(sheet.styles[1].next.has_value());
  // Removing the first of two styles with one id leaves the second in place.
  sheet.styles.push_back(plain("Dup"));
  sheet.styles.push_back(plain("Dup"));
  sheet.styles.back().quick = true;
  style_sheet_remove(sheet, "Dup");
  EXPECT_EQ(std::count_if(sheet.styles.begin(), sheet.styles.end(), [](const Style& s) { return s.id == "Dup"; }), 1);
  EXPECT_TRUE(sheet.styles.back().quick);
}

TEST(StyleSetup, EmptySheetAndConstructors) {
  StyleSheet empty = empty_style_sheet();
  EXPECT_TRUE(empty.styles.empty());
  EXPECT_TRUE(empty.defaultParaPresent);
  EXPECT_TRUE(char_props_is_default(empty.defaultChr));
  EXPECT_FALSE(empty.latentStyles.has_value());
  EXPECT_EQ(style_sheet_new(), empty);

  TableStyleParts parts;
  parts.bandSize = 7;
  Style t = builtin_table_style("T", "T name", parts);
  EXPECT_EQ(t.table->bandSize, 1u);
  EXPECT_EQ(t.table->colBandSize, 1u);
  EXPECT_EQ(t.basedOn, "TableNormal");
  EXPECT_EQ(t.priority, 60u);
  EXPECT_EQ(t.para.line_spacing, LineSpacing::multiple(1));
  Style c = builtin_character_style("C", "C name", 5, CharProps{});
  EXPECT_EQ(c.basedOn, "DefaultParagraphFont");
  EXPECT_TRUE(c.quick);
  EXPECT_EQ(c.kind, StyleKind::Character);
}

TEST(StyleSetup, UniqueStyleId) {
  StyleSheet sheet;
  EXPECT_EQ(unique_style_id(sheet, "My Style!"), "MyStyle");
  sheet.styles = {plain("MyStyle"), plain("MyStyle1")};
  EXPECT_EQ(unique_style_id(sheet, "My Style!"), "MyStyle2");
  EXPECT_EQ(unique_style_id(sheet, " - !"), "Style");
  sheet.styles.push_back(plain("Style"));
  EXPECT_EQ(unique_style_id(sheet, "***"), "Style1");
  EXPECT_EQ(unique_style_id(sheet, "Überschrift 2"), "Überschrift2");
  EXPECT_EQ(unique_style_id(sheet, "見出し 1"), "見出し1");
  // Names are not compared, only ids.
  Style named = plain("X");
  named.name = "Fresh";
  sheet.styles.push_back(named);
  EXPECT_EQ(unique_style_id(sheet, "Fresh"), "Fresh");
}

TEST(StyleSetup, GalleryOrder) {
  Style a = plain("a");
  a.name = "Title";
  a.priority = 10;
  Style b = plain("b");
  b.name = "Body Text";
  Style c = plain("c");
  c.name = "Heading 1";
  Style d = plain("d");
  d.name = "Aaa";
  d.priority = 99;
  std::vector<Style> list{c, b, a, d};
  std::stable_sort(list.begin(), list.end(), style_gallery_order);
  std::vector<std::string> names;
  for (const auto& s : list) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "Aaa", "Body Text", "Heading 1"}));
}

TEST(StyleSetup, AddBuiltinQuickStyles) {
  StyleSheet sheet;
  Style normal = plain("Normal");
  normal.builtin = true;  // counterpart without quick or priority
  Style strong = plain("MyStrong");
  strong.name = "STRONG";  // same name, other case, not built-in: left alone
  strong.kind = StyleKind::Character;
  Style title = plain("Title");
  title.builtin = true;
  title.priority = 3;  // its own priority stays
  sheet.styles = {normal, strong, title};
  add_builtin_quick_styles(sheet);
  EXPECT_TRUE(sheet.styles[0].quick);
  EXPECT_EQ(sheet.styles[0].priority, 0u);
  EXPECT_FALSE(sheet.styles[1].quick);
  EXPECT_EQ(sheet.styles[2].priority, 3u);
  std::vector<std::string> added;
  for (std::size_t i = 3; i < sheet.styles.size(); ++i) added.push_back(sheet.styles[i].id);
  // Every quick built-in style other than table styles that was missing, in built-in
  // order; headings bring no linked style because the built-in sheet has none.
  EXPECT_EQ(added, (std::vector<std::string>{"NoSpacing", "Heading1", "Heading2", "Heading3", "Subtitle",
                                             "SubtleEmphasis", "Emphasis", "IntenseEmphasis", "Quote",
                                             "IntenseQuote", "SubtleReference", "IntenseReference", "BookTitle",
                                             "ListParagraph"}));
  const StyleSheet builtins = default_style_sheet();
  EXPECT_EQ(by_id(sheet, "IntenseQuote"), by_id(builtins, "IntenseQuote"));
  // Running it again changes nothing.
  StyleSheet again = sheet;
  add_builtin_quick_styles(again);
  EXPECT_EQ(again, sheet);
}

}  // namespace
}  // namespace inkwright::doc
