// Ordering of paths and positions.
#include <doc/pos.h>

#include <algorithm>

namespace inkwright::doc {

std::strong_ordering compare_paths(std::span<const std::uint32_t> a,
                                   std::span<const std::uint32_t> b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] <=> b[i];
  }
  return a.size() <=> b.size();
}

std::pair<Pos, Pos> order_positions(const Pos& a, const Pos& b) {
  if (a > b) return {b, a};
  return {a, b};
}

}  // namespace inkwright::doc
