// Operations on list definitions.
#include "doc/numbering_ops.h"

#include <algorithm>

#include "doc/num_ids.h"

namespace inkwright::doc {
namespace {

std::optional<std::uint32_t> largest_abstract_id(const Numbering& numbering) {
  std::optional<std::uint32_t> largest;
  for (const auto& a : numbering.abstracts)
    if (!largest || a.id > *largest) largest = a.id;
  return largest;
}

std::optional<std::uint32_t> largest_num_id(const Numbering& numbering) {
  std::optional<std::uint32_t> largest;
  for (const auto& n : numbering.nums)
    if (!largest || n.id > *largest) largest = n.id;
  return largest;
}

std::optional<std::uint32_t> new_num_id(const Numbering& numbering) {
  return next_free_num_id(largest_num_id(numbering), numbering.nums, 1);
}

const Level* override_for(const Num& num, std::uint32_t index) {
  for (const auto& [level_index, level] : num.levelOverrides)
    if (level_index == index) return &level;
  return nullptr;
}

}  // namespace

const Num* find_num(const Numbering& numbering, std::uint32_t num_id) {
  for (const auto& n : numbering.nums)
    if (n.id == num_id) return &n;
  return nullptr;
}

const AbstractNum* find_abstract_num(const Numbering& numbering, std::uint32_t abstract_id) {
  for (const auto& a : numbering.abstracts)
    if (a.id == abstract_id) return &a;
  return nullptr;
}

const Level* effective_level(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index) {
  const Num* num = find_num(numbering, num_id);
  if (!num) return nullptr;
  if (const Level* level = override_for(*num, index)) return level;
  const AbstractNum* abs = find_abstract_num(numbering, num->abstractId);
  if (!abs || index >= abs->levels.size()) return nullptr;
  return &abs->levels[index];
}

const Level* label_level(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index) {
  index = std::min<std::uint32_t>(index, 8);
  const Num* num = find_num(numbering, num_id);
  if (!num) return nullptr;
  const AbstractNum* abs = find_abstract_num(numbering, num->abstractId);
  if (!abs) return nullptr;
  if (const Level* level = override_for(*num, index)) return level;
  if (index >= abs->levels.size()) return nullptr;
  return &abs->levels[index];
}

std::vector<std::pair<std::uint8_t, std::uint32_t>> start_overrides_of_num(const Numbering& numbering,
                                                                           std::uint32_t num_id, std::size_t count) {
  // Start overrides hold the level index in one byte; a longer list of levels
  // (only from a damaged file) is cut there rather than wrapping to index 0.
  count = std::min<std::size_t>(count, 256);
  std::vector<std::pair<std::uint8_t, std::uint32_t>> out;
  for (std::size_t i = 0; i < count; ++i) {
    if (const Level* level = effective_level(numbering, num_id, static_cast<std::uint32_t>(i)))
      out.emplace_back(static_cast<std::uint8_t>(i), level->start);
  }
  return out;
}

std::expected<std::uint32_t, EditError> add_list(Numbering& numbering, std::optional<std::string> name,
                                                 std::vector<Level> levels) {
  const auto abstract_id = next_free_abstract_num_id(largest_abstract_id(numbering), numbering.abstracts, 0);
  const auto num_id = new_num_id(numbering);
  if (!abstract_id || !num_id) return std::unexpected(EditError::message("no free list id"));
  AbstractNum abs;
  abs.id = *abstract_id;
  abs.name = std::move(name);
  abs.levels = std::move(levels);
  numbering.abstracts.push_back(std::move(abs));
  Num num;
  num.id = *num_id;
  num.abstractId = *abstract_id;
  numbering.nums.push_back(std::move(num));
  return *num_id;
}

std::expected<std::uint32_t, EditError> add_list_from_preset(Numbering& numbering, const ListPreset& preset) {
  return add_list(numbering, std::nullopt, list_preset_levels(preset, 0, 9));
}

std::uint32_t add_list_from_preset_or_zero(Numbering& numbering, const ListPreset& preset) {
  auto id = add_list_from_preset(numbering, preset);
  return id ? *id : 0;
}

std::optional<std::uint32_t> find_list_for_preset(const Numbering& numbering, const ListPreset& preset) {
  const auto first = list_preset_levels(preset, 0, 1);
  const Level& want = first.front();
  for (const auto& num : numbering.nums) {
    const AbstractNum* abs = find_abstract_num(numbering, num.abstractId);
    if (!abs || abs->levels.empty()) continue;
    const Level& have = abs->levels.front();
    if (have.format == want.format && have.text == want.text) return num.id;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> restart_list(Numbering& numbering, std::uint32_t num_id) {
  const Num* old = find_num(numbering, num_id);
  if (!old) return std::nullopt;
  const auto new_id = new_num_id(numbering);
  if (!new_id) return std::nullopt;
  const AbstractNum* abs = find_abstract_num(numbering, old->abstractId);
  Num num;
  num.id = *new_id;
  num.abstractId = old->abstractId;
  num.startOverrides = start_overrides_of_num(numbering, num_id, abs ? abs->levels.size() : 0);
  num.levelOverrides = old->levelOverrides;
  numbering.nums.push_back(std::move(num));  // `old` and `abs` are not used past this point
  return *new_id;
}

bool list_level_has_label(const Numbering& numbering, std::uint32_t num_id, std::uint32_t index) {
  const Level* level = label_level(numbering, num_id, index);
  return level && level->format != NumFormat::None;
}

}  // namespace inkwright::doc
