// Property records read back on both roads: character and paragraph
// properties with their sub-records and tracked changes, section properties,
// text effects, the style sheet and the list definitions. Sub-records are
// read through the property record that holds them.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <doc/numbering.h>
#include <doc/style_sheet.h>

#include "read_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

template <class T>
T read_ok(Road road, std::string_view text) {
  auto r = read_as<T>(road, text);
  EXPECT_TRUE(r.has_value()) << road_name(road) << ": " << text << ": " << r.error().text();
  return r ? std::move(*r) : T{};
}

template <class T>
std::string read_error(Road road, std::string_view text) {
  auto r = read_as<T>(road, text);
  EXPECT_FALSE(r.has_value()) << road_name(road) << ": " << text;
  return r ? std::string() : r.error().message;
}

struct Refusal {
  std::string_view text;
  std::string_view message;
};

template <class T>
void expect_refusals(std::span<const Refusal> cases) {
  for (const Refusal& c : cases)
    for (Road road : kRoads) {
      SCOPED_TRACE(std::string(road_name(road)) + ": " + std::string(c.text));
      EXPECT_EQ(read_error<T>(road, c.text), c.message);
    }
}

TEST(ReadProps, CharPropsFormsAndColours) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_TRUE(doc::char_props_is_default(read_ok<doc::CharProps>(road, "{}")));
    EXPECT_TRUE(doc::char_props_is_default(read_ok<doc::CharProps>(road, "[]")));
    EXPECT_TRUE(doc::char_props_is_default(read_ok<doc::CharProps>(road, R"({"bold": null, "Bold": true})")));
    std::string nulls = "[null";
    for (int i = 1; i < 44; ++i) nulls += ", null";
    EXPECT_TRUE(doc::char_props_is_default(read_ok<doc::CharProps>(road, nulls + "]")));
    EXPECT_EQ(read_error<doc::CharProps>(road, nulls + ", null]"), "trailing characters");

    auto three = read_ok<doc::CharProps>(road, R"(["Strong", "Arial", null, 12])");
    EXPECT_EQ(three.style, "Strong");
    EXPECT_EQ(three.font, "Arial");
    EXPECT_EQ(three.size, 12.0f);
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"size": 11.0})").size, 11.0f);
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"ins": 3})").ins, 3u);

    for (std::string_view automatic : {R"({"color": "AUTO"})", R"({"color": "Automatic"})",
                                       R"({"color": {"Auto": null}})", R"({"color": "Auto"})"})
      EXPECT_EQ(read_ok<doc::CharProps>(road, automatic).color, doc::Color::automatic()) << automatic;
    for (std::string_view red : {R"({"color": {"Rgb": [255, 0, 0]}})", R"({"color": {"Rgb": "ff0000"}})",
                                 R"({"color": " #FF0000 "})"})
      EXPECT_EQ(read_ok<doc::CharProps>(road, red).color, doc::Color::from_rgb({255, 0, 0})) << red;
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"shading": "#ffff00"})").shading, (doc::Rgb{255, 255, 0}));
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"shading": [255, 255, 0]})").shading, (doc::Rgb{255, 255, 0}));
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"ligatures": [true]})").ligatures,
              (doc::Ligatures{true, false, false, false}));
    EXPECT_EQ(read_ok<doc::CharProps>(road, R"({"ligatures": {}})").ligatures, doc::Ligatures{});
  }
  const Refusal refusals[] = {
      {R"({"size": "11"})", "invalid type: string \"11\", expected f32"},
      {R"({"ins": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"ins": 1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"bold": null, "bold": true})", "duplicate field `bold`"},
      {R"({"color": " auto"})", "invalid value: string \" auto\", expected `auto`, `RRGGBB` or `#RRGGBB`"},
      {R"({"color": "red"})", "invalid value: string \"red\", expected `auto`, `RRGGBB` or `#RRGGBB`"},
      {R"({"color": [255, 0, 0]})", "invalid type: sequence, expected string or map"},
      {R"({"color": {"Auto": null, "Rgb": [1, 2, 3]}})", "invalid value: map, expected map with a single key"},
      {R"({"color": {"rgb": [1, 2, 3]}})", "unknown variant `rgb`, expected `Auto` or `Rgb`"},
      {R"({"color": {"Auto": 1}})", "invalid type: integer `1`, expected unit"},
      {R"({"color": {"Rgb": [1, 2]}})", "invalid length 2, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"color": 5})", "invalid type: integer `5`, expected string or map"},
      {R"({"shading": "auto"})", "invalid value: string \"auto\", expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"shading": [1, 2]})", "invalid length 2, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"shading": [1, 2, 3, 4]})", "invalid length 4, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"shading": [1, 2, 256]})", "invalid value: integer `256`, expected u8"},
      {R"({"shading": [1, 2, 3,]})", "trailing comma"},
      {R"({"underlineColor": {}})", "invalid type: map, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"ligatures": {"standard": null}})", "invalid type: null, expected a boolean"},
      {R"({"ligatures": [true, true, true, true, true]})", "trailing characters"},
      {R"({"eastAsianLayout": {"combineBrackets": "oval"}})",
       "unknown variant `oval`, expected one of `none`, `round`, `square`, `angle`, `curly`"},
      {R"({"border": {"style": null}})", "expected value"},
      {"5", "invalid type: integer `5`, expected struct CharProps"},
  };
  expect_refusals<doc::CharProps>(refusals);
}

TEST(ReadProps, TrackedChangesNestAndNeedBothKeys) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    auto one = read_ok<doc::CharProps>(road, R"({"fmtChange": {"rev": 2, "old": {}, "note": [1]}})");
    ASSERT_TRUE(one.fmt_change.has_value());
    EXPECT_EQ(one.fmt_change->rev, 2u);
    EXPECT_TRUE(doc::char_props_is_default(one.fmt_change->old));
    auto array = read_ok<doc::CharProps>(road, R"({"fmtChange": [3, {"bold": true}]})");
    EXPECT_EQ(array.fmt_change->old.bold, true);
    EXPECT_FALSE(read_ok<doc::CharProps>(road, R"({"fmtChange": null})").fmt_change.has_value());
    auto two = read_ok<doc::ParaProps>(road, R"({"fmtChange": {"rev": 0, "old": {"fmtChange": {"rev": 1, "old": {}}}}})");
    ASSERT_TRUE(two.fmt_change.has_value());
    ASSERT_TRUE(two.fmt_change->old.fmt_change.has_value());
    EXPECT_EQ(two.fmt_change->old.fmt_change->rev, 1u);
  }
  const Refusal refusals[] = {
      {R"({"fmtChange": {}})", "missing field `rev`"},
      {R"({"fmtChange": {"old": {}}})", "missing field `rev`"},
      {R"({"fmtChange": {"rev": 1}})", "missing field `old`"},
      {R"({"fmtChange": {"rev": 1, "rev": 2, "old": {}}})", "duplicate field `rev`"},
      {R"({"fmtChange": {"rev": -1, "old": {}}})", "invalid value: integer `-1`, expected u32"},
      {R"({"fmtChange": {"rev": 1, "old": null}})", "invalid type: null, expected struct CharProps"},
      {R"({"fmtChange": [3]})", "invalid length 1, expected struct PropChange with 2 elements"},
      {R"({"fmtChange": []})", "invalid length 0, expected struct PropChange with 2 elements"},
      {R"({"fmtChange": 3})", "invalid type: integer `3`, expected struct PropChange"},
  };
  expect_refusals<doc::CharProps>(refusals);
}

TEST(ReadProps, ParaPropsAndTheirSubRecords) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_TRUE(doc::para_props_is_default(read_ok<doc::ParaProps>(road, R"({"align": null})")));
    EXPECT_EQ(read_ok<doc::ParaProps>(road, R"({"align": {"center": null}})").align, doc::Align::Center);
    auto tabs = read_ok<doc::ParaProps>(road, R"({"tabs": []})");
    ASSERT_TRUE(tabs.tabs.has_value());
    EXPECT_TRUE(tabs.tabs->empty());
    EXPECT_FALSE(read_ok<doc::ParaProps>(road, R"({"tabs": null})").tabs.has_value());
    EXPECT_EQ(read_ok<doc::ParaProps>(road, R"({"indentFirst": -18})").indent_first, -18.0f);
    auto two = read_ok<doc::ParaProps>(road, R"(["Heading1", "center"])");
    EXPECT_EQ(two.style, "Heading1");
    EXPECT_EQ(two.align, doc::Align::Center);

    auto tab = read_ok<doc::ParaProps>(road, R"({"tabs": [[72], {"pos": 10, "leader": "dot"}]})");
    ASSERT_EQ(tab.tabs->size(), 2u);
    EXPECT_EQ(tab.tabs->at(0).pos, 72.0f);
    EXPECT_EQ(tab.tabs->at(0).align, doc::TabAlign::Left);
    EXPECT_EQ(tab.tabs->at(1).leader, doc::TabLeader::Dot);

    for (std::string_view text : {R"({"lineSpacing": {"rule": "atLeast", "value": 12}})",
                                  R"({"lineSpacing": {"value": 12, "note": [1], "rule": "atLeast"}})",
                                  R"({"lineSpacing": {"value": 12, "rule": {"atLeast": null}}})",
                                  R"({"lineSpacing": ["atLeast", 12]})"})
      EXPECT_EQ(read_ok<doc::ParaProps>(road, text).line_spacing, doc::LineSpacing::at_least(12)) << text;

    for (std::string_view text : {"{}", "[]"}) {
      auto frame = read_ok<doc::ParaProps>(road, R"({"frame": )" + std::string(text) + "}").frame;
      ASSERT_TRUE(frame.has_value());
      EXPECT_EQ(*frame, doc::TextFrame{});
    }
    auto frame = *read_ok<doc::ParaProps>(road, R"({"frame": [100, null, true]})").frame;
    EXPECT_EQ(frame.w, 100.0f);
    EXPECT_FALSE(frame.h.has_value());
    EXPECT_TRUE(frame.h_exact);
    EXPECT_TRUE(read_ok<doc::ParaProps>(road, R"({"frame": {"w": null}})").frame.has_value());
    auto change = read_ok<doc::ParaProps>(road, R"({"numChange": {}})");
    ASSERT_TRUE(change.num_change.has_value());
    EXPECT_EQ(*change.num_change, doc::NumChange{});
  }
  const Refusal refusals[] = {
      {R"({"align": null, "align": "left"})", "duplicate field `align`"},
      {R"({"align": "Left"})", "unknown variant `Left`, expected one of `left`, `center`, `right`, `justify`, "
                               "`distribute`"},
      {R"({"outlineLevel": 256})", "invalid value: integer `256`, expected u8"},
      {R"({"lineSpacing": {"rule": "multiple"}})", "missing field `value`"},
      {R"({"lineSpacing": {"value": 1}})", "missing field `rule`"},
      {R"({"lineSpacing": {}})", "missing field `rule`"},
      {R"({"lineSpacing": {"rule": "atleast", "value": 1}})",
       "unknown variant `atleast`, expected one of `multiple`, `atLeast`, `exactly`"},
      {R"({"lineSpacing": {"rule": "exactly", "value": 1, "value": 1}})", "duplicate field `value`"},
      {R"({"lineSpacing": {"value": 1, "rule": "exactly", "rule": "exactly"}})", "duplicate field `rule`"},
      {R"({"lineSpacing": {"rule": "exactly", "value": "1.5"}})", "invalid type: string \"1.5\", expected f32"},
      {R"({"lineSpacing": {"value": "1.5", "rule": "exactly"}})", "invalid type: string \"1.5\", expected f32"},
      {R"({"lineSpacing": {"value": 1e39, "rule": "exactly"}})", "number out of range"},
      {R"({"lineSpacing": {"rule": {"atLeast": 1}, "value": 1}})", "invalid type: integer `1`, expected unit"},
      {R"({"lineSpacing": ["atLeast"]})", "invalid length 1, expected adjacently tagged enum LineSpacing"},
      {R"({"lineSpacing": []})", "invalid length 0, expected adjacently tagged enum LineSpacing"},
      {R"({"lineSpacing": [1, 12]})", "invalid type: integer `1`, expected variant identifier"},
      {R"({"lineSpacing": ["exactly", 12, 1]})", "trailing characters"},
      {R"({"lineSpacing": 1.5})", "invalid type: floating point `1.5`, expected adjacently tagged enum LineSpacing"},
      {R"({"tabs": [{"align": "left"}]})", "missing field `pos`"},
      {R"({"tabs": [[]]})", "invalid length 0, expected struct TabStop with 3 elements"},
      {R"({"tabs": [[72, "decimal", "dot", 1]]})", "trailing characters"},
      {R"({"numbering": {"level": 0}})", "missing field `num`"},
      {R"({"numbering": {"num": 3}})", "missing field `level`"},
      {R"({"numbering": [3]})", "invalid length 1, expected struct NumRef with 2 elements"},
      {R"({"numbering": {"num": 1, "level": 1.5}})", "invalid type: floating point `1.5`, expected u8"},
      {R"({"frame": {"x": null}})", "invalid type: null, expected f32"},
      {R"({"frame": {"hExact": null}})", "invalid type: null, expected a boolean"},
      {R"({"frame": {"wrap": null}})", "invalid type: null, expected a string"},
      {R"({"frame": [1, 2, false, 0, 0, null, null, "", "", "", 0, 0, 1]})", "trailing characters"},
      {R"({"borders": {"insideV": 1, "top": {"style": "solid"}}})",
       "unknown variant `solid`, expected one of `none`, `single`, `double`, `dotted`, `dashed`, `thick`, `triple`, "
       "`dotDash`, `wave`"},
  };
  expect_refusals<doc::ParaProps>(refusals);
}

TEST(ReadProps, BordersAndBorderLines) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::Border>(road, "{}"), doc::Border{});
    EXPECT_EQ(read_ok<doc::Border>(road, "[]"), doc::Border{});
    EXPECT_FALSE(read_ok<doc::Border>(road, R"({"color": null})").color.has_value());
    auto sides = read_ok<doc::Borders>(road, R"({"inside_v": {"style": "single", "width": 0.5}, "insideV": 1})");
    ASSERT_TRUE(sides.inside_v.has_value());
    EXPECT_EQ(sides.inside_v->style, doc::BorderStyle::Single);
    EXPECT_FALSE(sides.top.has_value());
  }
}

TEST(ReadProps, SectionPropsTakeTheNewDocumentsSection) {
  const doc::SectionProps fresh;
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::SectionProps>(road, "{}"), fresh);
    EXPECT_EQ(read_ok<doc::SectionProps>(road, "[]"), fresh);
    auto a4 = read_ok<doc::SectionProps>(road, R"(["continuous", 595.3, 841.9])");
    EXPECT_EQ(a4.start, doc::SectionStart::Continuous);
    EXPECT_EQ(a4.page_h, 841.9f);
    EXPECT_EQ(a4.margin_top, 72.0f);
    auto s = read_ok<doc::SectionProps>(road, R"({"pageW": 595, "columns": {"count": 2}, "lineNumbers": {},
        "docGrid": {"type": "lines"}, "headers": {"default": 3, "first": null}, "start": {"oddPage": null}})");
    EXPECT_EQ(s.page_h, 792.0f);
    EXPECT_EQ(s.columns.count, 2u);
    EXPECT_EQ(s.columns.space, 36.0f);
    ASSERT_TRUE(s.line_numbers.has_value());
    EXPECT_EQ(s.line_numbers->count_by, 1u);
    ASSERT_TRUE(s.doc_grid.has_value());
    EXPECT_EQ(s.doc_grid->line_pitch, 18.0f);
    EXPECT_EQ(s.headers.default_, 3u);
    EXPECT_FALSE(s.headers.first.has_value());
    EXPECT_EQ(s.start, doc::SectionStart::OddPage);
    auto nested = read_ok<doc::SectionProps>(road, R"({"fmtChange": {"rev": 1, "old": {"fmtChange": [2, {}]}}})");
    ASSERT_TRUE(nested.fmt_change.has_value());
    EXPECT_EQ(nested.fmt_change->old.fmt_change->rev, 2u);
  }
  const Refusal refusals[] = {
      {R"({"pageW": "612"})", "invalid type: string \"612\", expected f32"},
      {R"({"pageW": null})", "invalid type: null, expected f32"},
      {R"({"pageW": 1, "pageW": 1})", "duplicate field `pageW`"},
      {R"({"pageNumStart": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"columns": null})", "invalid type: null, expected struct Columns"},
      {R"({"columns": {"widths": null}})", "invalid type: null, expected a sequence"},
      {R"({"footnotePr": null})", "invalid type: null, expected struct NoteProps"},
      {R"({"docGrid": {"charSpace": 2147483648}})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"pageNumFormat": null})", "expected value"},
  };
  expect_refusals<doc::SectionProps>(refusals);
}

TEST(ReadProps, TextEffectsDefaults) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::TextEffects>(road, R"({"fill": null, "outline": null, "shadow": null, "glow": null,
        "reflection": null, "softEdge": 3})"),
              doc::TextEffects{});
    auto e = read_ok<doc::TextEffects>(road, R"({"outline": {}, "shadow": {}, "glow": {"color": "FF0000",
        "size": 10}, "reflection": []})");
    EXPECT_EQ(e.outline->color, (doc::Rgb{0, 0, 0}));
    EXPECT_EQ(e.outline->width, 0.75f);
    EXPECT_EQ(e.shadow->transparency, 60.0f);
    EXPECT_EQ(e.shadow->blur, 4.0f);
    EXPECT_EQ(e.shadow->distance, 3.0f);
    EXPECT_EQ(e.shadow->angle, 45.0f);
    EXPECT_EQ(e.glow->color, (doc::Rgb{255, 0, 0}));
    EXPECT_EQ(e.glow->size, 10.0f);
    EXPECT_EQ(e.glow->transparency, 60.0f);
    EXPECT_EQ(e.reflection->transparency, 50.0f);
    EXPECT_EQ(e.reflection->blur, 0.5f);
    EXPECT_FALSE(read_ok<doc::TextEffects>(road, R"({"outline": {"color": null}})").outline->color.has_value());
    EXPECT_EQ(read_ok<doc::TextEffects>(road, R"({"glow": {}})").glow->color, (doc::Rgb{21, 96, 130}));
    auto shadow = read_ok<doc::TextEffects>(road, R"({"shadow": ["000000", 40, 2]})").shadow;
    EXPECT_EQ(shadow->transparency, 40.0f);
    EXPECT_EQ(shadow->blur, 2.0f);
    EXPECT_EQ(shadow->distance, 3.0f);
    auto solid = read_ok<doc::TextEffects>(road, R"({"fill": {"color": [0, 255, 0], "type": "solid"}})").fill;
    ASSERT_TRUE(solid.has_value());
    EXPECT_EQ(std::get<doc::TextFillSolid>(*solid).color, (doc::Rgb{0, 255, 0}));
    EXPECT_TRUE(std::holds_alternative<doc::TextFillNone>(
        *read_ok<doc::TextEffects>(road, R"({"fill": {"type": "none", "color": 1}})").fill));
  }
  const Refusal refusals[] = {
      {R"({"shadow": {"color": [1, 2, 3, 4]}})", "invalid length 4, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"shadow": {"color": null}})", "invalid type: null, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {R"({"glow": {}, "glow": null})", "duplicate field `glow`"},
      {R"({"fill": {"type": "solid"}})", "missing field `color`"},
      {R"({"fill": {"color": [1, 2, 3]}})", "missing field `type`"},
      {R"({"fill": {"type": "pattern"}})", "unknown variant `pattern`, expected one of `none`, `solid`, `gradient`"},
      {R"({"fill": "solid"})", "invalid type: string \"solid\", expected internally tagged enum TextFill"},
      {R"({"fill": ["solid"]})", "invalid length 0, expected struct variant TextFill::Solid with 2 elements"},
  };
  expect_refusals<doc::TextEffects>(refusals);
}

TEST(ReadProps, StyleSheetTakesTheBuiltInSheet) {
  const doc::StyleSheet builtin = doc::default_style_sheet();
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::StyleSheet>(road, "{}"), builtin);
    EXPECT_EQ(read_ok<doc::StyleSheet>(road, "[]"), builtin);
    auto only_styles = read_ok<doc::StyleSheet>(road, R"({"styles": []})");
    EXPECT_TRUE(only_styles.styles.empty());
    EXPECT_EQ(only_styles.defaultChr, builtin.defaultChr);
    auto two = read_ok<doc::StyleSheet>(road, R"([{"bold": true}, {}])");
    EXPECT_EQ(two.defaultChr.bold, true);
    EXPECT_TRUE(doc::para_props_is_default(two.defaultPara));
    EXPECT_EQ(two.styles, builtin.styles);
    EXPECT_EQ(read_ok<doc::StyleSheet>(road, R"({"latentStyles": ""})").latentStyles, "");

    auto sheet = read_ok<doc::StyleSheet>(road, R"({"styles": [{}, ["T", "Table", {"table": null}, null, null, null,
        {}, {}, 4294967295, false, false, false, false, false, {"cellMargins": [5, 5.4, 5, 5.4],
        "regions": {"swCell": {}, "wholeTable": {"align": "justify"}, "firstRow": [{}, "00FF00"],
        "firstRow": {"vAlign": "bottom"}}}]]})");
    ASSERT_EQ(sheet.styles.size(), 2u);
    EXPECT_EQ(sheet.styles[0].kind, doc::StyleKind::Paragraph);
    const doc::Style& t = sheet.styles[1];
    EXPECT_EQ(t.kind, doc::StyleKind::Table);
    EXPECT_EQ(t.priority, 4294967295u);
    ASSERT_TRUE(t.table.has_value());
    EXPECT_EQ(t.table->cellMargins, (doc::Margins{5, 5.4f, 5, 5.4f}));
    ASSERT_EQ(t.table->regions.size(), 3u);
    EXPECT_EQ(t.table->regions.begin()->first, doc::TableRegion::WholeTable);
    EXPECT_EQ(t.table->regions.at(doc::TableRegion::FirstRow).vAlign, doc::CellVAlign::Bottom);
    EXPECT_FALSE(t.table->regions.at(doc::TableRegion::FirstRow).fill.has_value());
  }
  const Refusal refusals[] = {
      {R"({"styles": null})", "invalid type: null, expected a sequence"},
      {R"({"styles": [{"kind": "Paragraph"}]})",
       "unknown variant `Paragraph`, expected one of `paragraph`, `character`, `table`, `numbering`"},
      {R"({"styles": [{"basedOn": null, "basedOn": "x"}]})", "duplicate field `basedOn`"},
      {R"({"styles": [{"priority": -1}]})", "invalid value: integer `-1`, expected u32"},
      {R"({"styles": [{"table": {"headerChr": null}}]})", "invalid type: null, expected struct CharProps"},
      {R"({"styles": [{"table": {"cellMargins": [1, 2, 3]}}]})", "invalid length 3, expected an array of length 4"},
      {R"({"styles": [{"table": {"cellMargins": {}}}]})", "invalid type: map, expected an array of length 4"},
      {R"({"styles": [{"table": {"regions": null}}]})", "invalid type: null, expected a map"},
      {R"({"styles": [{"table": {"regions": {"firstrow": {}}}}]})",
       "unknown variant `firstrow`, expected one of `wholeTable`, `firstRow`, `lastRow`, `firstCol`, `lastCol`, "
       "`band1Vert`, `band2Vert`, `band1Horz`, `band2Horz`, `neCell`, `nwCell`, `seCell`, `swCell`"},
      {R"({"styles": [{"table": {"regions": {"firstRow": null}}}]})",
       "invalid type: null, expected struct PartFormat"},
      {R"({"styles": [{"table": {"bandSize": 1.5}}]})", "invalid type: floating point `1.5`, expected u32"},
  };
  expect_refusals<doc::StyleSheet>(refusals);
}

TEST(ReadProps, ListDefinitions) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    auto n = read_ok<doc::Numbering>(road, R"({"abstracts": [{}, {"levels": [{}, [], [5, "upperRoman"],
        {"restart": false}]}], "nums": [[5, 2], {"startOverrides": [[0, 3], [0, 5]],
        "levelOverrides": [[9, {"text": "%9:"}]]}]})");
    ASSERT_EQ(n.abstracts.size(), 2u);
    EXPECT_EQ(n.abstracts[0].id, 0u);
    EXPECT_TRUE(n.abstracts[0].levels.empty());
    const auto& levels = n.abstracts[1].levels;
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0], doc::level_default());
    EXPECT_EQ(levels[1], doc::level_default());
    EXPECT_EQ(levels[2].start, 5u);
    EXPECT_EQ(levels[2].format, doc::NumFormat::UpperRoman);
    EXPECT_EQ(levels[2].text, "%1.");
    EXPECT_FALSE(levels[3].restart);
    ASSERT_EQ(n.nums.size(), 2u);
    EXPECT_EQ(n.nums[0].id, 5u);
    EXPECT_EQ(n.nums[0].abstractId, 2u);
    EXPECT_EQ(n.nums[1].startOverrides.size(), 2u);
    EXPECT_EQ(n.nums[1].levelOverrides.at(0).second.text, "%9:");
    EXPECT_EQ(n.nums[1].levelOverrides.at(0).second.indent, 36.0f);
  }
  const Refusal refusals[] = {
      {R"({"abstracts": null})", "invalid type: null, expected a sequence"},
      {R"({"abstracts": [{"levels": [{"text": null}]}]})", "invalid type: null, expected a string"},
      {R"({"abstracts": [{"levels": [{"restartAfter": 300}]}]})", "invalid value: integer `300`, expected u8"},
      {R"({"abstracts": [{"levels": [{"format": "UpperRoman"}]}]})", "unknown variant `UpperRoman`, expected one of "
                                                                    "`decimal`, `upperRoman`, `lowerRoman`, "
                                                                    "`upperLetter`, `lowerLetter`, `ordinal`, "
                                                                    "`cardinalText`, `ordinalText`, `decimalZero`, "
                                                                    "`bullet`, `none`, `hex`, `chicago`, "
                                                                    "`ideographDigital`, `japaneseCounting`, "
                                                                    "`aiueo`, `iroha`, `decimalFullWidth`, "
                                                                    "`decimalHalfWidth`, `japaneseLegal`, "
                                                                    "`japaneseDigitalTenThousand`, "
                                                                    "`decimalEnclosedCircle`, `decimalFullWidth2`, "
                                                                    "`aiueoFullWidth`, `irohaFullWidth`, `ganada`, "
                                                                    "`chosung`, `decimalEnclosedFullstop`, "
                                                                    "`decimalEnclosedParen`, "
                                                                    "`decimalEnclosedCircleChinese`, "
                                                                    "`ideographEnclosedCircle`, "
                                                                    "`ideographTraditional`, `ideographZodiac`, "
                                                                    "`ideographZodiacTraditional`, "
                                                                    "`taiwaneseCounting`, "
                                                                    "`ideographLegalTraditional`, "
                                                                    "`taiwaneseCountingThousand`, "
                                                                    "`taiwaneseDigital`, `chineseCounting`, "
                                                                    "`chineseLegalSimplified`, "
                                                                    "`chineseCountingThousand`, `koreanDigital`, "
                                                                    "`koreanCounting`, `koreanLegal`, "
                                                                    "`koreanDigital2`, `vietnameseCounting`, "
                                                                    "`russianLower`, `russianUpper`, "
                                                                    "`numberInDash`, `hebrew1`, `hebrew2`, "
                                                                    "`arabicAlpha`, `arabicAbjad`, `hindiVowels`, "
                                                                    "`hindiConsonants`, `hindiNumbers`, "
                                                                    "`hindiCounting`, `thaiLetters`, `thaiNumbers`, "
                                                                    "`thaiCounting`, `bahtText`, `dollarText`"},
      {R"({"nums": [{"startOverrides": {"0": 3}}]})", "invalid type: map, expected a sequence"},
      {R"({"nums": [{"startOverrides": [{"level": 0}]}]})", "invalid type: map, expected a tuple of size 2"},
      {R"({"nums": [{"startOverrides": [[256, 1]]}]})", "invalid value: integer `256`, expected u8"},
      {R"({"nums": [{"startOverrides": [[1]]}]})", "invalid length 1, expected a tuple of size 2"},
      {R"({"nums": [{"startOverrides": [[1, 2, 3]]}]})", "trailing characters"},
      {R"({"abstracts": [{"multiLevelType": 5, "id": 1.5}]})", "invalid type: floating point `1.5`, expected u32"},
  };
  expect_refusals<doc::Numbering>(refusals);
}

}  // namespace
}  // namespace inkwright::native
