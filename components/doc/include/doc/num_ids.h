// Free ids for new abstract list definitions and list instances.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "doc/numbering.h"

namespace inkwright::doc {

/// An id no record in `ids` uses, counting from `start`. `largest` is the largest
/// id in use (none when there is no record): the result is `start` without
/// records, else the greater of `start` and largest + 1; only when the largest id
/// is 4294967295 are the ids searched for the first gap at or above `start`.
/// None when every id from `start` to 4294967295 is taken.
[[nodiscard]] std::optional<std::uint32_t> next_free_id(std::optional<std::uint32_t> largest,
                                                        std::span<const std::uint32_t> ids, std::uint32_t start);

/// next_free_id over the ids of the abstract definitions (callers pass start 0).
[[nodiscard]] std::optional<std::uint32_t> next_free_abstract_num_id(std::optional<std::uint32_t> largest,
                                                                     std::span<const AbstractNum> abstracts,
                                                                     std::uint32_t start);
/// next_free_id over the ids of the list instances (callers pass start 1).
[[nodiscard]] std::optional<std::uint32_t> next_free_num_id(std::optional<std::uint32_t> largest,
                                                            std::span<const Num> nums, std::uint32_t start);

}  // namespace inkwright::doc
