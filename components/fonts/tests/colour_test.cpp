// Colour glyphs: the recording painter and its balance check, brush colours,
// bitmap placement, the CPAL palette and COLR glyphs read from a font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/colour.h"
#include "fonts/resolve_metrics.h"

namespace inkwright::fonts {
namespace {

PaintRecorder recorder(std::vector<Rgba> palette = {}) {
  return PaintRecorder([](std::uint32_t) { return GlyphPath{}; }, std::move(palette));
}

TEST(PaintList, BalanceCountsAllPairsOnOneDepth) {
  struct Case {
    std::string name;
    std::vector<int> ops;  // 0..5 push/pop kinds, 6 fill
    bool usable;
  };
  const std::vector<Case> cases = {
      {"empty", {}, true},
      {"transform around a fill", {0, 6, 1}, true},
      {"clip closed by a layer pop", {2, 5}, true},
      {"lone pop first", {1, 0}, false},
      {"push left open", {4, 6}, false},
      {"nested", {4, 2, 0, 6, 1, 3, 5}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = recorder();
    for (const int op : c.ops) {
      switch (op) {
        case 0: r.push_transform({}); break;
        case 1: r.pop_transform(); break;
        case 2: r.push_clip_box(0, 0, 10, 10); break;
        case 3: r.pop_clip(); break;
        case 4: r.push_layer(3); break;
        case 5: r.pop_layer(); break;
        default: r.fill(PaletteColour{0xFFFF, 1}); break;
      }
    }
    const auto list = std::move(r).finish();
    EXPECT_EQ(list.has_value(), c.usable);
    if (list) {
      EXPECT_EQ(list->size(), c.ops.size());
    }
  }
}

TEST(PaintList, OverlongGraphIsRejectedWhole) {
  auto at_limit = recorder();
  for (std::size_t i = 0; i < PaintRecorder::kMaxCommands; ++i) at_limit.fill(PaletteColour{0xFFFF, 1});
  EXPECT_TRUE(std::move(at_limit).finish().has_value());
  auto over = recorder();
  for (std::size_t i = 0; i <= PaintRecorder::kMaxCommands; ++i) over.fill(PaletteColour{0xFFFF, 1});
  EXPECT_FALSE(std::move(over).finish().has_value());
}

TEST(PaintList, FillGlyphWrapsInClipAndTransform) {
  auto r = recorder();
  r.fill_glyph(5, Affine{2, 0, 0, 2, 0, 0}, PaletteColour{0xFFFF, 1});
  r.fill_glyph(6, std::nullopt, PaletteColour{0xFFFF, 1});
  const auto list = std::move(r).finish();
  ASSERT_TRUE(list);
  std::vector<std::size_t> kinds;
  for (const auto& c : *list) kinds.push_back(c.index());
  EXPECT_EQ(kinds, (std::vector<std::size_t>{2, 0, 6, 1, 3, 2, 6, 3}));
}

TEST(PaintList, SolidColours) {
  const auto r = recorder({{10, 20, 30, 200}, {1, 2, 3, 255}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    PaletteColour in;
    PaintColour want;
  };
  const Case cases[] = {
      {{0xFFFF, 0.5F}, {true, 0.5F, {}}},
      {{0, 1.0F}, {false, 1, {10, 20, 30, 200}}},
      {{0, 0.5F}, {false, 1, {10, 20, 30, 100}}},
      {{0, 1.5F}, {false, 1, {10, 20, 30, 200}}},   // alpha clamped to 1
      {{0, nan}, {false, 1, {10, 20, 30, 200}}},    // not finite counts as 1
      {{1, -0.5F}, {false, 1, {1, 2, 3, 0}}},       // negative: transparent
      {{1, 0.002F}, {false, 1, {1, 2, 3, 1}}},      // 0.51 rounds up
      {{2, 1.0F}, {false, 1, {0, 0, 0, 0}}},        // past the palette: transparent black
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.index << " " << c.in.alpha);
    EXPECT_EQ(r.resolve(c.in), c.want);
  }
}

TEST(PaintList, GradientStopsDropNonFiniteAndSortStably) {
  const auto r = recorder({{0, 0, 0, 255}, {1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}});
  LinearGradient<PaletteColour> g;
  g.stops = {{0.8F, {0, 1}}, {std::numeric_limits<float>::quiet_NaN(), {1, 1}}, {0.2F, {2, 1}}, {0.8F, {3, 1}}};
  const Brush b = r.convert(g);
  const auto& stops = std::get<LinearGradient<PaintColour>>(b).stops;
  ASSERT_EQ(stops.size(), 3U);
  EXPECT_EQ(stops[0].offset, 0.2F);
  EXPECT_EQ(stops[0].colour.rgba.r, 2);
  EXPECT_EQ(stops[1].colour.rgba.r, 0);  // the first 0.8 stays first
  EXPECT_EQ(stops[2].colour.rgba.r, 3);
}

TEST(BitmapGlyphImage, SizeDataAndPlacement) {
  std::vector<std::uint8_t> pixels(20 * 20 * 4, 7);
  BitmapGlyph g;
  g.kind = BitmapKind::Bgra;
  g.data = pixels;
  g.width = 20;
  g.height = 20;
  g.ppem_x = 20;
  g.ppem_y = 20;
  auto image = bitmap_glyph_image(g, 1000);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->left, 0);
  EXPECT_EQ(image->top, 0);
  EXPECT_EQ(image->right, 1000);
  EXPECT_EQ(image->bottom, 1000);
  EXPECT_EQ(image->bytes.size(), pixels.size());

  g.bottom_left_origin = true;
  image = bitmap_glyph_image(g, 1000);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->top, -1000);
  EXPECT_EQ(image->bottom, 0);
  g.bottom_left_origin = false;

  auto refused = [&](auto change) {
    BitmapGlyph h = g;
    change(h);
    return !bitmap_glyph_image(h, 1000).has_value();
  };
  EXPECT_TRUE(refused([&](BitmapGlyph& h) { h.data = std::span(pixels).first(pixels.size() - 1); }));
  EXPECT_TRUE(refused([](BitmapGlyph& h) { h.height = 0; }));
  EXPECT_TRUE(refused([](BitmapGlyph& h) { h.kind = BitmapKind::Mask; }));
  EXPECT_TRUE(refused([](BitmapGlyph& h) { h.ppem_y = 0; }));
  EXPECT_TRUE(refused([](BitmapGlyph& h) { h.ppem_x = std::numeric_limits<float>::infinity(); }));
  EXPECT_TRUE(refused([](BitmapGlyph& h) { h.outer_bearing_x = std::numeric_limits<double>::infinity(); }));
  EXPECT_FALSE(bitmap_glyph_image(g, -1).has_value());

  std::vector<std::uint8_t> wide(std::size_t{2049} * 1 * 4);
  BitmapGlyph w = g;
  w.data = wide;
  w.width = 2049;
  w.height = 1;
  EXPECT_FALSE(bitmap_glyph_image(w, 1000).has_value());
  w.width = 2048;
  EXPECT_TRUE(bitmap_glyph_image(w, 1000).has_value());

  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
  BitmapGlyph p = g;
  p.kind = BitmapKind::Png;
  p.data = png;
  const auto from_png = bitmap_glyph_image(p, 1000);
  ASSERT_TRUE(from_png);
  EXPECT_EQ(from_png->bytes, png);
  EXPECT_EQ(from_png->kind, BitmapKind::Png);
}

// --- Fonts with colour tables, made from a compiled-in face -----------------

void put16(std::vector<std::uint8_t>& b, int v) {
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, static_cast<int>(v >> 16));
  put16(b, static_cast<int>(v & 0xFFFF));
}
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The font's tables with `extra` added (replacing tables of the same tag).
std::vector<std::uint8_t> with_tables(std::span<const std::uint8_t> font,
                                      const std::map<std::string, std::vector<std::uint8_t>>& extra) {
  std::map<std::string, std::vector<std::uint8_t>> tables;
  const int count = font[4] << 8 | font[5];
  for (int i = 0; i < count; ++i) {
    const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
    const std::string tag(reinterpret_cast<const char*>(font.data() + rec), 4);
    const std::uint32_t offset = get32(font, rec + 8), length = get32(font, rec + 12);
    tables[tag].assign(font.begin() + offset, font.begin() + offset + length);
  }
  for (const auto& [tag, data] : extra) tables[tag] = data;
  std::vector<std::uint8_t> out(font.begin(), font.begin() + 4);
  put16(out, static_cast<int>(tables.size()));
  put16(out, 0);
  put16(out, 0);
  put16(out, 0);
  std::size_t offset = 12 + 16 * tables.size();
  std::vector<std::uint8_t> body;
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), tag.begin(), tag.end());
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(offset + body.size()));
    put32(out, static_cast<std::uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    while (body.size() % 4 != 0) body.push_back(0);
  }
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> colr_v0(int base, int layer1, int layer2) {
  std::vector<std::uint8_t> t;
  put16(t, 0);   // version
  put16(t, 1);   // base glyph records
  put32(t, 14);  // their offset
  put32(t, 20);  // layer records offset
  put16(t, 2);   // layer records
  put16(t, base);
  put16(t, 0);
  put16(t, 2);
  put16(t, layer1);
  put16(t, 0);
  put16(t, layer2);
  put16(t, 1);
  return t;
}

std::vector<std::uint8_t> cpal(int first_index = 0) {
  std::vector<std::uint8_t> t;
  put16(t, 0);   // version
  put16(t, 2);   // entries per palette
  put16(t, 1);   // palettes
  put16(t, 2);   // colour records
  put32(t, 14);  // colour records offset
  put16(t, first_index);
  for (const std::uint8_t v : {0x10, 0x20, 0x30, 0xFF, 0x01, 0x02, 0x03, 0x80}) t.push_back(v);
  return t;
}

TEST(FirstPalette, ReadsBgraAsRgbaAndRejectsOverruns) {
  EXPECT_EQ(first_palette(cpal()), (std::vector<Rgba>{{0x30, 0x20, 0x10, 0xFF}, {0x03, 0x02, 0x01, 0x80}}));
  EXPECT_TRUE(first_palette(cpal(1)).empty());  // the palette would run past the records
  const auto full = cpal();
  EXPECT_TRUE(first_palette(std::span(full).first(11)).empty());
  EXPECT_TRUE(first_palette(std::span(full).first(full.size() - 1)).empty());
}

class ColourFontTest : public ::testing::Test {
 protected:
  std::shared_ptr<FontFace> face_with(const std::map<std::string, std::vector<std::uint8_t>>& extra) {
    const auto base = compiled_in_faces().front().data;
    auto made = make_face(FontData::from_bytes(with_tables(base, extra)), 0, "Colour Test", "Regular",
                          "Colour Test", {});
    return made;
  }
  std::shared_ptr<FontFace> plain() {
    return make_face(FontData::from_static(compiled_in_faces().front().data), 0, "Source Sans 3", "Regular",
                     "Source Sans 3", {});
  }
};

TEST_F(ColourFontTest, ColrLayersBecomeClippedFills) {
  const auto ref = plain();
  ASSERT_NE(ref, nullptr);
  const auto a = static_cast<int>(face_glyph_for_char(*ref, U'A'));
  const auto b = static_cast<int>(face_glyph_for_char(*ref, U'B'));
  const auto c = static_cast<int>(face_glyph_for_char(*ref, U'C'));
  const auto face = face_with({{"COLR", colr_v0(a, b, c)}, {"CPAL", cpal()}});
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face_has_color_glyphs(*face));

  const auto image = color_glyph_image(*face, static_cast<std::uint32_t>(a), 32);
  ASSERT_TRUE(image);
  const auto* list = std::get_if<std::vector<PaintCommand>>(&*image);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 6U);
  const auto& clip = std::get<PushClip>((*list)[0]);
  EXPECT_FALSE(clip.path.elements.empty());  // the outline of B
  EXPECT_EQ(std::get<PaintColour>(std::get<Fill>((*list)[1]).brush).rgba, (Rgba{0x30, 0x20, 0x10, 0xFF}));
  EXPECT_EQ(std::get<PaintColour>(std::get<Fill>((*list)[4]).brush).rgba, (Rgba{0x03, 0x02, 0x01, 0x80}));

  // A glyph the COLR table does not list has no colour form.
  EXPECT_FALSE(color_glyph_image(*face, static_cast<std::uint32_t>(b), 32));
}

TEST_F(ColourFontTest, DamagedPaletteStillPaints) {
  const auto ref = plain();
  const auto a = static_cast<int>(face_glyph_for_char(*ref, U'A'));
  const auto face = face_with({{"COLR", colr_v0(a, a, a)}, {"CPAL", cpal(1)}});
  ASSERT_NE(face, nullptr);
  const auto image = color_glyph_image(*face, static_cast<std::uint32_t>(a), 0);
  ASSERT_TRUE(image);
  const auto& list = std::get<std::vector<PaintCommand>>(*image);
  ASSERT_EQ(list.size(), 6U);
  EXPECT_EQ(std::get<PaintColour>(std::get<Fill>(list[1]).brush).rgba, (Rgba{0, 0, 0, 0}));
}

TEST_F(ColourFontTest, FaceWithoutColourTablesHasNoColourGlyphs) {
  const auto face = plain();
  for (const float size : {0.0F, -12.0F, 12.0F, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 10000.0F}) {
    EXPECT_FALSE(color_glyph_image(*face, face_glyph_for_char(*face, U'A'), size));
  }
  FontFace broken;
  broken.data = FontData::from_bytes({1, 2, 3});
  EXPECT_FALSE(color_glyph_image(broken, 1, 12));
}

}  // namespace
}  // namespace inkwright::fonts
