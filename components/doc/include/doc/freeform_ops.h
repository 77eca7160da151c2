// Operations on freeform drawings and ink strokes: bounding a drawing before
// it is stored, ink tool names, laying strokes into a box and measuring the
// distance from a point to them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <doc/freeform.h>

namespace inkwright::doc {

inline constexpr std::size_t kMaxFreeformPaths = 256;
inline constexpr std::size_t kMaxFreeformPoints = 5000;

/// The drawing with its limits applied: w and h in 0..1,000,000 (not finite:
/// 0), alpha in 0..1 (not finite: 1), the first 256 paths, non-finite points
/// dropped, the first 5000 remaining points per path, coordinates within
/// +-1,000,000, and then empty paths removed.
[[nodiscard]] Freeform freeform_sanitize(Freeform drawing);

/// "pen", "pencil" or "highlighter" in any ASCII case, untrimmed.
[[nodiscard]] std::optional<InkTool> ink_tool_from_name(std::string_view name);

/// The strokes (first 256 paths, first 5000 points each) scaled from the
/// drawing's w x h space into the box at (x0, y0) of size bw x bh. An axis
/// whose extent is not positive, or whose scale is not finite, is only shifted.
[[nodiscard]] std::vector<FreePath> freeform_paths_in_box(const Freeform& drawing, float x0, float y0, float bw,
                                                          float bh);

/// The smallest distance from (px, py) to the strokes laid into the box; a
/// closed path of three or more points includes its closing edge. None when
/// the drawing has no point.
[[nodiscard]] std::optional<float> freeform_distance(const Freeform& drawing, float x0, float y0, float bw, float bh,
                                                     float px, float py);

}  // namespace inkwright::doc
