// Connection sites of shapes and connector geometry: where a site lies on a
// placed, rotated and flipped shape, the site nearest a point, the path of a
// connector, and the re-routing of glued connectors inside a group.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <doc/drawing.h>
#include <doc/inline_object.h>

namespace inkwright::doc {

/// A point in points, y growing downward.
struct ShapePoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};

/// A shape's box: top-left corner and size.
struct ShapeFrame {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

/// Rotation (degrees, clockwise) and mirroring of a placed shape.
struct ShapeTransform {
  float rot = 0;
  bool flip_h = false;
  bool flip_v = false;
};

/// A site found near a point.
struct SiteHit {
  ShapePoint point;
  std::uint32_t index = 0;
  float distance = 0;
};

[[nodiscard]] bool is_connector_kind(ShapeKind kind);

/// The rotation brought into [0, 360); not a number, or a remainder that
/// rounds out of the range, gives 0.
[[nodiscard]] float normalized_rotation(float degrees);

/// The kind's connection sites as offsets from the unrotated box's top-left
/// corner, in index order; a size that is not a number counts as 0.
[[nodiscard]] std::vector<ShapePoint> connection_sites(ShapeKind kind, float w, float h);

/// Where site `index` lies on the placed shape: mirrored about the box centre,
/// then turned clockwise about it. None for an index past the kind's sites or
/// a result that is not finite.
[[nodiscard]] std::optional<ShapePoint> site_position(ShapeKind kind, const ShapeFrame& frame,
                                                      const ShapeTransform& transform, std::uint32_t index);

/// The site closest to `point`; the lower index wins on equal distances.
[[nodiscard]] std::optional<SiteHit> nearest_site(ShapeKind kind, const ShapeFrame& frame,
                                                  const ShapeTransform& transform, ShapePoint point);

/// The path that draws a connector of the given size in its own frame; none
/// for kinds that are not connectors.
[[nodiscard]] std::optional<std::vector<PathSeg>> connector_path(ShapeKind kind, float w, float h);

/// Moves the group's glued connectors onto the sites they are glued to, after
/// its children moved. False for objects that are not groups and when nothing
/// changed.
bool reroute_group_connectors(InlineObject& object);

}  // namespace inkwright::doc
