// Positions on a laid-out line: caret stops, caret x, the offset nearest an x,
// and the spans a byte or cluster range covers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "layout/exclusions.h"
#include "layout/para_layout.h"

namespace inkwright::layout {

[[nodiscard]] std::vector<std::uint64_t> line_caret_offsets(const ParaLayout& pl, std::size_t line);
[[nodiscard]] std::optional<float> caret_x_in_line(const ParaLayout& pl, std::size_t line, std::uint64_t offset);
[[nodiscard]] std::uint64_t offset_at_x_in_line(const ParaLayout& pl, std::size_t line, float x);
[[nodiscard]] std::vector<Span> line_byte_spans(const ParaLayout& pl, std::size_t line, std::uint64_t from,
                                                std::uint64_t to);
[[nodiscard]] std::vector<Span> line_cluster_spans(const Line& line, std::uint64_t a, std::uint64_t b);

/// Indices of the Space clusters in [first, end) whose position is before limit - 0.01.
[[nodiscard]] std::vector<std::size_t> stretchable_spaces(const std::vector<Cluster>& items,
                                                          const std::vector<float>& positions, std::size_t base,
                                                          float limit, std::size_t first, std::size_t end);
[[nodiscard]] std::vector<std::pair<std::size_t, float>> shrinkable_spaces(const std::vector<Cluster>& items,
                                                                           const std::vector<float>& positions,
                                                                           std::size_t base, float limit,
                                                                           std::size_t first, std::size_t end);
template <class Record>
void drop_records_from(std::vector<std::pair<std::uint64_t, Record>>& records, std::uint64_t bound) {
  std::erase_if(records, [&](const auto& r) { return r.first >= bound; });
}

}  // namespace inkwright::layout
