// Equality of block lists and document-level records, the free identifier
// search and the copy of a sheet's own styles.
#include <native/native_records.h>

#include <algorithm>

#include "write/describe_records.h"
#include "write/record_eq.h"

namespace inkwright::native {

bool block_list_eq(const doc::BlockList& a, const doc::BlockList& b) { return native::same(a, b); }

bool block_values_eq(std::span<const doc::Block> a, std::span<const doc::Block> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!native::same(a[i], b[i])) return false;
  return true;
}

bool source_eq(const doc::Source& a, const doc::Source& b) { return native::same(a, b); }

bool custom_props_eq(const std::vector<doc::CustomProp>& a, const std::vector<doc::CustomProp>& b) {
  return native::same(a, b);
}

bool building_blocks_eq(const std::vector<doc::BuildingBlock>& a, const std::vector<doc::BuildingBlock>& b) {
  return native::same(a, b);
}

bool revision_list_eq(const std::vector<doc::Revision>& a, const std::vector<doc::Revision>& b) {
  return native::same(a, b);
}

std::optional<std::uint32_t> next_free_id(std::optional<std::uint32_t> largest, std::span<const std::uint32_t> ids,
                                          std::uint32_t lower_bound) {
  constexpr std::uint32_t kMax = 0xFFFFFFFFu;
  if (!largest) return lower_bound;
  if (*largest < kMax) return std::max(*largest + 1, lower_bound);
  std::vector<std::uint32_t> used;
  used.reserve(ids.size());
  for (auto id : ids)
    if (id >= lower_bound) used.push_back(id);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::uint32_t candidate = lower_bound;
  for (auto id : used) {
    if (id > candidate) break;
    if (candidate == kMax) return std::nullopt;
    ++candidate;
  }
  return candidate;
}

std::vector<doc::Style> copy_custom_styles(std::span<const doc::Style> styles) {
  std::vector<doc::Style> own;
  for (const doc::Style& style : styles)
    if (!style.builtin) own.push_back(style);
  return own;
}

}  // namespace inkwright::native
