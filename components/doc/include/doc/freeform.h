// The geometry of a freeform shape or a set of ink strokes: polylines in the
// drawing's own coordinate space, laid into the shape's box on the page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <doc/record_fields.h>

namespace inkwright::doc {

enum class InkTool : std::uint8_t { Pen, Pencil, Highlighter };
inline constexpr std::array<std::string_view, 3> kInkToolNames = {"pen", "pencil", "highlighter"};
constexpr std::span<const std::string_view> enum_names(InkTool) { return kInkToolNames; }

/// One stroke: points (x, y) in drawing coordinates.
struct FreePath {
  std::vector<std::pair<float, float>> pts;
  bool closed = false;  ///< the last point joins back to the first
  static constexpr auto fields = FieldList{field("pts", &FreePath::pts), field("closed", &FreePath::closed)};
  friend bool operator==(const FreePath& a, const FreePath& b);
};

struct Freeform {
  float w = 0;  ///< extent laid onto the width of the shape's box
  float h = 0;
  std::vector<FreePath> paths;  ///< in drawing order
  float alpha = 1;              ///< 0 invisible to 1 opaque
  std::optional<InkTool> ink;   ///< unset for a freeform shape
  std::optional<std::uint32_t> order;  ///< ink replay order; unset counts as 0

  static constexpr auto fields = FieldList{
      field("w", &Freeform::w), field("h", &Freeform::h), field("paths", &Freeform::paths),
      field("alpha", &Freeform::alpha), field<kJsonOmitUnset>("ink", &Freeform::ink),
      field<kJsonOmitUnset>("order", &Freeform::order)};
  friend bool operator==(const Freeform& a, const Freeform& b);
};

}  // namespace inkwright::doc
