// Positions and selections: a story, a cell path and a byte offset.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <doc/story_ref.h>

namespace inkwright::doc {

/// Cell path: (table block, row, cell) triples through nested tables, then the
/// paragraph's block index.
using Path = std::vector<std::uint32_t>;

/// Paths compare element by element; a proper prefix comes first.
[[nodiscard]] std::strong_ordering compare_paths(std::span<const std::uint32_t> a,
                                                 std::span<const std::uint32_t> b);

struct Pos {
  StoryRef story;
  Path path;
  std::uint64_t off = 0;

  friend bool operator==(const Pos&, const Pos&) = default;
  /// Story first (body, then parts by id), then path, then offset.
  friend std::strong_ordering operator<=>(const Pos& a, const Pos& b) {
    if (auto c = a.story <=> b.story; c != 0) return c;
    if (auto c = compare_paths(a.path, b.path); c != 0) return c;
    return a.off <=> b.off;
  }
};

/// An anchor (where the selection started) and a focus (where the caret is).
struct Selection {
  Pos anchor;
  Pos focus;

  [[nodiscard]] static Selection caret(Pos pos) { return {pos, pos}; }
  [[nodiscard]] bool is_caret() const { return anchor == focus; }
  friend bool operator==(const Selection&, const Selection&) = default;
};

/// The two positions in document order; equal positions keep argument order.
[[nodiscard]] std::pair<Pos, Pos> order_positions(const Pos& a, const Pos& b);

}  // namespace inkwright::doc
