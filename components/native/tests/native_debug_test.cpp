// Debug text forms of model records: every field in order, unset optional
// values as None, numbers and texts in their debug spellings.
#include <gtest/gtest.h>

#include <limits>

#include <native/native_records.h>

#include "write/debug_out.h"

namespace inkwright::native {
namespace {

TEST(NativeDebug, CharPropsWithNothingSetPrintsEveryField) {
  EXPECT_EQ(debug_text_of(doc::CharProps{}),
            "CharProps { style: None, font: None, sym_font: None, size: None, bold: None, italic: None, "
            "underline: None, underline_color: None, strike: None, double_strike: None, color: None, "
            "highlight: None, shading: None, border: None, vert_align: None, caps: None, small_caps: None, "
            "hidden: None, spacing: None, scale: None, position: None, kern: None, ligatures: None, "
            "outline: None, shadow: None, emboss: None, engrave: None, text_effects: None, lang: None, "
            "no_proof: None, rtl: None, cs: None, font_cs: None, font_ea: None, size_cs: None, bold_cs: None, "
            "italic_cs: None, lang_bidi: None, lang_ea: None, east_asian_layout: None, link: None, ins: None, "
            "del: None, fmt_change: None }");
}

TEST(NativeDebug, OptionalBorderPlainAndPretty) {
  std::optional<doc::Border> b = doc::Border{doc::BorderStyle::Single, 0.5f, doc::Rgb{255, 0, 0}, 0};
  EXPECT_EQ(debug_text_of(b), "Some(Border { style: Single, width: 0.5, color: Some(Rgb(255, 0, 0)), space: 0.0 })");
  EXPECT_EQ(debug_text_of(b, DebugForm::Pretty), R"(Some(
    Border {
        style: Single,
        width: 0.5,
        color: Some(
            Rgb(
                255,
                0,
                0,
            ),
        ),
        space: 0.0,
    },
))");
  EXPECT_EQ(debug_text_of(std::optional<doc::Border>{}), "None");
}

TEST(NativeDebug, ColoursHighlightsAndVariantsWithData) {
  doc::CharProps c;
  c.color = doc::Color::automatic();
  c.highlight = doc::Highlight::None;
  auto text = debug_text_of(c);
  EXPECT_NE(text.find("color: Some(Auto), highlight: Some(None),"), std::string::npos) << text;
  c.color = doc::Color::from_rgb({0, 0, 0});
  EXPECT_NE(debug_text_of(c).find("color: Some(Rgb(Rgb(0, 0, 0)))"), std::string::npos);
  EXPECT_EQ(highlight_debug_name(doc::Highlight::BrightGreen), "BrightGreen");

  doc::ParaProps p;
  p.line_spacing = doc::LineSpacing::multiple(1.15f);
  EXPECT_NE(debug_text_of(p).find("line_spacing: Some(Multiple(1.15)),"), std::string::npos);

  doc::ShapeExtra x;
  x.dash = doc::LineDash{doc::DashStyle::Custom, {}};
  EXPECT_EQ(debug_text_of(x), "ShapeExtra { id: 0, warp: None, start: None, end: None, arrow_start: false, "
                              "arrow_end: false, corner: None, dash: Custom([]), outline_fill: None }");

  doc::ChartSpec chart;
  chart.series.push_back(doc::ChartSeries{"s", {1.5, std::nullopt}});
  EXPECT_EQ(debug_text_of(chart), "ChartSpec { kind: Column, categories: [], series: [ChartSeries { name: \"s\", "
                                  "values: [Some(1.5), None] }], title: None, legend: None, data_labels: false }");
}

TEST(NativeDebug, NumberSpellings) {
  struct Case {
    std::string text;
    std::string_view expected;
  };
  const Case cases[] = {
      {native::debug_f32(0.1f), "0.1"},
      {native::debug_f32(12.0f), "12.0"},
      {native::debug_f32(0.00001f), "1e-5"},
      {native::debug_f32(0.0001f), "0.0001"},
      {native::debug_f64(1e16), "1e16"},
      {native::debug_f64(1.5e-5), "1.5e-5"},
      {native::debug_f64(-2.5), "-2.5"},
      {native::debug_f32(0.0f), "0.0"},
      {native::debug_f32(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {native::debug_f32(-std::numeric_limits<float>::infinity()), "-inf"},
      {debug_list_of(std::vector<std::uint16_t>{437, 850}), "[437, 850]"},
      {debug_list_of({}), "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(NativeDebug, TextEscapes) {
  struct Case {
    std::string in;
    std::string_view expected;
  };
  const Case cases[] = {
      {"say \"hi\"\nnow", R"("say \"hi\"\nnow")"},
      {std::string("a\0b\t\\", 5), R"("a\0b\t\\")"},
      {"e\xCC\x81", R"("e\u{301}")"},
      {"\xC2\xA0", R"("\u{a0}")"},
      {"\x7F", R"("\u{7f}")"},
      {"\xC3\xA9t\xC3\xA9 \xEF\xBF\xBC", "\"\xC3\xA9t\xC3\xA9 \xEF\xBF\xBC\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(native::debug_text(c.in), c.expected);
  }
}

TEST(NativeDebug, BlocksPrintEveryFieldAndTheChangeStamp) {
  doc::Table t;
  t.grid = {10};
  auto text = debug_text_of(doc::Block{t});
  EXPECT_EQ(text.rfind("Table(Table { props: TableProps { style: None, ", 0), 0u) << text;
  EXPECT_NE(text.find("grid: [10.0], rows: [], controls: ControlWrap { open: [], close: 0 } })"), std::string::npos)
      << text;

  doc::Paragraph p;
  p.text = "x";
  p.rev = 42;
  auto para = debug_text_of(doc::Block{p});
  EXPECT_EQ(para.rfind("Para(Paragraph { text: \"x\", runs: [], props: ParaProps { style: None,", 0), 0u);
  EXPECT_NE(para.find(", objects: [], section: None, rev: 42 })"), std::string::npos) << para;

  // Three levels deep: the innermost lines sit twelve spaces in.
  doc::BlockList list{doc::make_block(p)};
  auto pretty = debug_text_of(list, DebugForm::Pretty);
  EXPECT_NE(pretty.find("\n            text: \"x\",\n"), std::string::npos) << pretty;
}

}  // namespace
}  // namespace inkwright::native
