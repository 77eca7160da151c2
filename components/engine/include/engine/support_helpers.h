// Small helpers shared by the field, table style, paragraph move,
// accessibility and formatting-revision commands.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <base/json.h>
#include <doc/char_props.h>
#include <doc/pos.h>
#include <doc/prop_change.h>

namespace inkwright::engine {

/// One field of a story as the field list builder finds it.
struct FieldLocation {
  doc::Pos pos;                  ///< the field's U+FFFC character
  std::string instr;
  std::optional<doc::Pos> range;  ///< set for a field made of start and end markers
  bool locked = false;
  bool code = false;
  friend bool operator==(const FieldLocation&, const FieldLocation&) = default;
};

/// The first field held in one object at that path and offset (the story is
/// not compared: the list belongs to one story).
[[nodiscard]] std::optional<FieldLocation> find_field_at(std::span<const FieldLocation> fields, const doc::Path& path,
                                                         std::uint64_t off);
/// {"pos", "instr", "locked", "range" (whether a range is present), "code"}.
[[nodiscard]] base::JsonValue field_location_json(const FieldLocation& field);

/// A cell alignment name with its vertical and horizontal codes.
struct CellAlignName {
  std::string_view name;
  std::uint8_t vertical;
  std::uint8_t horizontal;
};
/// The names the table style parts accept, in their fixed order.
[[nodiscard]] std::span<const CellAlignName> cell_align_names();

/// Advances `cursor` past the next entry whose name equals `text` with ASCII
/// letters folded, and returns that entry; none once the list is used up.
template <class Entry>
[[nodiscard]] std::optional<Entry> next_name_eq_ignore_case(std::span<const Entry>& cursor, std::string_view text);
[[nodiscard]] bool name_eq_ignore_case(std::string_view a, std::string_view b);

template <class Entry>
std::optional<Entry> next_name_eq_ignore_case(std::span<const Entry>& cursor, std::string_view text) {
  while (!cursor.empty()) {
    const Entry entry = cursor.front();
    cursor = cursor.subspan(1);
    if (name_eq_ignore_case(entry.name, text)) return entry;
  }
  return std::nullopt;
}

/// The (vertical, horizontal) codes of a cell alignment name.
[[nodiscard]] std::optional<std::pair<std::uint8_t, std::uint8_t>> cell_align_from_name(std::string_view name);

/// Texts of the table style commands.
[[nodiscard]] std::string unknown_underline_message(std::string_view value);
inline constexpr std::string_view kPartsNeedPartName = "each of `parts` names its `part`";

enum class MoveDirection : std::uint8_t { Up, Down };
/// Where a selection end lands after the blocks lo..hi (inclusive) of its
/// story moved one place; `block_count` is the story's number of blocks.
[[nodiscard]] doc::Pos move_selection_end(std::uint32_t lo, std::uint32_t hi, MoveDirection direction,
                                          std::size_t block_count, const doc::Pos& pos);

/// The start of the first paragraph of a body table cell.
[[nodiscard]] doc::Pos cell_start_pos(const doc::Path& table_path, std::uint32_t row, std::uint32_t cell);

/// Replaces the run's change record with a copy of `record`, or removes it.
void set_run_change_record(const std::optional<doc::PropChange<doc::CharProps>>& record, doc::CharProps& props);

}  // namespace inkwright::engine
