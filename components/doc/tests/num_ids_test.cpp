#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "doc/num_ids.h"

namespace inkwright::doc {
namespace {

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

std::optional<std::uint32_t> largest_of(const std::vector<std::uint32_t>& ids) {
  if (ids.empty()) return std::nullopt;
  return *std::max_element(ids.begin(), ids.end());
}

struct Case {
  const char* name;
  std::vector<std::uint32_t> ids;
  std::uint32_t start;
  std::optional<std::uint32_t> expected;
};

TEST(NumIds, NextFreeId) {
  const Case cases[] = {
      {"no abstract definitions", {}, 0, 0},
      {"no instances", {}, 1, 1},
      {"gaps below the largest are not reused", {0, 1, 5}, 0, 6},
      {"start above the largest", {3}, 10, 10},
      {"one more than the largest", {3}, 1, 4},
      {"largest at the top searches for a gap", {1, 2, kMax}, 1, 3},
      {"duplicates in the gap search", {0, 0, 1, kMax}, 0, 2},
      {"ids below the start are ignored in the gap search", {0, 1, kMax}, 1, 2},
      {"unsorted ids in the gap search", {kMax, 4, 1, 3, 2}, 1, 5},
      {"start itself free", {5, kMax}, 1, 1},
      {"only the top id taken", {kMax}, 0, 0},
      {"start equals the top id which is taken", {kMax}, kMax, std::nullopt},
      {"top two taken from start", {kMax - 1, kMax}, kMax - 1, std::nullopt},
      {"top id is the start and free", {kMax - 1}, kMax, kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(next_free_id(largest_of(c.ids), c.ids, c.start), c.expected);
  }
}

TEST(NumIds, EveryIdFromStartTakenGivesNone) {
  // Every value from the start to the top is taken: the walk must end with none
  // instead of wrapping back to 0.
  constexpr std::uint32_t start = kMax - 1000;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id = kMax; id >= start; --id) ids.push_back(id);
  EXPECT_EQ(next_free_id(kMax, ids, start), std::nullopt);
  ids.erase(std::find(ids.begin(), ids.end(), kMax - 7));
  EXPECT_EQ(next_free_id(kMax, ids, start), kMax - 7);
}

TEST(NumIds, RecordWrappers) {
  std::vector<AbstractNum> abstracts(3);
  abstracts[0].id = 0;
  abstracts[1].id = kMax;
  abstracts[2].id = 1;
  EXPECT_EQ(next_free_abstract_num_id(kMax, abstracts, 0), 2u);
  EXPECT_EQ(next_free_abstract_num_id(std::nullopt, {}, 0), 0u);

  std::vector<Num> nums(2);
  nums[0].id = 3;
  nums[1].id = 1;
  EXPECT_EQ(next_free_num_id(3, nums, 1), 4u);
  EXPECT_EQ(next_free_num_id(std::nullopt, {}, 1), 1u);
}

}  // namespace
}  // namespace inkwright::doc
