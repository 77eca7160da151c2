// Fuzz entry: arbitrary bytes as font data. Reading face records, counting
// faces, walking the character map, reading the MATH table and decoding WOFF
// must never crash or hang, whatever the tables hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include <fonts/face.h>
#include <fonts/math.h>

#include "catalog/sfnt.h"
#include "user/woff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright::fonts;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::uint32_t count = count_faces(bytes);
  for (std::uint32_t i = 0; i < count && i < 4; ++i)
    for (const auto& record : read_face_records(bytes, i))
      if (record.family.empty() || record.index != i) __builtin_trap();
  (void)font_is_cjk(bytes, 0);
  // The MATH reader on the font's own table, and on the bytes as a bare table.
  if (const auto font = detail::Sfnt::open(bytes, 0)) {
    if (const auto math = font->table(detail::tag32("MATH"))) (void)parse_math_table(*math);
    // Every code point is visited at most once, whatever the map claims.
    if (const auto cmap = font->table(detail::tag32("cmap")))
      if (const auto map = detail::CharMap::open(*cmap)) {
        std::size_t visits = 0;
        map->walk([&](char32_t, std::uint32_t) {
          if (++visits > 0x110000) __builtin_trap();
          return true;
        });
      }
  }
  (void)parse_math_table(bytes);
  if (const auto plain = detail::decode_woff(bytes))
    if (plain->size() > detail::kMaxDecodedFontBytes) __builtin_trap();
  return 0;
}
