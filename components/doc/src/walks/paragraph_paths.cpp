// Paragraph paths between two positions, stepping by paragraph, moving past
// field ends, and the small path constructors the commands use.
#include <doc/walks.h>

#include <algorithm>

namespace inkwright::doc {

namespace {

constexpr std::uint32_t kMaxDepth = 16;

// Compares `path` with `ref` over their common length only: a block or cell
// that is a prefix of `ref` (or extends it) counts as equal here.
std::strong_ordering compare_on_common_prefix(const Path& path, const Path& ref) {
  const std::size_t n = std::min(path.size(), ref.size());
  return compare_paths(std::span(path).first(n), std::span(ref).first(n));
}

}  // namespace

void collect_paragraph_paths_between(const BlockList& blocks, Path& prefix, std::vector<Path>& out,
                                     std::uint32_t depth, const Path& start, const Path& end) {
  if (depth > kMaxDepth) return;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    prefix.push_back(static_cast<std::uint32_t>(k));
    if (compare_on_common_prefix(prefix, end) > 0) {
      prefix.pop_back();
      return;
    }
    const bool before_start = compare_on_common_prefix(prefix, start) < 0;
    if (blocks[k] && !before_start) {
      if (blocks[k]->paragraph()) {
        if (compare_paths(start, prefix) <= 0 && compare_paths(prefix, end) <= 0) out.push_back(prefix);
      } else if (const Table* t = blocks[k]->table()) {
        for (std::size_t r = 0; r < t->rows.size(); ++r) {
          for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
            prefix.push_back(static_cast<std::uint32_t>(r));
            prefix.push_back(static_cast<std::uint32_t>(c));
            if (compare_on_common_prefix(prefix, start) >= 0 && compare_on_common_prefix(prefix, end) <= 0)
              collect_paragraph_paths_between(t->rows[r].cells[c].blocks, prefix, out, depth + 1, start, end);
            prefix.resize(prefix.size() - 2);
          }
        }
      }
    }
    prefix.pop_back();
  }
}

std::vector<Path> paragraph_paths_in_range(const Document& doc, const Pos& a, const Pos& b) {
  std::vector<Path> out;
  auto [s, e] = order_positions(a, b);
  if (s.story != e.story) return out;
  const BlockList* blocks = story_blocks(doc, s.story);
  if (!blocks) return out;
  Path prefix;
  collect_paragraph_paths_between(*blocks, prefix, out, 0, s.path, e.path);
  return out;
}

std::vector<Path> selected_paragraph_paths(const Document& doc, const Pos& a, const Pos& b) {
  std::vector<Path> out = paragraph_paths_in_range(doc, a, b);
  auto [s, e] = order_positions(a, b);
  if (e.off == 0 && e.path != s.path && out.size() > 1 && out.back() == e.path) out.pop_back();
  return out;
}

namespace {

// Index of `path` in the story's sorted path list, or none without an exact match.
std::optional<std::size_t> find_path(const std::vector<Path>& paths, const Path& path) {
  auto it = std::lower_bound(paths.begin(), paths.end(), path,
                             [](const Path& x, const Path& y) { return compare_paths(x, y) < 0; });
  if (it == paths.end() || *it != path) return std::nullopt;
  return static_cast<std::size_t>(it - paths.begin());
}

}  // namespace

std::optional<Path> next_paragraph_path(const Document& doc, const StoryRef& story, const Path& path) {
  const auto paths = story_paragraph_paths(doc, story);
  const auto at = find_path(paths, path);
  if (!at || *at + 1 >= paths.size()) return std::nullopt;
  return paths[*at + 1];
}

std::optional<Path> previous_paragraph_path(const Document& doc, const StoryRef& story, const Path& path) {
  const auto paths = story_paragraph_paths(doc, story);
  const auto at = find_path(paths, path);
  if (!at || *at == 0) return std::nullopt;
  return paths[*at - 1];
}

Pos skip_field_ends(const Document& doc, const Pos& pos) {
  Pos out = pos;
  const Paragraph* p = paragraph_at(doc, pos.story, pos.path);
  if (!p) return out;
  while (true) {
    const InlineObject* obj = para_object_at(*p, out.off);
    if (!obj || !obj->is<InlineObject::FieldEnd>()) break;
    out.off += 3;
  }
  return out;
}

Path top_level_path(std::uint32_t index) { return Path{index}; }

Pos body_position(std::uint32_t index, std::uint64_t offset) { return Pos{StoryRef::body(), Path{index}, offset}; }

Path sibling_path(const Path& path, std::uint32_t index) {
  Path out = path;
  if (!out.empty()) out.back() = index;
  return out;
}

std::optional<CellAddress> enclosing_cell(const Path& path) {
  if (path.size() <= 3) return std::nullopt;
  const std::size_t n = path.size();
  return CellAddress{Path(path.begin(), path.end() - 3), path[n - 3], path[n - 2]};
}

}  // namespace inkwright::doc
