// Line metrics, advances, table tests, outlines and character maps of faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/resolve_metrics.h"

namespace inkwright::fonts {
namespace {

void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

// A font file holding only the given tables: enough for the table readers.
std::vector<std::uint8_t> sfnt(const std::map<std::string, std::vector<std::uint8_t>>& tables) {
  std::vector<std::uint8_t> out(12 + 16 * tables.size());
  out[0] = 0; out[1] = 1; out[2] = 0; out[3] = 0;
  put16(out, 4, static_cast<int>(tables.size()));
  std::size_t rec = 12;
  for (const auto& [tag, data] : tables) {
    const std::size_t offset = out.size();
    for (int i = 0; i < 4; ++i) out[rec + i] = static_cast<std::uint8_t>(tag[i]);
    put16(out, rec + 8, static_cast<int>(offset >> 16));
    put16(out, rec + 10, static_cast<int>(offset & 0xFFFF));
    put16(out, rec + 14, static_cast<int>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    rec += 16;
  }
  return out;
}

std::vector<std::uint8_t> hhea(int ascender, int descender, int gap) {
  std::vector<std::uint8_t> t(36);
  put16(t, 4, ascender);
  put16(t, 6, descender);
  put16(t, 8, gap);
  return t;
}

std::vector<std::uint8_t> os2(int win_ascent, int win_descent) {
  std::vector<std::uint8_t> t(78);
  put16(t, 74, win_ascent);
  put16(t, 76, win_descent);
  return t;
}

std::shared_ptr<FontFace> face_of(std::vector<std::uint8_t> data, double ascent = 800, double descent = 200) {
  auto f = std::make_shared<FontFace>();
  f->family = "Test";
  f->data = FontData::from_bytes(std::move(data));
  f->units_per_em = 1000;
  f->ascent = ascent;
  f->descent = descent;
  f->id = next_face_id();
  return f;
}

TEST(FaceAscentDescent, HheaThenWinMetricsThenDefaults) {
  struct Case {
    std::string name;
    std::map<std::string, std::vector<std::uint8_t>> tables;
    double face_ascent;
    AscentDescent want;
  };
  const std::vector<Case> cases = {
      {"hhea too tall, OS/2 used", {{"hhea", hhea(1900, -500, 0)}, {"OS/2", os2(950, 250)}}, 800, {950, 250}},
      {"positive line gap added", {{"hhea", hhea(800, -200, 90)}}, 800, {890, 200}},
      {"negative line gap ignored", {{"hhea", hhea(800, -200, -50)}}, 800, {800, 200}},
      {"short hhea skipped", {{"hhea", std::vector<std::uint8_t>(20)}, {"OS/2", os2(700, 300)}}, 800, {700, 300}},
      {"nothing usable", {{"hhea", hhea(0, 0, 0)}}, 0.5, {1.0, 200}},
      {"both too tall", {{"hhea", hhea(1900, -500, 0)}, {"OS/2", os2(1900, 500)}}, 800, {800, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto face = face_of(sfnt(c.tables), c.face_ascent);
    EXPECT_EQ(face_ascent_descent(*face), c.want);
    EXPECT_EQ(face_ascent_descent(*face), c.want);  // cached per face id
  }
  EXPECT_EQ(face_ascent_descent(*face_of({1, 2, 3}, 900, -210)), (AscentDescent{900, 210}));
}

TEST(LineMetricsOverride, SymbolFamilies) {
  EXPECT_EQ(line_metrics_override("  Symbol "), (AscentDescent{1.005, 0.216}));
  EXPECT_EQ(line_metrics_override("SYMBOL (PCL6)"), (AscentDescent{1.005, 0.216}));
  EXPECT_EQ(line_metrics_override("Wingdings"), (AscentDescent{0.899, 0.205}));
  EXPECT_FALSE(line_metrics_override("Wingdings 2"));
  EXPECT_FALSE(line_metrics_override("Arial"));
}

TEST(FaceTables, GsubAndColourTests) {
  const auto source_sans = face_of(std::vector<std::uint8_t>(compiled_in_faces().front().data.begin(),
                                                             compiled_in_faces().front().data.end()));
  EXPECT_TRUE(face_has_gsub(*source_sans));
  EXPECT_FALSE(face_has_color_glyphs(*source_sans));
  EXPECT_FALSE(face_has_gsub(*face_of(sfnt({{"GSUB", std::vector<std::uint8_t>(9)}}))));
  EXPECT_TRUE(face_has_gsub(*face_of(sfnt({{"GSUB", std::vector<std::uint8_t>(10)}}))));
  EXPECT_TRUE(face_has_color_glyphs(*face_of(sfnt({{"COLR", {}}}))));
  EXPECT_TRUE(face_has_color_glyphs(*face_of(sfnt({{"sbix", {}}}))));
  EXPECT_TRUE(face_has_color_glyphs(*face_of(sfnt({{"CBDT", {}}}))));
  EXPECT_FALSE(face_has_color_glyphs(*face_of({0, 1, 0})));
}

TEST(FaceGlyphs, LookupAdvanceOutlineAndCharMap) {
  auto catalog = build_catalog({});
  const FaceHandle face = find_face(*catalog, "Source Sans 3", "Regular");
  ASSERT_NE(face, nullptr);
  const std::uint32_t a = face_glyph_for_char(*face, U'A');
  EXPECT_NE(a, 0U);
  EXPECT_EQ(face_glyph_for_char(*face, 0x1F600), 0U);
  EXPECT_GT(face_glyph_advance(*face, a), 0.0);
  EXPECT_LT(face_glyph_advance(*face, a), face->units_per_em);
  EXPECT_EQ(face_glyph_advance(*face, 1'000'000), 0.5 * face->units_per_em);

  const auto outline = glyph_outline(*catalog, *face, a);
  ASSERT_FALSE(outline->elements.empty());
  EXPECT_TRUE(std::holds_alternative<PathMoveTo>(outline->elements.front()));
  EXPECT_TRUE(std::holds_alternative<PathClose>(outline->elements.back()));
  // y points down: the apex of A lies above the baseline.
  const auto& move = std::get<PathMoveTo>(outline->elements.front());
  EXPECT_LE(move.to.y, 0.0);
  EXPECT_EQ(glyph_outline(*catalog, *face, a), outline);  // shared from the cache
  EXPECT_TRUE(glyph_outline(*catalog, *face, face_glyph_for_char(*face, U' '))->elements.empty());
  EXPECT_TRUE(glyph_outline(*catalog, *face, 1'000'000)->elements.empty());

  const auto map = face_char_map(*face);
  ASSERT_FALSE(map.empty());
  EXPECT_TRUE(std::is_sorted(map.begin(), map.end()));
  EXPECT_NE(std::find(map.begin(), map.end(), std::make_pair(char32_t{U'A'}, a)), map.end());
  EXPECT_TRUE(std::none_of(map.begin(), map.end(), [](const auto& p) { return p.second == 0; }));
}

TEST(FaceGlyphs, UnreadableDataGivesNothingAnswers) {
  const auto broken = face_of({0, 1, 0, 0, 9});
  EXPECT_EQ(face_glyph_for_char(*broken, U'A'), 0U);
  EXPECT_EQ(face_glyph_advance(*broken, 3), 500.0);
  EXPECT_TRUE(face_char_map(*broken).empty());
  EXPECT_TRUE(draw_glyph_outline(*broken, 3).elements.empty());
}

TEST(OutlineInterpreter, OrdinaryFacesDrawUnhinted) {
  // A fresh face, so the slot is surely unbuilt before the first outline.
  const FaceHandle builtin = default_face();
  const auto face = make_face(builtin->data, 0, "Source Sans 3", "Regular", "Source Sans 3", {});
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->hinting.is_built());
  const GlyphPath path = draw_glyph_outline(*face, face_glyph_for_char(*face, U'o'));
  EXPECT_FALSE(path.elements.empty());
  EXPECT_TRUE(face->hinting.is_built());
  EXPECT_EQ(outline_interpreter(*face), nullptr);
}

}  // namespace
}  // namespace inkwright::fonts
