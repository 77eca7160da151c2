// The table reader's character map walk on damaged maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "catalog/sfnt.h"

namespace inkwright::fonts {
namespace {

void push16(std::vector<std::uint8_t>& b, int v) {
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

TEST(CharMapWalk, OverlappingSegmentsKeepTheirOwnGlyphIndexes) {
  // A Windows Unicode map of format 4 whose second segment (C..G, glyphs from
  // an array) overlaps the first (A..E): the walk visits F and G once, with the
  // array entries of F and G, not those of C and D.
  std::vector<std::uint8_t> cmap;
  for (int v : {0, 1, 3, 1, 0, 12}) push16(cmap, v);
  const std::size_t sub = cmap.size();
  for (int v : {4, 0, 0, 6, 0, 0, 0}) push16(cmap, v);
  for (int v : {0x45, 0x47, 0xFFFF}) push16(cmap, v);  // ends
  push16(cmap, 0);
  for (int v : {0x41, 0x43, 0xFFFF}) push16(cmap, v);  // starts
  for (int v : {0, 0, 1}) push16(cmap, v);             // deltas
  for (int v : {0, 4, 0}) push16(cmap, v);             // range offsets
  for (int v : {100, 101, 102, 103, 104}) push16(cmap, v);
  cmap[sub + 3] = static_cast<std::uint8_t>(cmap.size() - sub);

  const auto map = detail::CharMap::open(cmap);
  ASSERT_TRUE(map);
  std::map<char32_t, std::uint32_t> seen;
  map->walk([&](char32_t c, std::uint32_t g) {
    EXPECT_TRUE(seen.emplace(c, g).second) << "visited twice: " << static_cast<unsigned>(c);
    return true;
  });
  const std::map<char32_t, std::uint32_t> want = {
      {0x41, 0x41}, {0x42, 0x42}, {0x43, 0x43}, {0x44, 0x44}, {0x45, 0x45}, {0x46, 103}, {0x47, 104}};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace inkwright::fonts
