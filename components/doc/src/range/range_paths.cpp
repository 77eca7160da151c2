// Walks a story between two paths without visiting what lies before the start.
#include "range/range_paths.h"

#include <algorithm>
#include <span>

#include <doc/story.h>

namespace inkwright::doc::detail {
namespace {

constexpr std::uint32_t kMaxListLevel = 16;

struct Walk {
  const Path& start;
  const Path& end;
  std::vector<Path>& out;
};

std::span<const std::uint32_t> head(const Path& p, std::size_t n) {
  return std::span<const std::uint32_t>(p.data(), std::min(n, p.size()));
}

/// Returns false once a block after the end has been met.
bool walk_list(Walk& w, const BlockList& blocks, Path& prefix, std::uint32_t level) {
  if (level > kMaxListLevel) return true;
  const std::size_t d = prefix.size();
  // On the start's own track, blocks before its index are before the range.
  std::size_t from = 0;
  if (d < w.start.size() && std::equal(prefix.begin(), prefix.end(), w.start.begin())) from = w.start[d];
  for (std::size_t k = from; k < blocks.size(); ++k) {
    prefix.push_back(static_cast<std::uint32_t>(k));
    if (compare_paths(prefix, head(w.end, prefix.size())) > 0) {
      prefix.pop_back();
      return false;
    }
    const Block* b = blocks[k].get();
    if (b && b->paragraph()) {
      if (compare_paths(prefix, w.start) >= 0 && compare_paths(prefix, w.end) <= 0) w.out.push_back(prefix);
    } else if (b && b->table()) {
      const Table& t = *b->table();
      for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t c = 0; c < t.rows[r].cells.size(); ++c) {
          prefix.push_back(static_cast<std::uint32_t>(r));
          prefix.push_back(static_cast<std::uint32_t>(c));
          const bool before = compare_paths(prefix, head(w.start, prefix.size())) < 0;
          const bool after = compare_paths(prefix, head(w.end, prefix.size())) > 0;
          bool go_on = true;
          if (!before && !after) go_on = walk_list(w, t.rows[r].cells[c].blocks, prefix, level + 1);
          prefix.pop_back();
          prefix.pop_back();
          if (after || !go_on) {
            prefix.pop_back();
            return false;
          }
        }
      }
    }
    prefix.pop_back();
  }
  return true;
}

}  // namespace

std::vector<Path> range_paragraph_paths(const Document& doc, const Pos& a, const Pos& b) {
  const auto [s, e] = order_positions(a, b);
  std::vector<Path> out;
  if (s.story != e.story) return out;
  const BlockList* blocks = story_blocks(doc, s.story);
  if (!blocks) return out;
  Walk w{s.path, e.path, out};
  Path prefix;
  walk_list(w, *blocks, prefix, 0);
  return out;
}

std::vector<Path> range_selected_paragraph_paths(const Document& doc, const Pos& a, const Pos& b) {
  const auto [s, e] = order_positions(a, b);
  std::vector<Path> out = range_paragraph_paths(doc, s, e);
  if (e.off == 0 && e.path != s.path && out.size() > 1 && out.back() == e.path) out.pop_back();
  return out;
}

}  // namespace inkwright::doc::detail
