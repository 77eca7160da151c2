// The shaper's view of a face, as other components take it.
#include <gtest/gtest.h>

#include <hb.h>

#include <cstdint>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/face.h"
#include "fonts/resolve_metrics.h"
#include "fonts/shaping.h"

namespace inkwright::fonts {
namespace {

TEST(ShapingFont, OutlivesTheFaceAndItsHeapBytes) {
  const FaceHandle builtin = default_face();
  const auto bytes = builtin->data.bytes();
  auto face = make_face(FontData::from_bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), 0,
                        "Source Sans 3", "Regular", "Source Sans 3", {});
  ASSERT_NE(face, nullptr);
  ASSERT_NE(shaping_face(*face), nullptr);
  EXPECT_GT(hb_face_get_glyph_count(shaping_face(*face)), 0u);

  ShapingFont font = make_shaping_font(*face);
  ASSERT_NE(font, nullptr);
  face.reset();  // the font keeps the bytes it reads

  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, "Hox", -1, 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.get(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  ASSERT_EQ(count, 3u);
  const char32_t chars[] = {U'H', U'o', U'x'};
  for (unsigned i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t glyph = face_glyph_for_char(*builtin, chars[i]);
    EXPECT_EQ(info[i].codepoint, glyph);
    // Scaled to units per em: advances come out in font units.
    EXPECT_EQ(hb_font_get_glyph_h_advance(font.get(), glyph), static_cast<int>(face_glyph_advance(*builtin, glyph)));
    EXPECT_NE(pos[i].x_advance, 0);
  }
  hb_buffer_destroy(buffer);
}

TEST(ShapingFont, FaceWithoutShaperDataHasNone) {
  const FontFace bare;
  EXPECT_EQ(shaping_face(bare), nullptr);
  EXPECT_EQ(make_shaping_font(bare), nullptr);
}

}  // namespace
}  // namespace inkwright::fonts
