// Id allocation for list definitions and instances.
#include "doc/num_ids.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace inkwright::doc {

std::optional<std::uint32_t> next_free_id(std::optional<std::uint32_t> largest, std::span<const std::uint32_t> ids,
                                          std::uint32_t start) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (!largest) return start;
  if (*largest < kMax) return std::max(start, *largest + 1);

  // The top id is taken: look for the first gap at or above the start.
  std::vector<std::uint32_t> used;
  used.reserve(ids.size());
  for (auto id : ids)
    if (id >= start) used.push_back(id);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::uint64_t candidate = start;
  for (auto id : used) {
    if (id > candidate) break;
    ++candidate;
    if (candidate > kMax) return std::nullopt;
  }
  return static_cast<std::uint32_t>(candidate);
}

std::optional<std::uint32_t> next_free_abstract_num_id(std::optional<std::uint32_t> largest,
                                                       std::span<const AbstractNum> abstracts, std::uint32_t start) {
  std::vector<std::uint32_t> ids;
  ids.reserve(abstracts.size());
  for (const auto& a : abstracts) ids.push_back(a.id);
  return next_free_id(largest, ids, start);
}

std::optional<std::uint32_t> next_free_num_id(std::optional<std::uint32_t> largest, std::span<const Num> nums,
                                              std::uint32_t start) {
  std::vector<std::uint32_t> ids;
  ids.reserve(nums.size());
  for (const auto& n : nums) ids.push_back(n.id);
  return next_free_id(largest, ids, start);
}

}  // namespace inkwright::doc
