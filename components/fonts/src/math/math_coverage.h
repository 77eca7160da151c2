// The coverage-table reader of the MATH table, shared with its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace inkwright::fonts::detail {

/// Glyph per coverage index, none in the gaps a format-2 table leaves; empty
/// for an unknown format or a table too short for its header.
using MathCoverage = std::vector<std::optional<std::uint32_t>>;
[[nodiscard]] MathCoverage parse_math_coverage(std::span<const std::uint8_t> table, std::size_t at);

}  // namespace inkwright::fonts::detail
