// Floating objects as areas that lines avoid: exclusion records, wrap contours
// and the band geometry the line builder asks of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace inkwright::layout {

using Span = std::pair<float, float>;
using Point = std::pair<float, float>;

/// A float's wrap polygon prepared for band queries; points relative to the
/// wrap box, which starts at (dist, dist_top) from the polygon's bounds.
struct WrapContour {
  std::vector<Point> points;
  std::uint64_t hash = 0;
  float dist = 0;
  float dist_top = 0;
  float dist_bottom = 0;
  bool through = false;
};
using WrapContourHandle = std::shared_ptr<const WrapContour>;

enum class WrapSideKind : std::uint8_t { BothSides = 0, Left = 1, Right = 2, Largest = 3 };

struct Exclusion {
  float top = 0, bottom = 0, left = 0, right = 0;
  bool top_bottom = false;
  WrapContourHandle contour;
  std::uint8_t side = 0;  ///< WrapSideKind
};

struct FloatWrapBox {
  float x = 0, y = 0, width = 0, height = 0;
  WrapContourHandle contour;
  bool top_bottom = false;
  std::uint8_t side = 0;
};

struct ContourBox {
  float x = 0, y = 0, width = 0, height = 0;
  WrapContourHandle contour;
};

/// One stretch an exclusion blocks in a band, with that exclusion's bottom.
struct BlockedSpan {
  float left = 0, right = 0, bottom = 0;
};

/// Frame of a float and what its wrap settings say, for `wrap_contour_for_float`.
struct FloatWrapSettings {
  float rot = 0;
  bool flip_h = false, flip_v = false;
  float dist = 0, dist_top = 0, dist_bottom = 0;
  bool through = false;
};

[[nodiscard]] WrapContour make_wrap_contour(std::vector<Point> points, float dist, float dist_top, float dist_bottom,
                                            bool through);
[[nodiscard]] std::optional<ContourBox> wrap_contour_for_float(float x, float y, float width, float height,
                                                               const FloatWrapSettings& settings,
                                                               std::span<const Point> polygon);
[[nodiscard]] std::vector<Exclusion> exclusions_relative_to(std::span<const FloatWrapBox> boxes, float origin_x,
                                                            float origin_y);
[[nodiscard]] float next_exclusion_bottom(std::span<const Exclusion> exclusions, float y, float height, float left,
                                          float right, float initial);
[[nodiscard]] std::vector<Exclusion> mirror_exclusions(std::span<const Exclusion> exclusions, float width);
[[nodiscard]] std::vector<Span> contour_blocked_spans(const WrapContour& contour, float band_top, float band_bottom);

[[nodiscard]] std::vector<const Exclusion*> exclusions_in_band(std::span<const Exclusion> exclusions, float y, float h,
                                                               float left, float right);
void shift_contour_spans(std::span<const Span> spans, const Exclusion& e, std::vector<BlockedSpan>& out);
[[nodiscard]] std::vector<Span> subtract_exclusion_span(std::span<const Span> intervals, float left, float right);
[[nodiscard]] std::vector<Point> transformed_contour_points(std::span<const Point> points, float x, float y,
                                                            float width, float height, float rotation, bool flip_h,
                                                            bool flip_v);
[[nodiscard]] std::vector<Point> finite_contour_points(std::span<const Point> points);

}  // namespace inkwright::layout
