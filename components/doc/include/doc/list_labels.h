// List labels ("3.", "2.1.", "a)", bullets), counted one numbered paragraph at a
// time over a pass through a document.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "doc/numbering.h"
#include <doc/out_of_line.h>

namespace inkwright::doc {

inline constexpr std::size_t kListLevelCount = 9;
using LevelCounters = std::array<std::uint32_t, kListLevelCount>;

struct ListLevelState {
  std::optional<std::uint32_t> pending_start;  ///< the value the next count takes
  bool started = false;
};

/// The state of one counting pass over one document. Counters belong to the
/// abstract list, so every list instance of one abstract list continues one count.
/// Make a fresh one per pass and hand it the numbered paragraphs in document order.
struct ListCounters {
  INKWRIGHT_RECORD_OUT_OF_LINE(ListCounters);
  std::unordered_map<std::uint32_t, LevelCounters> counts;  ///< by abstract list id
  std::unordered_map<std::uint32_t, std::array<ListLevelState, kListLevelCount>> level_states;
  /// (list instance id << 8) | level index, for each pair met in this pass.
  std::unordered_set<std::uint64_t> seen;
};

/// A label and a copy of the level it was made from; the caller takes the label's
/// run formatting, alignment, suffix, tab and indents from the level.
struct ListLabel {
  std::string text;
  Level level;
};

/// Counts one numbered paragraph at level `level` (clamped to 8) of list `num_id`
/// and returns its label; none when the list, its abstract list or the level is
/// missing, or the level's format is none (the paragraph is then not counted).
[[nodiscard]] std::optional<ListLabel> list_label_text(ListCounters& counters, const Numbering& numbering,
                                                       std::uint32_t num_id, std::uint8_t level);

/// The nine counters of the abstract list that `num_id` shows (zeros when not yet
/// counted in this pass); none when the list or its abstract list is missing.
[[nodiscard]] std::optional<LevelCounters> list_counters_for_num(const ListCounters& counters,
                                                                 const Numbering& numbering, std::uint32_t num_id);

}  // namespace inkwright::doc
