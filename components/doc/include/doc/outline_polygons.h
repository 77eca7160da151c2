// Polygons that tightly wrapped text follows: the outline of a preset shape in
// its unit box, and the reduction of grid points to a small convex polygon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <doc/drawing.h>

namespace inkwright::doc {

/// (x, y) in the unit square of the shape's box, y growing downwards.
using OutlinePoint = std::pair<float, float>;
/// (x, y) on an integer grid.
using GridPoint = std::pair<std::int32_t, std::int32_t>;

/// The outline of a preset kind in the unit square; none for kinds whose box is
/// the outline (rectangle, line, text box, freeform, connectors). Only the ratio
/// of w and h matters; `corner` is the rounded rectangle's adjustment in
/// 1/100000 of the shorter side.
[[nodiscard]] std::optional<std::vector<OutlinePoint>> shape_outline_polygon(ShapeKind kind, float w, float h,
                                                                             std::optional<std::uint32_t> corner);

/// The convex hull, counter-clockwise in the grid's axes from the smallest
/// point; collinear points on edges are dropped.
[[nodiscard]] std::vector<GridPoint> convex_hull(std::vector<GridPoint> points);

/// Removes the vertex spanning the smallest triangle with its neighbours (the
/// lowest index on ties) until at most max(n, 3) vertices remain.
[[nodiscard]] std::vector<GridPoint> simplify_polygon(std::vector<GridPoint> polygon, std::size_t n);

}  // namespace inkwright::doc
