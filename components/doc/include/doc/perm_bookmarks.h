// Editable regions of a protected document and the bookmarks of the body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// One editable region: from just after its start placeholder to its end
/// placeholder, or to the end of the story when it is never closed.
struct PermRange {
  std::string group;
  std::string editor;
  Pos start;
  Pos end;
  std::uint32_t id = 0;
  friend bool operator==(const PermRange&, const PermRange&) = default;
};

/// The ranges of the body, then of every part by ascending id, each story's in
/// the order of their starts.
[[nodiscard]] std::vector<PermRange> collect_perm_ranges(const Document& doc);
/// True for "everyone" in any ASCII case.
[[nodiscard]] bool is_everyone_group(std::string_view group);

struct BookmarkEntry {
  std::string name;
  Pos pos;  ///< the start placeholder in the body
  friend bool operator==(const BookmarkEntry&, const BookmarkEntry&) = default;
};
/// The body's bookmark starts in document order (names may repeat).
[[nodiscard]] std::vector<BookmarkEntry> story_bookmarks(const Document& doc);

}  // namespace inkwright::doc
