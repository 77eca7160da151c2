// Walks that find the content controls of a story: marks in document order,
// their pairing into spans, unmatched marks, a visitor over every control, and
// the innermost control at a position.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <doc/content_control.h>
#include <doc/document.h>
#include <doc/pos.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// One start or end of a control in a block list.
struct ControlMark {
  enum class Kind : std::uint8_t { BlockStart, InlineStart, BlockEnd, InlineEnd };
  Kind kind = Kind::InlineStart;
  std::uint32_t block = 0;                   ///< index of its block in the list
  std::uint64_t offset = 0;                  ///< placeholder offset (inline marks)
  const ContentControl* control = nullptr;   ///< starts only
  [[nodiscard]] bool is_end() const { return kind == Kind::BlockEnd || kind == Kind::InlineEnd; }
};

/// The marks of one block list (not of nested tables), in document order; at
/// most 10,000 block ends per table.
[[nodiscard]] std::vector<ControlMark> collect_control_marks(const BlockList& blocks);

struct ControlPair {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t depth = 0;  ///< open starts left after the pop
  friend bool operator==(const ControlPair&, const ControlPair&) = default;
};
struct ControlPairing {
  std::vector<ControlPair> pairs;      ///< in the order of their end marks
  std::vector<std::size_t> unmatched;  ///< ascending
};
/// Pairs starts and ends by nesting alone.
[[nodiscard]] ControlPairing pair_control_marks(const std::vector<ControlMark>& marks);

/// One inline control of a story.
struct ControlSpan {
  ContentControl control;
  Pos start;  ///< the start object's placeholder
  Pos end;    ///< the end object's placeholder
  std::size_t depth = 0;
};

/// Appends one span per paired inline control of `blocks` and of the tables
/// inside it (at most 16 deep); `path` is the list's path in the story.
void collect_story_controls(const StoryRef& story, const BlockList& blocks, const Path& path, std::uint32_t depth,
                            std::vector<ControlSpan>& out);
/// The control spans of a story; empty for a missing part.
[[nodiscard]] std::vector<ControlSpan> story_content_controls(const Document& doc, const StoryRef& story);

struct InlineStray {
  Path path;
  std::uint64_t offset = 0;
  friend bool operator==(const InlineStray&, const InlineStray&) = default;
};
struct BlockStray {
  Path path;           ///< the table's path
  std::uint32_t index = 0;  ///< index in the table's open list (starts), 0 for ends
  bool is_start = false;
  friend bool operator==(const BlockStray&, const BlockStray&) = default;
};
/// Appends every unmatched mark of the list and its nested tables.
void find_stray_control_marks(const BlockList& blocks, const Path& path, std::uint32_t depth,
                              std::vector<InlineStray>& inline_out, std::vector<BlockStray>& block_out);

/// Visits every control: table, row and cell wraps and ControlStart objects.
void for_each_content_control(const BlockList& blocks, const std::function<void(const ContentControl&)>& visit,
                              std::uint32_t depth);
/// `start` plus the controls of the stories whose lock allows editing.
[[nodiscard]] std::size_t count_editable_controls(std::span<const StoryRef> stories, const Document& doc,
                                                  std::size_t start);
/// The position just after the start placeholder, inside the control.
[[nodiscard]] Pos control_inner_start(const ControlSpan& span);
/// True when `pos` lies after the span's start placeholder and not after its
/// end placeholder, in the span's story.
[[nodiscard]] bool anchor_in_range(const Pos& pos, const ControlSpan& span);
/// The innermost control containing the position, or none.
[[nodiscard]] std::optional<ControlSpan> content_control_at(const Document& doc, const Pos& pos);

}  // namespace inkwright::doc
