// Reading back what the property writers write gives the same record: over
// tables of property values, and over every paragraph, run, table, row, cell
// and section of the corpus documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/table.h>

#include "../src/write/props/prop_writers.h"
#include "../src/write/props/write_names.h"
#include "docx/read_props.h"
#include "docx/read_numbering.h"
#include "docx/read_styles.h"
#include "docx/reader.h"
#include "parse_fixture_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

/// The first element of the written markup, read under the usual namespaces.
XmlElement parse_written(std::string_view name, std::string_view children) {
  std::string text = "<";
  text += name;
  text +=
      " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  text += children;
  text += "</";
  text += name;
  text += ">";
  return testing::parse_fixture(text);
}

doc::CharProps run_round_trip(const doc::CharProps& p) {
  std::string out;
  write_run_props(out, p);
  return read_rpr(DocxReadContext{}, parse_written("w:rPr", out));
}

doc::ParaProps para_round_trip(const doc::ParaProps& p) {
  std::string out;
  write_para_props(out, p, true, nullptr);
  return read_ppr(DocxReadContext{}, parse_written("w:pPr", out)).first;
}

doc::TableProps table_round_trip(const doc::TableProps& p) {
  std::string out;
  write_table_props(out, p);
  return read_table_props(DocxReadContext{}, parse_written("w:tblPr", out));
}

doc::RowProps row_round_trip(const doc::RowProps& p) {
  std::string out;
  write_row_props(out, p);
  return read_row_props(parse_written("w:trPr", out));
}

doc::CellProps cell_round_trip(const doc::CellProps& p) {
  std::string out;
  write_cell_props(out, p);
  return read_cell_props(DocxReadContext{}, parse_written("w:tcPr", out)).props;
}

doc::SectionProps section_round_trip(const doc::SectionProps& p) {
  std::string out;
  write_section_props(out, p);
  return read_section_props(parse_written("w:sectPr", out)).props;
}

template <class P>
using Setter = std::function<void(P&)>;

/// The names of the fields in which two records differ ("" when equal).
template <class R>
std::string differing_fields(const R& got, const R& want) {
  std::string out;
  doc::for_each_field<R>([&](const auto& fd) {
    if (!doc::value_eq(got.*(fd.member), want.*(fd.member))) {
      out += out.empty() ? "" : ", ";
      out += fd.name;
    }
  });
  return out;
}
#define EXPECT_SAME(got, want) EXPECT_EQ(differing_fields(got, want), "")

TEST(WritePropsRoundTrip, RunValues) {
  const doc::Border border{doc::BorderStyle::Dotted, 1.5f, doc::Rgb{0x10, 0x20, 0x30}, 3};
  std::vector<Setter<doc::CharProps>> cases = {
      [](auto& p) { p.style = "Strong"; },
      [](auto& p) { p.font = "Times New Roman"; },
      [](auto& p) {
        p.font = "Arial";
        p.font_ea = "MS Mincho";
        p.font_cs = "David";
      },
      [](auto& p) { p.color = doc::Color::automatic(); },
      [](auto& p) { p.color = doc::Color::from_rgb({0xC0, 0xFF, 0xEE}); },
      [](auto& p) { p.spacing = -1.5f; },
      [](auto& p) { p.scale = 150; },
      [](auto& p) { p.kern = 8; },
      [](auto& p) { p.position = -3; },
      [](auto& p) {
        p.size = 10.5f;
        p.size_cs = 14;
      },
      [&](auto& p) { p.border = border; },
      [](auto& p) { p.border = doc::Border{}; },
      [](auto& p) { p.shading = doc::Rgb{1, 2, 3}; },
      [](auto& p) {
        p.lang = "en-US";
        p.lang_ea = "ja-JP";
        p.lang_bidi = "ar-SA";
      },
      [](auto& p) { p.underline_color = doc::Rgb{9, 9, 9}; },
      [](auto& p) { p.ligatures = doc::Ligatures{true, false, true, false}; },
      [](auto& p) {
        doc::EastAsianLayout l;
        l.id = 12;
        l.combine = true;
        l.combine_brackets = doc::CombineBrackets::Curly;
        l.vert = false;
        l.vert_compress = true;
        p.east_asian_layout = l;
      },
  };
  for (std::size_t i = 0; i < doc::kUnderlineNames.size(); ++i)
    cases.push_back([i](auto& p) { p.underline = static_cast<doc::Underline>(i); });
  for (std::size_t i = 0; i < doc::kHighlightNames.size(); ++i)
    cases.push_back([i](auto& p) { p.highlight = static_cast<doc::Highlight>(i); });
  for (std::size_t i = 0; i < doc::kBorderStyleNames.size(); ++i)
    cases.push_back([i](auto& p) { p.border = doc::Border{static_cast<doc::BorderStyle>(i), 0.25f, std::nullopt, 0}; });
  for (std::size_t i = 0; i < doc::kVertAlignNames.size(); ++i)
    cases.push_back([i](auto& p) { p.vert_align = static_cast<doc::VertAlign>(i); });
  for (const bool v : {true, false}) {
    cases.push_back([v](auto& p) {
      p.bold = v;
      p.bold_cs = !v;
      p.italic = v;
      p.italic_cs = v;
      p.caps = v;
      p.small_caps = !v;
      p.strike = v;
      p.double_strike = v;
      p.outline = v;
      p.shadow = v;
      p.emboss = v;
      p.engrave = v;
      p.no_proof = v;
      p.hidden = v;
      p.rtl = v;
      p.cs = !v;
    });
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    doc::CharProps p;
    cases[i](p);
    EXPECT_SAME(run_round_trip(p), p);
  }
}

TEST(WritePropsRoundTrip, TextEffects) {
  std::vector<Setter<doc::TextEffects>> cases = {
      [](auto& e) { e.glow = doc::Glow{{0x15, 0x60, 0x82}, 5, 60}; },
      [](auto& e) { e.shadow = doc::Shadow{{0, 0, 0}, 40, 4, 3, 45, false}; },
      [](auto& e) { e.reflection = doc::Reflection{50, 50, 0, 0}; },
      [](auto& e) { e.reflection = doc::Reflection{20, 90, 4, 0.5f}; },
      [](auto& e) { e.outline = doc::TextOutline{doc::Rgb{1, 2, 3}, 0.75f, 25}; },
      [](auto& e) { e.outline = doc::TextOutline{std::nullopt, 1, 0}; },
      [](auto& e) { e.fill.emplace(std::in_place_type<doc::TextFillNone>); },
      [](auto& e) { e.fill.emplace(std::in_place_type<doc::TextFillSolid>, doc::TextFillSolid{{0xFF, 0, 0}, 30}); },
      [](auto& e) {
        doc::TextFillGradient g;
        g.stops = {{0, {255, 0, 0}, 0}, {50, {0, 255, 0}, 10}, {100, {0, 0, 255}, 0}};
        g.angle = 90;
        e.fill.emplace(std::in_place_type<doc::TextFillGradient>, std::move(g));
      },
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    doc::CharProps p;
    p.text_effects = doc::TextEffects{};
    cases[i](*p.text_effects);
    EXPECT_SAME(run_round_trip(p), p);
  }
}

TEST(WritePropsRoundTrip, ParagraphValues) {
  const doc::Border line{doc::BorderStyle::Single, 0.5f, std::nullopt, 1};
  std::vector<Setter<doc::ParaProps>> cases = {
      [](auto& p) { p.style = "Heading1"; },
      [](auto& p) {
        p.indent_left = 36;
        p.indent_right = -9;
        p.indent_first = -18;
      },
      [](auto& p) { p.indent_first = 12; },
      [](auto& p) {
        p.indent_left_chars = 2;
        p.indent_right_chars = -1.5f;
        p.indent_first_chars = -2;
      },
      [](auto& p) { p.indent_first_chars = 1.25f; },
      [](auto& p) {
        p.space_before = 6;
        p.space_after = 12;
        p.space_before_auto = true;
        p.space_after_auto = false;
      },
      [](auto& p) { p.line_spacing = doc::LineSpacing::multiple(1.5f); },
      [](auto& p) { p.line_spacing = doc::LineSpacing::at_least(14); },
      [](auto& p) { p.line_spacing = doc::LineSpacing::exactly(20); },
      [](auto& p) { p.outline_level = 3; },
      [](auto& p) { p.numbering = doc::NumRef{7, 2}; },
      [](auto& p) {
        p.tabs = std::vector{doc::TabStop{36, doc::TabAlign::Decimal, doc::TabLeader::MiddleDot},
                             doc::TabStop{72, doc::TabAlign::Bar, doc::TabLeader::None},
                             doc::TabStop{100, doc::TabAlign::Right, doc::TabLeader::Underscore}};
      },
      [](auto& p) { p.shading = doc::Rgb{0xEE, 0xEE, 0xEE}; },
      [&](auto& p) { p.borders = doc::Borders{line, std::nullopt, line, line, line, std::nullopt}; },
      [](auto& p) {
        p.drop_cap = 3;
        p.drop_cap_margin = true;
        p.drop_cap_distance = 4;
      },
      [](auto& p) { p.drop_cap = 2; },
      [](auto& p) {
        doc::TextFrame f;
        f.w = 100;
        f.h = 50;
        f.h_exact = true;
        f.x = 10;
        f.y_align = "bottom";
        f.h_anchor = "margin";
        f.v_anchor = "page";
        f.wrap = "around";
        f.h_space = 9;
        f.v_space = 0;
        p.frame = f;
      },
  };
  for (std::size_t i = 0; i < doc::kAlignNames.size(); ++i)
    cases.push_back([i](auto& p) { p.align = static_cast<doc::Align>(i); });
  for (const bool v : {true, false}) {
    cases.push_back([v](auto& p) {
      p.keep_next = v;
      p.keep_lines = !v;
      p.page_break_before = v;
      p.widow_control = v;
      p.suppress_line_numbers = v;
      p.suppress_hyphens = !v;
      p.kinsoku = v;
      p.word_wrap = v;
      p.overflow_punct = v;
      p.top_line_punct = v;
      p.auto_space_de = v;
      p.auto_space_dn = !v;
      p.bidi = v;
      p.snap_to_grid = v;
      p.contextual_spacing = v;
      p.mirror_indents = v;
    });
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    doc::ParaProps p;
    cases[i](p);
    EXPECT_SAME(para_round_trip(p), p);
  }
}

TEST(WritePropsRoundTrip, TableRowAndCellValues) {
  const doc::Border line{doc::BorderStyle::Double, 0.75f, doc::Rgb{0, 0, 0x80}, 0};
  std::vector<Setter<doc::TableProps>> tables = {
      [](auto& p) { p.style = "TableGrid"; },
      [](auto& p) { p.width = 400; },
      [](auto& p) { p.width_pct = 75; },
      [](auto& p) { p.indent = -5.5f; },
      [&](auto& p) { p.borders = doc::Borders{line, line, line, line, line, line}; },
      [](auto& p) { p.cell_margins = doc::Margins{1, 5.4f, 0, 5.4f}; },
      [](auto& p) { p.fixed = true; },
      [](auto& p) { p.shading = doc::Rgb{1, 1, 1}; },
      [](auto& p) {
        p.caption = "Caption & <more>";
        p.description = "Described";
      },
      [](auto& p) { p.bidi_visual = true; },
      [](auto& p) { p.look = doc::TableLook{true, false, true, false, true, false}; },
      [](auto& p) { p.look = doc::TableLook{false, true, false, true, false, true}; },
      [](auto& p) {
        doc::TableFloat f;
        f.h_rel = doc::AnchorRel::Margin;
        f.v_rel = doc::AnchorRel::Page;
        f.x = 12;
        f.v_align = doc::AnchorAlign::Outside;
        f.dist = {9, 0, 9, 3};
        f.overlap = false;
        p.floating = f;
      },
      [](auto& p) {
        doc::TableFloat f;
        f.v_rel = doc::AnchorRel::Paragraph;
        f.h_align = doc::AnchorAlign::End;
        f.y = -4;
        f.overlap = true;
        p.floating = f;
      },
  };
  for (std::size_t i = 0; i < doc::kAlignNames.size(); ++i) {
    if (static_cast<doc::Align>(i) == doc::Align::Justify || static_cast<doc::Align>(i) == doc::Align::Distribute)
      continue;  // tables have no justified alignment
    tables.push_back([i](auto& p) { p.align = static_cast<doc::Align>(i); });
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    doc::TableProps p;
    p.look = default_table_look();
    tables[i](p);
    EXPECT_SAME(table_round_trip(p), p);
  }

  std::vector<Setter<doc::RowProps>> rows = {
      [](auto& r) {
        r.height = 20;
        r.height_rule = doc::HeightRule::Exact;
      },
      [](auto& r) {
        r.height = 0;
        r.height_rule = doc::HeightRule::Auto;
      },
      [](auto& r) {
        r.height = 30;
        r.height_rule = doc::HeightRule::AtLeast;
      },
      [](auto& r) {
        r.header = true;
        r.cant_split = true;
      },
      [](auto& r) {
        r.grid_before = 2;
        r.w_before = 30;
        r.grid_after = 1;
        r.w_after = 0;
      },
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    doc::RowProps r;
    rows[i](r);
    EXPECT_SAME(row_round_trip(r), r);
  }

  std::vector<Setter<doc::CellProps>> cells = {
      [](auto& c) { c.width = 144; },
      [](auto& c) { c.width_pct = 25; },
      [](auto& c) { c.span = 3; },
      [](auto& c) { c.vmerge = doc::VMerge::Restart; },
      [](auto& c) { c.vmerge = doc::VMerge::Continue; },
      [](auto& c) { c.shading = doc::Rgb{0xAA, 0xBB, 0xCC}; },
      [&](auto& c) { c.borders = doc::Borders{line, std::nullopt, line, std::nullopt, line, line}; },
      [](auto& c) { c.margins = doc::Margins{1, 2, 3, 4}; },
      [](auto& c) { c.partial_margins = doc::PartialMargins{std::nullopt, 2.0f, std::nullopt, 4.0f}; },
      [](auto& c) { c.text_direction_set = true; },
      [](auto& c) { c.text_direction = doc::TextDirection::Down; },
      [](auto& c) { c.text_direction = doc::TextDirection::Up; },
      [](auto& c) {
        c.no_wrap = true;
        c.hide_mark = true;
      },
  };
  for (std::size_t i = 0; i < doc::kCellVAlignNames.size(); ++i)
    cells.push_back([i](auto& c) { c.valign = static_cast<doc::CellVAlign>(i); });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    doc::CellProps c;
    cells[i](c);
    EXPECT_SAME(cell_round_trip(c), c);
  }
}

TEST(WritePropsRoundTrip, SectionValues) {
  const doc::Border line{doc::BorderStyle::Wave, 1, doc::Rgb{0xFF, 0, 0}, 24};
  std::vector<Setter<doc::SectionProps>> cases = {
      [](auto&) {},
      [](auto& s) {
        s.landscape = true;
        s.page_w = 792;
        s.page_h = 612;
      },
      [](auto& s) {
        s.margin_top = 36;
        s.margin_bottom = 90;
        s.margin_left = 54;
        s.margin_right = 54;
        s.header = 20;
        s.footer = 25;
        s.gutter = 18;
      },
      [&](auto& s) { s.page_borders = doc::Borders{line, line, line, line, std::nullopt, std::nullopt}; },
      [](auto& s) { s.line_numbers = doc::LineNumbering{5, 3, 18, doc::LineNumberRestart::Section}; },
      [](auto& s) { s.page_num_start = 4; },
      [](auto& s) { s.page_num_format = doc::NumFormat::UpperRoman; },
      [](auto& s) { s.page_num_set = true; },
      [](auto& s) {
        s.columns.count = 2;
        s.columns.separator = true;
        s.columns.space = 18;
        s.columns.widths = {{200, 18}, {250, 0}};
      },
      [](auto& s) { s.form_prot = true; },
      [](auto& s) { s.form_prot = false; },
      [](auto& s) { s.title_page = true; },
      [](auto& s) { s.rtl = true; },
      [](auto& s) { s.text_direction = doc::TextDirection::Down; },
      [](auto& s) { s.doc_grid = doc::DocGrid{doc::DocGridType::LinesAndChars, 15.6f, 4096}; },
      [](auto& s) {
        s.footnote_pr.pos = doc::NotePos::BeneathText;
        s.footnote_pr.num_fmt = doc::NumFormat::LowerLetter;
        s.endnote_pr.num_start = 3;
        s.endnote_pr.num_restart = doc::NoteRestart::EachSect;
      },
  };
  for (std::size_t i = 0; i < doc::kSectionStartNames.size(); ++i)
    cases.push_back([i](auto& s) { s.start = static_cast<doc::SectionStart>(i); });
  for (std::size_t i = 0; i < doc::kPageVAlignNames.size(); ++i)
    cases.push_back([i](auto& s) { s.valign = static_cast<doc::PageVAlign>(i); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    doc::SectionProps s;
    cases[i](s);
    EXPECT_SAME(section_round_trip(s), s);
  }
}

/// Random records whose values the file format can hold exactly (lengths in
/// whole twips, sizes in half-points), from a fixed seed.
class RandomProps {
public:
  explicit RandomProps(std::uint32_t seed) : m_rng(seed) {}

  bool coin() { return (m_rng() & 1u) != 0; }
  template <class T>
  std::optional<T> maybe(T value) {
    return coin() ? std::optional<T>(value) : std::nullopt;
  }
  std::optional<bool> flag() { return coin() ? std::optional<bool>(coin()) : std::nullopt; }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  float twips(int lo, int hi) { return static_cast<float>(between(lo, hi)) / 20.0f; }
  template <class E, std::size_t N>
  E pick(const std::array<std::string_view, N>&) {
    return static_cast<E>(between(0, static_cast<int>(N) - 1));
  }
  doc::Rgb rgb() {
    return {static_cast<std::uint8_t>(between(0, 255)), static_cast<std::uint8_t>(between(0, 255)),
            static_cast<std::uint8_t>(between(0, 255))};
  }
  doc::Border border() {
    return {pick<doc::BorderStyle>(doc::kBorderStyleNames), static_cast<float>(between(0, 96)) / 8.0f,
            maybe(rgb()), static_cast<float>(between(0, 31))};
  }
  doc::Borders borders() {
    return {maybe(border()), maybe(border()), maybe(border()), maybe(border()), maybe(border()), maybe(border())};
  }

  doc::CharProps chr() {
    doc::CharProps p;
    if (coin()) p.style = "S" + std::to_string(between(0, 99));
    if (coin()) p.font = "F" + std::to_string(between(0, 9));
    if (coin()) p.font_ea = "E" + std::to_string(between(0, 9));
    if (coin()) p.font_cs = "C" + std::to_string(between(0, 9));
    for (auto* f : {&p.bold, &p.bold_cs, &p.italic, &p.italic_cs, &p.caps, &p.small_caps, &p.strike,
                    &p.double_strike, &p.outline, &p.shadow, &p.emboss, &p.engrave, &p.no_proof, &p.hidden, &p.rtl,
                    &p.cs})
      *f = flag();
    if (coin()) p.color = coin() ? doc::Color::automatic() : doc::Color::from_rgb(rgb());
    if (coin()) p.spacing = twips(-31680, 31680);
    if (coin()) p.scale = static_cast<float>(between(1, 600));
    if (coin()) p.kern = static_cast<float>(between(0, 3276)) / 2.0f;
    if (coin()) p.position = static_cast<float>(between(-3168, 3168)) / 2.0f;
    if (coin()) p.size = static_cast<float>(between(2, 3276)) / 2.0f;
    if (coin()) p.size_cs = static_cast<float>(between(2, 3276)) / 2.0f;
    if (coin()) p.highlight = pick<doc::Highlight>(doc::kHighlightNames);
    if (coin()) p.underline = pick<doc::Underline>(doc::kUnderlineNames);
    if (coin()) p.underline_color = rgb();
    if (coin()) p.border = border();
    if (coin()) p.shading = rgb();
    if (coin()) p.vert_align = pick<doc::VertAlign>(doc::kVertAlignNames);
    if (coin()) p.lang = "en-US";
    if (coin()) p.lang_ea = "zh-CN";
    if (coin()) p.lang_bidi = "he-IL";
    if (coin()) p.ligatures = doc::Ligatures{coin(), coin(), coin(), coin()};
    return p;
  }

  doc::ParaProps para() {
    doc::ParaProps p;
    if (coin()) p.style = "P" + std::to_string(between(0, 99));
    for (auto* f : {&p.keep_next, &p.keep_lines, &p.page_break_before, &p.widow_control, &p.suppress_line_numbers,
                    &p.suppress_hyphens, &p.kinsoku, &p.word_wrap, &p.overflow_punct, &p.top_line_punct,
                    &p.auto_space_de, &p.auto_space_dn, &p.bidi, &p.snap_to_grid, &p.contextual_spacing,
                    &p.mirror_indents})
      *f = flag();
    if (coin()) p.align = pick<doc::Align>(doc::kAlignNames);
    if (coin()) p.indent_left = twips(-288000, 288000);
    if (coin()) p.indent_right = twips(-288000, 288000);
    if (coin()) p.indent_first = twips(-288000, 288000);
    if (coin()) p.indent_left_chars = static_cast<float>(between(-158400, 158400)) / 100.0f;
    if (coin()) p.indent_right_chars = static_cast<float>(between(-158400, 158400)) / 100.0f;
    if (coin()) p.indent_first_chars = static_cast<float>(between(-158400, 158400)) / 100.0f;
    if (coin()) p.space_before = twips(0, 288000);
    if (coin()) p.space_after = twips(0, 288000);
    p.space_before_auto = flag();
    p.space_after_auto = flag();
    if (coin()) {
      switch (between(0, 2)) {
        case 0:
          p.line_spacing = doc::LineSpacing::multiple(static_cast<float>(between(15, 31680)) / 240.0f);
          break;
        case 1:
          p.line_spacing = doc::LineSpacing::at_least(twips(0, 288000));
          break;
        default:
          p.line_spacing = doc::LineSpacing::exactly(twips(0, 288000));
      }
    }
    if (coin()) p.outline_level = static_cast<std::uint8_t>(between(0, 9));
    if (coin()) p.numbering = doc::NumRef{static_cast<std::uint32_t>(between(0, 1000)), static_cast<std::uint8_t>(between(0, 8))};
    if (coin()) {
      std::vector<doc::TabStop> tabs;
      for (int i = between(1, 5); i > 0; --i)  // an empty list is not written
        tabs.push_back({twips(-31680, 31680), pick<doc::TabAlign>(doc::kTabAlignNames), pick<doc::TabLeader>(doc::kTabLeaderNames)});
      p.tabs = tabs;
    }
    if (coin()) p.shading = rgb();
    if (coin()) {
      p.borders = borders();
      p.borders->inside_v.reset();  // paragraphs have no sixth side
    }
    return p;
  }

  doc::CellProps cell() {
    doc::CellProps c;
    if (coin()) c.width = twips(1, 288000);
    if (coin()) c.width_pct = static_cast<float>(between(1, 5000)) / 50.0f;
    if (c.width) c.width_pct.reset();  // a length wins over a percentage
    c.span = static_cast<std::uint32_t>(between(1, 63));
    c.vmerge = pick<doc::VMerge>(doc::kVMergeNames);
    if (coin()) c.shading = rgb();
    if (coin()) c.borders = borders();
    if (coin()) c.valign = pick<doc::CellVAlign>(doc::kCellVAlignNames);
    if (coin()) {
      c.margins = doc::Margins{twips(0, 31680), twips(0, 31680), twips(0, 31680), twips(0, 31680)};
    } else if (coin()) {
      c.partial_margins = doc::PartialMargins{maybe(twips(0, 31680)), std::nullopt, maybe(twips(0, 31680)), std::nullopt};
    }
    c.text_direction = pick<doc::TextDirection>(doc::kTextDirectionNames);
    c.text_direction_set = c.text_direction == doc::TextDirection::Horizontal && coin();
    c.no_wrap = coin();
    c.hide_mark = coin();
    return c;
  }

  doc::TableProps table() {
    doc::TableProps t;
    t.look = doc::TableLook{coin(), coin(), coin(), coin(), coin(), coin()};
    if (coin()) t.style = "T" + std::to_string(between(0, 99));
    if (coin()) {
      t.width_pct = static_cast<float>(between(1, 50000)) / 50.0f;
    } else if (coin()) {
      t.width = twips(1, 288000);
    }
    if (coin()) t.align = static_cast<doc::Align>(between(0, 2));  // tables are not justified
    if (coin()) t.indent = twips(-288000, 288000);
    if (coin()) t.borders = borders();
    if (coin()) t.cell_margins = doc::Margins{twips(0, 31680), twips(0, 31680), twips(0, 31680), twips(0, 31680)};
    t.fixed = coin();
    if (coin()) t.shading = rgb();
    if (coin()) t.caption = "caption " + std::to_string(between(0, 9));
    if (coin()) t.description = "<described> & \"quoted\"";
    t.bidi_visual = coin();
    if (coin()) {
      doc::TableFloat f;
      static constexpr doc::AnchorRel kH[] = {doc::AnchorRel::Column, doc::AnchorRel::Margin, doc::AnchorRel::Page};
      static constexpr doc::AnchorRel kV[] = {doc::AnchorRel::Paragraph, doc::AnchorRel::Margin, doc::AnchorRel::Page};
      f.h_rel = kH[between(0, 2)];
      f.v_rel = kV[between(0, 2)];
      if (coin()) {
        f.h_align = pick<doc::AnchorAlign>(doc::kAnchorAlignNames);
      } else {
        f.x = twips(-288000, 288000);
      }
      if (coin()) {
        f.v_align = pick<doc::AnchorAlign>(doc::kAnchorAlignNames);
      } else {
        f.y = twips(-288000, 288000);
      }
      for (auto& d : f.dist) d = twips(0, 31680);
      f.overlap = coin();
      t.floating = f;
    }
    return t;
  }

private:
  std::mt19937 m_rng;
};

TEST(WritePropsRoundTrip, RandomRecords) {
  RandomProps gen(20240611);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    const doc::CharProps c = gen.chr();
    EXPECT_SAME(run_round_trip(c), c);
    const doc::ParaProps p = gen.para();
    EXPECT_SAME(para_round_trip(p), p);
    const doc::CellProps cell = gen.cell();
    EXPECT_SAME(cell_round_trip(cell), cell);
    const doc::TableProps table = gen.table();
    EXPECT_SAME(table_round_trip(table), table);
  }
}

// The written names are the ones the model's own value readers accept.
TEST(WritePropsRoundTrip, NameTablesMatchTheValueReaders) {
  for (std::size_t i = 0; i < kHighlightOoxmlNames.size(); ++i)
    EXPECT_EQ(doc::highlight_from_ooxml(kHighlightOoxmlNames[i]), static_cast<doc::Highlight>(i));
  for (std::size_t i = 0; i < kUnderlineOoxmlNames.size(); ++i)
    EXPECT_EQ(doc::underline_from_ooxml(kUnderlineOoxmlNames[i]), static_cast<doc::Underline>(i));
  for (std::size_t i = 0; i < kBorderStyleOoxmlNames.size(); ++i)
    EXPECT_EQ(doc::border_style_from_ooxml(kBorderStyleOoxmlNames[i]), static_cast<doc::BorderStyle>(i));
  for (std::size_t i = 0; i < kParaJcNames.size(); ++i)
    EXPECT_EQ(para_align_from_jc(kParaJcNames[i]), static_cast<doc::Align>(i));
  for (std::size_t i = 0; i < kTableXSpecNames.size(); ++i) {
    EXPECT_EQ(table_pos_spec_from_str(kTableXSpecNames[i]), static_cast<doc::AnchorAlign>(i));
    EXPECT_EQ(table_pos_spec_from_str(kTableYSpecNames[i]), static_cast<doc::AnchorAlign>(i));
  }
  for (std::size_t i = 0; i < kTextDirectionOoxmlNames.size(); ++i)
    EXPECT_EQ(doc::text_direction_from_name(kTextDirectionOoxmlNames[i]), static_cast<doc::TextDirection>(i));
}

// ---- The corpus -------------------------------------------------------------

namespace fs = std::filesystem;

/// What w:rPr holds of a run's properties: the symbol font goes on w:sym, and
/// links, revision marks and tracked changes have elements of their own.
doc::CharProps run_part(const doc::CharProps& p) {
  return doc::char_props_without_sym_font(doc::char_props_without_marks(p));
}

struct CorpusChecker {
  std::string file;
  std::size_t checked = 0;

  void paragraph(const doc::Paragraph& para) {
    // Tracked changes, links and revision marks are written by the callers.
    const doc::ParaProps props = doc::para_props_without_marks(para.props);
    EXPECT_SAME(para_round_trip(props), props) << file << ": " << para.text.substr(0, 40);
    const doc::CharProps mark = run_part(para.mark);
    EXPECT_SAME(run_round_trip(mark), mark) << file << ": mark of " << para.text.substr(0, 40);
    for (const auto& run : para.runs) {
      const doc::CharProps p = run_part(run.props);
      EXPECT_SAME(run_round_trip(p), p) << file << ": run in " << para.text.substr(0, 40);
    }
    if (para.section) section(*para.section);
    ++checked;
  }

  void section(const doc::SectionProps& s) {
    doc::SectionProps want = s;
    want.headers = {};
    want.footers = {};
    want.fmt_change.reset();
    EXPECT_SAME(section_round_trip(want), want) << file << ": section";
  }

  void blocks(const doc::BlockList& list) {
    for (const auto& block : list) {
      if (const auto* p = block->paragraph()) {
        paragraph(*p);
      } else if (const auto* t = block->table()) {
        table(*t);
      }
    }
  }

  void table(const doc::Table& t) {
    doc::TableProps tp = t.props;
    tp.fmt_change.reset();
    EXPECT_SAME(table_round_trip(tp), tp) << file << ": table";
    for (const auto& row : t.rows) {
      doc::RowProps rp = row.props;
      rp.exceptions.reset();
      rp.fmt_change.reset();
      EXPECT_SAME(row_round_trip(rp), rp) << file << ": row";
      for (const auto& cell : row.cells) {
        doc::CellProps cp = cell.props;
        cp.fmt_change.reset();
        EXPECT_SAME(cell_round_trip(cp), cp) << file << ": cell";
        blocks(cell.blocks);
      }
    }
  }
};

TEST(WritePropsRoundTrip, CorpusDocuments) {
  const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".docx") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::size_t paragraphs = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto d = docx_decode(bytes);
    if (!d) continue;  // encrypted or damaged files are the reader's concern
    CorpusChecker check{path.filename().string()};
    check.blocks(d->body);
    for (const auto& [id, part] : d->parts) check.blocks(part.blocks);
    check.section(d->lastSection);
    for (const auto& s : d->styles.styles) {
      SCOPED_TRACE(check.file + ": style " + s.id);
      const doc::ParaProps para = doc::para_props_without_marks(s.para);
      EXPECT_SAME(para_round_trip(para), para);
      EXPECT_SAME(run_round_trip(run_part(s.chr)), run_part(s.chr));
    }
    paragraphs += check.checked;
  }
  EXPECT_GT(paragraphs, 0u);
}

std::vector<doc::Document> corpus_documents() {
  const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".docx") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<doc::Document> out;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (auto d = docx_decode(bytes)) out.push_back(std::move(*d));
  }
  return out;
}

// The whole styles and numbering parts of every corpus document read back as
// the style sheet and list definitions they were written from.
TEST(WritePropsRoundTrip, CorpusStylesAndNumberingParts) {
  const auto docs = corpus_documents();
  ASSERT_FALSE(docs.empty());
  std::size_t index = 0;
  for (const auto& d : docs) {
    SCOPED_TRACE(index++);
    const auto styles_root = xml_parse(write_styles_part(d));
    ASSERT_TRUE(styles_root.has_value());
    DocxReadContext ctx;
    const doc::StyleSheet sheet = read_styles_xml(ctx, *styles_root);
    ASSERT_EQ(sheet.styles.size(), d.styles.styles.size());
    for (std::size_t i = 0; i < sheet.styles.size(); ++i) {
      const doc::Style& got = sheet.styles[i];
      doc::Style want = d.styles.styles[i];
      want.para = doc::para_props_without_marks(want.para);
      want.chr = doc::char_props_without_marks(want.chr);
      doc::Style back = got;
      back.para = doc::para_props_without_marks(back.para);
      back.chr = doc::char_props_without_marks(back.chr);
      EXPECT_SAME(back, want) << want.id;
    }
    EXPECT_SAME(sheet.defaultChr, d.styles.defaultChr);
    EXPECT_SAME(sheet.defaultPara, d.styles.defaultPara);
    EXPECT_EQ(sheet.latentStyles, d.styles.latentStyles);

    if (d.numbering.abstracts.empty() && d.numbering.nums.empty()) continue;
    const auto numbering_root = xml_parse(write_numbering_xml(d));
    ASSERT_TRUE(numbering_root.has_value());
    const doc::Numbering numbering = read_numbering_xml(ctx, *numbering_root, d.styles);
    EXPECT_SAME(numbering, d.numbering);
  }
}

}  // namespace
}  // namespace inkwright::docx
