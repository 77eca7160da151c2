// Payload records of drawing objects: placement (Float), drawings (Graphic and
// its items), fills and gradients, the less common shape settings, and the
// markup kept from source files. Payloads that copies of a document share are
// held through Shared<T>.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <doc/chart.h>
#include <doc/colour.h>
#include <doc/freeform.h>
#include <doc/shared.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class WrapKind : std::uint8_t { Inline, Square, Tight, Through, TopAndBottom, BehindText, InFrontOfText };
enum class WrapSide : std::uint8_t { BothSides, Left, Right, Largest };
/// Alignment inside the frame a floating object is measured from.
using FloatAlign = AnchorAlign;
enum class GraphicKind : std::uint8_t { Chart, Diagram, Ink };
enum class ShapeKind : std::uint8_t {
  Rectangle, RoundedRectangle, Ellipse, FlowchartOr, Triangle, RightTriangle, Diamond, Line, Arrow,
  Star, Heart, TextBox, Freeform, StraightConnector, ElbowConnector, CurvedConnector,
};
enum class GraphicTextAlign : std::uint8_t { Left, Center, Right };
enum class PathGradientShape : std::uint8_t { Circle, Rect, Shape };
enum class TileFlip : std::uint8_t { None, X, Y, Xy };
enum class SmartArtLayout : std::uint8_t { BasicList, Process, Cycle, Hierarchy, Pyramid, Radial, Matrix, Venn };
enum class SmartArtColors : std::uint8_t { Accent1, Accent2, Accent3, Accent4, Accent5, Accent6, Colorful };
enum class DashStyle : std::uint8_t {
  Solid, Dot, Dash, LongDash, DashDot, LongDashDot, LongDashDotDot, SystemDash, SystemDot,
  SystemDashDot, SystemDashDotDot, Custom,
};

/// The outline text wraps to for tight and through wrapping.
struct WrapPolygon {
  bool edited = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> points;
  friend bool operator==(const WrapPolygon&, const WrapPolygon&) = default;
};

struct AltText {
  std::string text;
  std::string title;
  bool decorative = false;
  friend bool operator==(const AltText&, const AltText&) = default;
};

/// Placement of a picture, drawing, shape or group; `Inline` wrap puts it in
/// the line of text.
struct Float {
  INKWRIGHT_RECORD_OUT_OF_LINE(Float);
  WrapKind wrap = WrapKind::Inline;
  WrapSide wrap_text = WrapSide::BothSides;
  AnchorRel h_rel = AnchorRel::Column;
  AnchorRel v_rel = AnchorRel::Column;
  float x = 0;
  float y = 0;
  std::optional<FloatAlign> h_align;
  std::optional<FloatAlign> v_align;
  float dist = 0;
  float dist_top = 0;
  float dist_bottom = 0;
  std::array<float, 4> effect{};  ///< left, top, right, bottom
  float rot = 0;
  bool flip_h = false;
  bool flip_v = false;
  Shared<WrapPolygon> wrap_polygon;  ///< empty: none
  AltText alt;
  bool hidden = false;
  bool outside_cell = false;
  std::uint32_t z = 0;
  friend bool operator==(const Float&, const Float&) = default;
};

struct PathMove { float x = 0, y = 0; friend bool operator==(const PathMove&, const PathMove&) = default; };
struct PathLine { float x = 0, y = 0; friend bool operator==(const PathLine&, const PathLine&) = default; };
struct PathCubic {
  std::array<float, 6> pts{};  ///< first control, second control, end; x then y
  friend bool operator==(const PathCubic&, const PathCubic&) = default;
};
struct PathClose { friend bool operator==(const PathClose&, const PathClose&) = default; };
using PathSeg = std::variant<PathMove, PathLine, PathCubic, PathClose>;

using Rect = std::array<float, 4>;  ///< x, y, width, height

struct GraphicShape {
  Rect rect{};
  ShapeKind kind = ShapeKind::Rectangle;
  std::optional<Rgb> fill;
  std::optional<Rgb> stroke;
  float stroke_width = 0;
  friend bool operator==(const GraphicShape&, const GraphicShape&) = default;
};
struct GraphicPath {
  std::vector<PathSeg> segs;
  std::optional<Rgb> fill;
  std::optional<Rgb> stroke;
  float stroke_width = 0;
  friend bool operator==(const GraphicPath&, const GraphicPath&) = default;
};
struct GraphicText {
  Rect rect{};
  std::string text;
  float size = 0;
  Rgb color{};
  bool bold = false;
  GraphicTextAlign align = GraphicTextAlign::Left;
  std::optional<std::string> font;
  friend bool operator==(const GraphicText&, const GraphicText&) = default;
};
struct GraphicImage {
  Rect rect{};
  std::string media;
  friend bool operator==(const GraphicImage&, const GraphicImage&) = default;
};
using GraphicItem = std::variant<GraphicShape, GraphicPath, GraphicText, GraphicImage>;

struct SmartArtItem {
  std::string text;
  std::uint8_t level = 0;
  friend bool operator==(const SmartArtItem&, const SmartArtItem&) = default;
};
struct SmartArtSpec {
  SmartArtLayout layout = SmartArtLayout::BasicList;
  std::vector<SmartArtItem> items;
  SmartArtColors colors = SmartArtColors::Accent1;
  friend bool operator==(const SmartArtSpec&, const SmartArtSpec&) = default;
};

struct EmbeddedRef {
  std::string id;
  std::string kind;
  std::string target;
  bool external = false;
  friend bool operator==(const EmbeddedRef&, const EmbeddedRef&) = default;
};
/// Markup kept from the source file so it can be written back.
struct Embedded {
  std::string xml;
  std::vector<EmbeddedRef> refs;
  friend bool operator==(const Embedded&, const Embedded&) = default;
};

/// A drawing: chart, SmartArt diagram or ink, as simple items in a w x h box.
struct Graphic {
  INKWRIGHT_RECORD_OUT_OF_LINE(Graphic);
  GraphicKind kind = GraphicKind::Chart;
  std::vector<GraphicItem> items;
  float w = 0;
  float h = 0;
  Shared<Embedded> source;        ///< empty: none
  Shared<SmartArtSpec> smart_art; ///< empty: none
  Shared<ChartSpec> chart;        ///< empty: none
  friend bool operator==(const Graphic&, const Graphic&) = default;
};

struct LinearGradient {
  float angle = 0;
  bool scaled = false;
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};
struct PathGradient {
  PathGradientShape shape = PathGradientShape::Circle;
  std::array<float, 4> focus{};  ///< insets in percent: left, top, right, bottom
  friend bool operator==(const PathGradient&, const PathGradient&) = default;
};
using GradientKind = std::variant<LinearGradient, PathGradient>;

struct Gradient {
  std::vector<GradStop> stops;
  GradientKind kind;
  std::optional<std::array<float, 4>> tile;
  bool rot_with_shape = false;
  TileFlip flip = TileFlip::None;
  friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct SolidFill {
  Rgb color{};
  float transparency = 0;  ///< percent, 0 opaque
  friend bool operator==(const SolidFill&, const SolidFill&) = default;
};
/// A solid colour or a shared gradient.
using Fill = std::variant<SolidFill, Shared<Gradient>>;

struct TextWarp {
  std::string preset;
  std::vector<std::pair<std::string, std::int64_t>> adj;
  friend bool operator==(const TextWarp&, const TextWarp&) = default;
};

struct ConnEnd {
  std::uint32_t id = 0;
  std::uint32_t site = 0;
  friend bool operator==(const ConnEnd&, const ConnEnd&) = default;
};

/// A preset dash, or Custom with (dash, gap) pairs in thousandths of a percent
/// of the line width.
struct LineDash {
  DashStyle style = DashStyle::Solid;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> custom;
  friend bool operator==(const LineDash&, const LineDash&) = default;
};

struct ShapeExtra {
  INKWRIGHT_RECORD_OUT_OF_LINE(ShapeExtra);
  std::uint32_t id = 0;
  std::optional<TextWarp> warp;
  std::optional<ConnEnd> start;
  std::optional<ConnEnd> end;
  bool arrow_start = false;
  bool arrow_end = false;
  std::optional<std::uint32_t> corner;
  LineDash dash;
  std::optional<Fill> outline_fill;
  friend bool operator==(const ShapeExtra&, const ShapeExtra&) = default;
};

struct CanvasStyle {
  std::optional<Fill> fill;
  std::optional<Rgb> stroke;
  float stroke_width = 0;
  friend bool operator==(const CanvasStyle&, const CanvasStyle&) = default;
};

}  // namespace inkwright::doc
