// Operations on a document's list definitions: level lookup, adding and
// restarting lists, and finding a list made from a preset.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doc/edit_error.h"
#include "doc/list_presets.h"
#include "doc/numbering.h"

namespace inkwright::doc {

/// The first `Num` with this id, or null.
[[nodiscard]] const Num* find_num(const Numbering& numbering, std::uint32_t num_id);
/// The first `AbstractNum` with this id, or null.
[[nodiscard]] const AbstractNum* find_abstract_num(const Numbering& numbering, std::uint32_t abstract_id);

/// The level that applies to level `index` of list `num_id`: the list's first
/// override for that index, else its abstract list's level at that index; null
/// when there is neither. The index is not clamped, and an override counts even
/// when the abstract list is missing. The pointer lives as long as `numbering`
/// is unchanged.
[[nodiscard]] const Level* effective_level(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index);

/// The level a list label is made from: like effective_level, but the index is
/// clamped to at most 8 and the abstract list must exist.
[[nodiscard]] const Level* label_level(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index);

/// For each level index i below `count` that has an effective level, the pair
/// (i, that level's start), in index order.
[[nodiscard]] std::vector<std::pair<std::uint8_t, std::uint32_t>> start_overrides_of_num(const Numbering& numbering,
                                                                                         std::uint32_t num_id,
                                                                                         std::size_t count);

/// Appends a new abstract list with these levels and a list instance showing it;
/// returns the instance's id, or the message "no free list id" with nothing
/// changed.
[[nodiscard]] std::expected<std::uint32_t, EditError> add_list(Numbering& numbering, std::optional<std::string> name,
                                                               std::vector<Level> levels);
/// add_list with no name and the nine levels of the preset.
[[nodiscard]] std::expected<std::uint32_t, EditError> add_list_from_preset(Numbering& numbering,
                                                                           const ListPreset& preset);
/// add_list_from_preset, with 0 (which no list uses) when no id is free.
[[nodiscard]] std::uint32_t add_list_from_preset_or_zero(Numbering& numbering, const ListPreset& preset);

/// The first list whose abstract list's level 0 has the preset's level-0 format
/// and text; level overrides are not consulted.
[[nodiscard]] std::optional<std::uint32_t> find_list_for_preset(const Numbering& numbering, const ListPreset& preset);

/// A new list instance showing the same abstract list as `num_id`, starting again
/// at each level's effective start and keeping its level overrides; none when the
/// list is missing or no id is free.
[[nodiscard]] std::optional<std::uint32_t> restart_list(Numbering& numbering, std::uint32_t num_id);

/// Whether level `index` of list `num_id` shows a label (its label level exists
/// and its format is not none).
[[nodiscard]] bool list_level_has_label(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index);

}  // namespace inkwright::doc
