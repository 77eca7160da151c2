// The value form of records (keys in byte order, singles widened to doubles)
// and the writing of numbers that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <base/json.h>
#include <native/native_json.h>

#include "native_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NativeValue, KeysComeOutInByteOrderWithTheSameTests) {
  struct Case {
    std::string_view name;
    base::JsonValue value;
    std::string_view printed;
  };
  doc::ChartSpec chart;
  chart.title = "T";
  chart.series.push_back(doc::ChartSeries{"s", {1.5, std::nullopt}});
  doc::CharProps chars;
  chars.size = 0.1f;
  chars.color = doc::Color::from_rgb({0, 128, 255});
  chars.underline = doc::Underline::Wave;
  doc::TextBody body;
  body.autoFit = true;
  doc::SectionProps section;
  const Case cases[] = {
      {"chart", docjson_chart_spec_to_value(chart),
       R"({"categories":[],"dataLabels":false,"legend":null,"series":[{"name":"s","values":[1.5,null]}],)"
       R"("title":"T","type":"column"})"},
      {"char props widen singles", docjson_char_props_to_value(chars),
       R"({"color":{"Rgb":[0,128,255]},"size":0.10000000149011612,"underline":"wave"})"},
      {"text body", docjson_text_body_to_value(body),
       R"({"anchor":"top","autoFit":true,"inset":null,"next":null,"vert":"horz"})"},
      {"custom property", docjson_custom_prop_to_value(doc::CustomProp{"n", "lpwstr", "v"}),
       R"({"kind":"lpwstr","name":"n","value":"v"})"},
      {"new section starts with its byte-ordered keys", docjson_section_props_to_value(section),
       R"({"columns":{"count":1,"separator":false,"space":36.0,"widths":[]},"docGrid":null,"footer":36.0,)"
       R"("footers":{"default":null,"even":null,"first":null},"gutter":0.0,"header":36.0,)"
       R"("headers":{"default":null,"even":null,"first":null},"landscape":false,"lineNumbers":null,)"
       R"("marginBottom":72.0,"marginLeft":72.0,"marginRight":72.0,"marginTop":72.0,"pageBorders":null,)"
       R"("pageH":792.0,"pageNumFormat":"decimal","pageNumStart":null,"pageW":612.0,"rtl":false,)"
       R"("start":"nextPage","titlePage":false,"valign":"top"})"},
      {"image object", docjson_inline_object_to_value(doc::InlineObject{doc::object::Image{}}),
       R"({"alt":"","crop":[0.0,0.0,0.0,0.0],"float":{"dist":0.0,"distBottom":0.0,"distTop":0.0,)"
       R"("effect":[0.0,0.0,0.0,0.0],"hRel":"column","vRel":"column","wrap":"inline","x":0.0,"y":0.0},)"
       R"("h":0.0,"media":"","type":"image","w":0.0})"},
      {"empty paragraph", docjson_paragraph_to_value(doc::Paragraph{}), R"({"runs":[],"text":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::to_json_text(c.value), c.printed);
  }
}

TEST(NativeValue, ValueFormHoldsTheSameKeysAsTheTextForm) {
  doc::TableProps t;
  t.description = "x";
  t.bidi_visual = true;
  auto from_text = base::parse_json(compact(t));
  ASSERT_TRUE(from_text.has_value());
  // Parsed text compares by value; singles printed as shortest doubles differ
  // from widened ones only for non-integral values, which this record lacks.
  EXPECT_EQ(*from_text, docjson_table_props_to_value(t));
}

// A plain single-precision number that is not finite would be written as
// null, which no reader takes for a number that must be present; it is
// written as 0 instead. Optional numbers keep null (they read back unset).
TEST(NativeNonFinite, PlainNumbersAreWrittenAsZero) {
  struct Case {
    std::string_view name;
    std::string text;
    std::string_view expected;
  };
  doc::Table table;
  table.grid = {kNaN, 50, kInf};
  doc::Border border{doc::BorderStyle::Single, kNaN, std::nullopt, -kInf};
  doc::SectionProps section;
  section.page_w = kNaN;
  doc::CharProps chars;
  chars.size = kNaN;
  chars.kern = kInf;
  doc::TableProps tp;
  tp.width = kNaN;
  const Case cases[] = {
      {"grid widths", compact(table.grid), "[0.0,50.0,0.0]"},
      {"border width and space", compact(border), R"({"style":"single","width":0.0,"color":null,"space":0.0})"},
      {"page width", compact(section).substr(0, 40), R"({"start":"nextPage","pageW":0.0,"pageH":)"},
      {"optional numbers stay null", compact(chars), R"({"size":null,"kern":null})"},
      {"optional table width stays null", compact(tp).substr(0, 28), R"({"style":null,"width":null,")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
  EXPECT_EQ(base::to_json_text(value(table.grid)), "[0.0,50.0,0.0]");
}

TEST(NativeNonFinite, DocumentWithANaNGridStillParses) {
  doc::Document d;
  doc::Table t;
  t.grid = {kNaN};
  d.body.push_back(doc::make_block(t));
  d.settings.defaultTab = kNaN;
  auto text = docjson_document_compact_text(d);
  auto parsed = base::parse_json(text);
  ASSERT_TRUE(parsed.has_value());
  const auto* grid = parsed->find("body")->at_index(0)->find("grid")->at_index(0);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->as_f64(), 0.0);
  EXPECT_EQ(parsed->find("settings")->find("defaultTab")->as_f64(), 0.0);
}

TEST(NativeNumbers, NumberTextsOfSinglesAndDoubles) {
  struct Case {
    std::string text;
    std::string_view expected;
  };
  const Case cases[] = {
      {compact(12.0f), "12.0"},
      {compact(1e13f), "1e+13"},
      {compact(1e12f), "1000000000000.0"},
      {compact(1e16), "1e+16"},
      {compact(-0.0f), "-0.0"},
      {compact(0.1f), "0.1"},
      {compact(std::optional<double>{std::nan("")}), "null"},
      {compact(doc::SharedBytes(doc::Bytes{1})), R"("AQ==")"},
      {compact(doc::SharedBytes(doc::Bytes{1, 2})), R"("AQI=")"},
      {compact(doc::SharedBytes(doc::Bytes{})), R"("")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.text, c.expected);
  }
}

}  // namespace
}  // namespace inkwright::native
