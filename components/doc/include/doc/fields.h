// Complex fields: pairing FieldStart and FieldEnd placeholders of a story into
// spans, reporting the marks without a partner, and removing those marks from
// a copy that is about to be written out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// One field: its start and end placeholders (the offsets are those of the
/// placeholders themselves) and the number of fields of the same block list
/// around it.
struct FieldSpan {
  std::string instr;
  Pos start;
  Pos end;
  std::uint32_t depth = 0;
  bool locked = false;
  friend bool operator==(const FieldSpan&, const FieldSpan&) = default;
};

/// A field or control mark of one block list without a partner in that list.
struct UnbalancedMark {
  Path path;
  std::uint64_t off = 0;
  friend bool operator==(const UnbalancedMark&, const UnbalancedMark&) = default;
};
using StrayFieldMark = UnbalancedMark;

struct FieldCollection {
  std::vector<FieldSpan> fields;
  /// Unmatched ends in walk order, each list's unclosed starts after its marks.
  std::vector<UnbalancedMark> stray;
};

/// Appends the fields and stray marks of `blocks` (whose path in the story is
/// `path`, restored on return); nothing below 16 nested tables. A field never
/// crosses into or out of a table cell.
void collect_fields_in_blocks(const StoryRef& story, const BlockList& blocks, Path& path, std::uint32_t depth,
                              FieldCollection& out);
/// The fields of a story's blocks, stably sorted by start position.
[[nodiscard]] FieldCollection collect_fields(const StoryRef& story, const BlockList& blocks);
/// The fields of a story; empty for a missing part.
[[nodiscard]] std::vector<FieldSpan> story_fields(const Document& doc, const StoryRef& story);
/// True when one of the stories (missing parts skipped) has a stray field mark.
[[nodiscard]] bool stories_have_stray_fields(const std::vector<StoryRef>& stories, const Document& doc);
/// stories_have_stray_fields over the body and every part.
[[nodiscard]] bool has_unbalanced_field_marks(const Document& doc);
/// Deletes every stray field placeholder of every story; returns how many.
std::size_t remove_unbalanced_field_marks(Document& doc);

}  // namespace inkwright::doc
