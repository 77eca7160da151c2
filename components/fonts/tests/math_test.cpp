// The MATH table reader on hand-made tables and on an installed math face
// (checked against the shaping library's own reader), the choice of the
// equation face, and glyph ink boxes.
#include <gtest/gtest.h>

#include <hb-ot.h>
#include <hb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/math.h"
#include "fonts/resolve.h"
#include "fonts/resolve_metrics.h"
#include "fonts/shaping.h"
#include "math/math_coverage.h"
#include "resolve_font_folder.h"

namespace inkwright::fonts {
namespace {

using testing_support::FontFolder;

// Big-endian table bytes with offsets patched in once the target is known.
struct Table {
  std::vector<std::uint8_t> b;
  std::size_t u16(int v) {
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    return b.size() - 2;
  }
  void set(std::size_t at, std::size_t v) {
    b[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
  }
  /// Points the offset field at `field` (relative to `base`) at the end.
  void point(std::size_t field, std::size_t base) { set(field, b.size() - base); }
  std::size_t size() const { return b.size(); }
};

// Header, then MathConstants with value record i holding i + 1, scale-downs
// 70 and 50 and a radical raise of 65.
struct MathBuilder {
  Table t;
  std::size_t constants_field, glyph_info_field, variants_field;
  MathBuilder() {
    t.u16(1);
    t.u16(0);
    constants_field = t.u16(0);
    glyph_info_field = t.u16(0);
    variants_field = t.u16(0);
    t.point(constants_field, 0);
    t.u16(70);
    t.u16(50);
    t.u16(1300);
    t.u16(1500);
    for (int i = 0; i < 51; ++i) {
      t.u16(i + 1);
      t.u16(0);
    }
    t.u16(65);
  }
};

void coverage_format1(Table& t, const std::vector<int>& glyphs) {
  t.u16(1);
  t.u16(static_cast<int>(glyphs.size()));
  for (int g : glyphs) t.u16(g);
}

struct Range {
  int start, end, first_index;
};
void coverage_format2(Table& t, const std::vector<Range>& ranges) {
  t.u16(2);
  t.u16(static_cast<int>(ranges.size()));
  for (const auto& r : ranges) {
    t.u16(r.start);
    t.u16(r.end);
    t.u16(r.first_index);
  }
}

TEST(MathTable, HeaderAndConstantsDecideWhetherThereIsATable) {
  const std::size_t whole = MathBuilder().t.size();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool present;
  };
  auto with = [](auto change) {
    MathBuilder m;
    change(m.t);
    return m.t.b;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"major version 2", with([](Table& t) { t.set(0, 2); }), false},
      {"major version 0", with([](Table& t) { t.set(0, 0); }), false},
      {"minor version is not tested", with([](Table& t) { t.set(2, 7); }), true},
      {"only the version", {0, 1, 0, 0}, false},
      {"no constants", with([](Table& t) { t.set(4, 0); }), false},
      {"constants beyond the end", with([&](Table& t) { t.set(4, whole); }), false},
      {"constants header cut", with([&](Table& t) { t.b.resize(10 + 7); }), false},
      {"constants header only", with([&](Table& t) { t.b.resize(10 + 8); }), true},
      {"whole constants", MathBuilder().t.b, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_math_table(c.bytes).has_value(), c.present);
  }
}

TEST(MathTable, ConstantsCutShortReadAsZeroAndDefaultRaise) {
  MathBuilder whole;
  const auto full = parse_math_table(whole.t.b);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->script_percent_scale_down, 70);
  EXPECT_EQ(full->script_script_percent_scale_down, 50);
  EXPECT_EQ(full->delimited_sub_formula_min_height, 1300);
  EXPECT_EQ(full->display_operator_min_height, 1500);
  EXPECT_EQ(full->value(MathConstant::MathLeading), 1);
  EXPECT_EQ(full->value(MathConstant::RadicalKernAfterDegree), 51);
  EXPECT_EQ(full->radical_degree_bottom_raise_percent, 65);

  // Cut after subtable byte 100: records 0..22 end by byte 98.
  MathBuilder cut;
  cut.t.b.resize(10 + 100);
  const auto part = parse_math_table(cut.t.b);
  ASSERT_TRUE(part);
  for (std::size_t i = 0; i < kMathValueCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(part->values[i], i <= 22 ? static_cast<float>(i + 1) : 0.f);
  }
  EXPECT_EQ(part->radical_degree_bottom_raise_percent, 60);
  EXPECT_EQ(part->min_connector_overlap, 0);
  EXPECT_TRUE(part->vertical.empty());
}

TEST(MathTable, NegativeValuesAreSigned) {
  MathBuilder m;
  m.t.set(10 + 8, 0xFF9C);  // mathLeading -100
  const auto table = parse_math_table(m.t.b);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->value(MathConstant::MathLeading), -100);
}

TEST(MathTable, GlyphValueMapsFollowTheirCoverage) {
  MathBuilder m;
  Table& t = m.t;
  t.point(m.glyph_info_field, 0);
  const std::size_t info = t.size();
  const std::size_t italics_field = t.u16(0);
  const std::size_t accents_field = t.u16(0);
  t.u16(0);
  t.u16(0);

  // Italics: glyph 5 listed twice keeps the later value; the fourth record
  // has no coverage entry.
  t.point(italics_field, info);
  const std::size_t italics = t.size();
  const std::size_t italics_coverage = t.u16(0);
  t.u16(4);
  for (int v : {10, -20, 30, 40}) {
    t.u16(v & 0xFFFF);
    t.u16(0);
  }
  t.point(italics_coverage, italics);
  coverage_format1(t, {5, 9, 5});

  // Accents: a gap at coverage index 2 skips the third record.
  t.point(accents_field, info);
  const std::size_t accents = t.size();
  const std::size_t accents_coverage = t.u16(0);
  t.u16(4);
  for (int v : {1, 2, 3, 4}) {
    t.u16(v);
    t.u16(0);
  }
  t.point(accents_coverage, accents);
  coverage_format2(t, {{10, 11, 0}, {20, 20, 3}});

  const auto table = parse_math_table(t.b);
  ASSERT_TRUE(table);
  const std::unordered_map<std::uint32_t, float> italics_want{{5, 30.f}, {9, -20.f}};
  const std::unordered_map<std::uint32_t, float> accents_want{{10, 1.f}, {11, 2.f}, {20, 4.f}};
  EXPECT_EQ(table->italics_correction, italics_want);
  EXPECT_EQ(table->top_accent_attachment, accents_want);
}

TEST(MathCoverage, FormatsGapsAndLimits) {
  struct Case {
    const char* name;
    std::vector<Range> ranges;
    std::size_t size;
    std::vector<std::pair<std::size_t, std::optional<std::uint32_t>>> entries;
  };
  const Case cases[] = {
      {"gap between ranges", {{10, 11, 0}, {20, 20, 3}}, 4, {{0, 10}, {1, 11}, {2, std::nullopt}, {3, 20}}},
      {"reversed range skipped", {{30, 20, 0}, {5, 5, 0}}, 1, {{0, 5}}},
      // Indexes above 69,999 end that range; the next range is still read.
      {"index limit", {{100, 4600, 65'535}, {7, 7, 0}}, 70'000, {{0, 7}, {65'535, 100}, {69'999, 4564}}},
      // Overlapping ranges repeating every glyph must not run on without end.
      {"overlapping ranges", std::vector<Range>(2000, Range{0, 65'535, 0}), 65'536, {{0, 0}, {65'535, 65'535}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    coverage_format2(t, c.ranges);
    const auto coverage = detail::parse_math_coverage(t.b, 0);
    ASSERT_EQ(coverage.size(), c.size);
    for (const auto& [index, glyph] : c.entries) EXPECT_EQ(coverage[index], glyph) << index;
  }

  Table unknown;
  unknown.u16(3);
  unknown.u16(1);
  unknown.u16(4);
  EXPECT_TRUE(detail::parse_math_coverage(unknown.b, 0).empty());
  EXPECT_TRUE(detail::parse_math_coverage(std::vector<std::uint8_t>{0, 1, 0}, 0).empty());
  // A format-1 list cut short stops at the end.
  Table cut;
  coverage_format1(cut, {1, 2, 3});
  cut.b.resize(cut.b.size() - 1);
  EXPECT_EQ(detail::parse_math_coverage(cut.b, 0).size(), 2u);
}

TEST(MathTable, ConstructionsKeepAtMost256VariantsAnd64Parts) {
  MathBuilder m;
  Table& t = m.t;
  t.point(m.variants_field, 0);
  const std::size_t v = t.size();
  t.u16(25);  // minConnectorOverlap
  const std::size_t vert_coverage = t.u16(0);
  const std::size_t horiz_coverage = t.u16(0);
  t.u16(3);  // vertical: glyphs 7, 8, 9
  t.u16(1);  // horizontal: glyph 40
  const std::size_t vert7 = t.u16(0);
  t.u16(0);                               // glyph 8: no construction
  const std::size_t vert9 = t.u16(0xFFFF);  // glyph 9: outside the table
  const std::size_t horiz40 = t.u16(0);

  t.point(vert_coverage, v);
  coverage_format1(t, {7, 8, 9});
  t.point(horiz_coverage, v);
  coverage_format1(t, {40});

  t.point(vert7, v);
  const std::size_t construction = t.size();
  const std::size_t assembly_field = t.u16(0);
  t.u16(300);
  for (int i = 0; i < 300; ++i) {
    t.u16(1000 + i);
    t.u16(10 * i);
  }
  t.point(assembly_field, construction);
  t.u16(0);  // italics correction of the assembly, not read
  t.u16(0);
  t.u16(70);
  for (int i = 0; i < 70; ++i) {
    t.u16(2000 + i);
    t.u16(1);
    t.u16(2);
    t.u16(300);
    t.u16(i % 2);
  }
  // A construction whose variant list runs off the end keeps what fits.
  t.point(horiz40, v);
  t.u16(0);
  t.u16(5);
  t.u16(3000);
  t.u16(111);
  t.u16(3001);
  t.u16(222);
  (void)vert9;

  const auto table = parse_math_table(t.b);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->min_connector_overlap, 25);
  ASSERT_EQ(table->vertical.size(), 1u);
  const GlyphConstruction& c = *table->vertical.at(7);
  ASSERT_EQ(c.variants.size(), 256u);
  EXPECT_EQ(c.variants[255], (GlyphVariant{1255, 2550}));
  ASSERT_EQ(c.parts.size(), 64u);
  EXPECT_EQ(c.parts[1], (GlyphPart{2001, 1, 2, 300, true}));
  EXPECT_FALSE(c.parts[0].extender);

  const GlyphConstruction horizontal{{{3000, 111}, {3001, 222}}, {}};
  ASSERT_EQ(table->horizontal.size(), 1u);
  EXPECT_EQ(*table->horizontal.at(40), horizontal);
}

TEST(MathTable, GlyphsPointingAtOneConstructionShareIt) {
  MathBuilder m;
  Table& t = m.t;
  t.point(m.variants_field, 0);
  const std::size_t v = t.size();
  t.u16(0);
  const std::size_t coverage = t.u16(0);
  t.u16(0);
  t.u16(3);
  t.u16(0);
  const std::size_t offsets[] = {t.u16(0), t.u16(0), t.u16(0)};
  t.point(coverage, v);
  coverage_format1(t, {1, 2, 3});
  for (const std::size_t field : offsets) t.point(field, v);
  t.u16(0);
  t.u16(1);
  t.u16(50);
  t.u16(900);
  const auto table = parse_math_table(t.b);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->vertical.size(), 3u);
  EXPECT_EQ(table->vertical.at(1), table->vertical.at(3));
  EXPECT_EQ(table->vertical.at(2)->variants, (std::vector<GlyphVariant>{{50, 900}}));
}

TEST(PathBounds, CurveExtremesCount) {
  struct Case {
    const char* name;
    GlyphPath path;
    std::optional<std::array<double, 4>> box;
  };
  const Case cases[] = {
      {"empty", {}, std::nullopt},
      {"lines", {{PathMoveTo{{1, 2}}, PathLineTo{{5, -3}}, PathLineTo{{0, 0}}, PathClose{}}},
       std::array<double, 4>{0, -3, 5, 2}},
      // The control point lies outside; the curve's extreme is half way.
      {"quadratic", {{PathMoveTo{{0, 0}}, PathQuadTo{{5, 10}, {10, 0}}}}, std::array<double, 4>{0, 0, 10, 5}},
      {"cubic", {{PathMoveTo{{0, 0}}, PathCubicTo{{0, -10}, {10, -10}, {10, 0}}}},
       std::array<double, 4>{0, -7.5, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = path_bounds(c.path);
    ASSERT_EQ(box.has_value(), c.box.has_value());
    if (!box) continue;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR((*box)[i], (*c.box)[i], 1e-9) << i;
  }
}

TEST(FaceMathTable, FaceWithoutMathHasNone) {
  const FaceHandle face = default_face();
  EXPECT_EQ(face_math_table(*face), nullptr);
  // The absence is remembered, not read again.
  EXPECT_EQ(face_math_table(*face), nullptr);
}

class MathFaceTest : public ::testing::Test {
 protected:
  static constexpr const char* kMathFile = "truetype/dejavu/DejaVuMathTeXGyre.ttf";
  static constexpr const char* kTextFile = "truetype/noto/NotoSans-Regular.ttf";
};

TEST_F(MathFaceTest, WithoutAMathFamilyTheResolverFaceIsUsedAndRemembered) {
  FontFolder folder({kTextFile});
  if (!folder.missing().empty()) GTEST_SKIP() << "font not installed: " << folder.missing().front();
  auto catalog = folder.catalog();
  MathFaceFinder finder(*catalog);
  const MathFace first = finder.find("Noto Sans");
  ASSERT_NE(first.face, nullptr);
  EXPECT_EQ(first.table, nullptr);
  EXPECT_EQ(first.face, FaceResolver(*catalog).resolve("Noto Sans", false, false).face);
  EXPECT_EQ(first.face->family, "Noto Sans");
  EXPECT_EQ(finder.find("Noto Sans").face, first.face);
  // Equation layout asks for a family that is not installed here.
  const MathFace cambria = finder.find("Cambria Math");
  ASSERT_NE(cambria.face, nullptr);
  EXPECT_EQ(cambria.table, nullptr);
}

TEST_F(MathFaceTest, InstalledMathFamilyAnswersAndMatchesTheShaper) {
  FontFolder folder({kMathFile, kTextFile});
  if (!folder.missing().empty()) GTEST_SKIP() << "no math face installed: " << folder.missing().front();
  auto catalog = folder.catalog();
  MathFaceFinder finder(*catalog);
  const MathFace math = finder.find("Cambria Math");
  ASSERT_NE(math.face, nullptr);
  ASSERT_NE(math.table, nullptr);
  EXPECT_EQ(math.face->family, "DejaVu Math TeX Gyre");
  EXPECT_EQ(finder.find("Cambria Math").table, math.table);  // shared, not copied
  EXPECT_EQ(face_math_table(*math.face), math.table);

  // The shaping library reads the same table; in font units at a scale of
  // one unit per em unit the two must agree on every value we read.
  const ShapingFont font = make_shaping_font(*math.face);
  ASSERT_NE(font, nullptr);
  const MathTable& t = *math.table;
  EXPECT_EQ(t.script_percent_scale_down, hb_ot_math_get_constant(font.get(), HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN));
  EXPECT_EQ(t.display_operator_min_height,
            hb_ot_math_get_constant(font.get(), HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT));
  for (std::size_t i = 0; i < kMathValueCount; ++i) {
    SCOPED_TRACE(i);
    const auto which = static_cast<hb_ot_math_constant_t>(HB_OT_MATH_CONSTANT_MATH_LEADING + i);
    EXPECT_EQ(t.values[i], hb_ot_math_get_constant(font.get(), which));
  }
  EXPECT_EQ(t.radical_degree_bottom_raise_percent,
            hb_ot_math_get_constant(font.get(), HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT));
  EXPECT_EQ(t.min_connector_overlap, hb_ot_math_get_min_connector_overlap(font.get(), HB_DIRECTION_TTB));
  EXPECT_FALSE(t.italics_correction.empty());
  for (const auto& [glyph, value] : t.italics_correction)
    EXPECT_EQ(value, hb_ot_math_get_glyph_italics_correction(font.get(), glyph)) << glyph;
  for (const auto& [glyph, value] : t.top_accent_attachment)
    EXPECT_EQ(value, hb_ot_math_get_glyph_top_accent_attachment(font.get(), glyph)) << glyph;

  // The parenthesis grows through variants and an assembly.
  const std::uint32_t paren = face_glyph_for_char(*math.face, U'(');
  ASSERT_TRUE(t.vertical.contains(paren));
  for (const auto& [glyph, construction] : t.vertical) {
    SCOPED_TRACE(glyph);
    const GlyphConstruction& c = *construction;
    hb_ot_math_glyph_variant_t variants[256];
    unsigned count = 256;
    hb_ot_math_get_glyph_variants(font.get(), glyph, HB_DIRECTION_TTB, 0, &count, variants);
    ASSERT_EQ(c.variants.size(), count);
    for (unsigned i = 0; i < count; ++i)
      EXPECT_EQ(c.variants[i], (GlyphVariant{variants[i].glyph, static_cast<float>(variants[i].advance)}));
    hb_ot_math_glyph_part_t parts[64];
    unsigned part_count = 64;
    hb_ot_math_get_glyph_assembly(font.get(), glyph, HB_DIRECTION_TTB, 0, &part_count, parts, nullptr);
    ASSERT_EQ(c.parts.size(), part_count);
    for (unsigned i = 0; i < part_count; ++i)
      EXPECT_EQ(c.parts[i], (GlyphPart{parts[i].glyph, static_cast<float>(parts[i].start_connector_length),
                                       static_cast<float>(parts[i].end_connector_length),
                                       static_cast<float>(parts[i].full_advance),
                                       (parts[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0}));
  }
  EXPECT_FALSE(t.vertical.at(paren)->parts.empty());
}

TEST_F(MathFaceTest, InkBoundsAreTheOutlineBoxWithYDown) {
  FontFolder folder({kMathFile});
  if (!folder.missing().empty()) GTEST_SKIP() << "no math face installed: " << folder.missing().front();
  auto catalog = folder.catalog();
  const MathFace math = MathFaceFinder(*catalog).find("Cambria Math");
  ASSERT_NE(math.table, nullptr);
  const FontFace& face = *math.face;
  EXPECT_FALSE(glyph_ink_bounds(*catalog, face, face_glyph_for_char(face, U' ')));

  const ShapingFont font = make_shaping_font(face);
  ASSERT_NE(font, nullptr);
  for (const char32_t c : {U'x', U'o', U'g', U'('}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    const std::uint32_t glyph = face_glyph_for_char(face, c);
    const auto box = glyph_ink_bounds(*catalog, face, glyph);
    ASSERT_TRUE(box);
    // The shaper's extents are the font's stored box (y up), which holds the
    // tight box and, for these glyphs, equals it.
    hb_glyph_extents_t e{};
    ASSERT_TRUE(hb_font_get_glyph_extents(font.get(), glyph, &e));
    EXPECT_NEAR((*box)[0], e.x_bearing, 1);
    EXPECT_NEAR((*box)[1], -e.y_bearing, 1);
    EXPECT_NEAR((*box)[2], e.x_bearing + e.width, 1);
    EXPECT_NEAR((*box)[3], -(e.y_bearing + e.height), 1);
  }
}

}  // namespace
}  // namespace inkwright::fonts
