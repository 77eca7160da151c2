// The drawing readers of the body: DrawingML pictures, shapes, text boxes,
// groups, canvases, charts, diagrams and ink, the VML objects of "w:pict" and
// "w:object", and the value readers they share (anchors, colours, fills,
// outlines, effects, preset shapes).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <optional>
#include <span>
#include <string_view>

#include <doc/colour.h>
#include <doc/drawing.h>
#include <doc/freeform.h>
#include <doc/inline_object.h>
#include <doc/shape_effects.h>

#include "docx/read_context.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

// ---- Whole objects ----------------------------------------------------------

/// One "w:drawing" as an object at the run's position; none when it holds
/// nothing the model can show. `nesting` is the text-box depth of the story
/// being read; text-box contents become text-box parts of the document.
[[nodiscard]] std::optional<doc::InlineObject> read_drawing(ReadContext& ctx, std::uint64_t nesting,
                                                            const XmlElement& drawing,
                                                            std::span<const Relationship> rels);
/// One "w:pict" or "w:object" (VML shapes, pictures, groups, text boxes and
/// embedded objects) as an object; none when nothing in it is usable.
[[nodiscard]] std::optional<doc::InlineObject> read_vml_object(ReadContext& ctx, std::uint64_t nesting,
                                                               const XmlElement& element,
                                                               std::span<const Relationship> rels);
/// An "mc:AlternateContent" whose choice is a chartex chart or an ink drawing:
/// the object shown (by the fallback picture where there is one) with the
/// whole alternate content kept for writing back; none for any other content.
[[nodiscard]] std::optional<doc::InlineObject> read_alternate_drawing(ReadContext& ctx, std::uint64_t nesting,
                                                                      const XmlElement& alternate,
                                                                      std::span<const Relationship> rels);
/// One "w:contentPart" (an ink drawing kept in a part of its own) as an ink
/// graphic whose markup is kept for writing back; none unless it names an ink part.
[[nodiscard]] std::optional<doc::InlineObject> read_content_part(ReadContext& ctx, const XmlElement& element,
                                                                 std::span<const Relationship> rels);

/// Turns a picture relationship id of a diagram drawing part into a media key.
using DiagramImageResolver = std::function<std::optional<std::string>(std::string_view rel_id)>;
/// The pre-drawn shapes of a diagram drawing part ("dsp:spTree") as items
/// fitted into a width x height box (shrunk, never enlarged).
[[nodiscard]] std::vector<doc::GraphicItem> render_diagram_drawing(const XmlElement& root,
                                                                   std::span<const doc::Rgb> theme, float width,
                                                                   float height, const DiagramImageResolver& image);

// ---- Placement ---------------------------------------------------------------

/// The placement of a "wp:anchor"; alternative text, hidden flag, effect
/// extent, rotation and flips stay at their defaults.
[[nodiscard]] doc::Float read_anchor_float(const XmlElement& anchor);
/// "top"/"left" Start, "center", "right"/"bottom" End, "inside", "outside";
/// exact words only.
[[nodiscard]] std::optional<doc::FloatAlign> parse_float_align(std::string_view text);

// ---- DrawingML values ----------------------------------------------------------

/// A colour with its transparency in percent (0 opaque).
struct DrawingColor {
  doc::Rgb rgb{};
  float transparency = 0;
  friend bool operator==(const DrawingColor&, const DrawingColor&) = default;
};

/// The colour of a colour element (or of the first colour child of another
/// element) with its transforms applied; "phClr" stands for the placeholder.
[[nodiscard]] std::optional<DrawingColor> read_drawing_color(const XmlElement& element,
                                                             std::span<const doc::Rgb> theme,
                                                             std::optional<DrawingColor> placeholder = std::nullopt);
/// A solid, pattern or gradient fill element as the model's fill; none for
/// "a:noFill", pictures and anything unreadable.
[[nodiscard]] std::optional<doc::Fill> read_drawing_fill(const XmlElement& element, std::span<const doc::Rgb> theme,
                                                         std::optional<DrawingColor> placeholder = std::nullopt);
/// Whether the first fill child of a shape-properties element decides the fill.
enum class FillChoice : std::uint8_t { Unset, NoFill, Filled };
struct ShapeFillRead {
  FillChoice choice = FillChoice::Unset;
  std::optional<doc::Fill> fill;
};
/// The first fill child of a properties element; "a:grpFill" gives the group
/// fill passed in (no fill without one).
[[nodiscard]] ShapeFillRead read_shape_fill(const XmlElement* props, std::span<const doc::Rgb> theme,
                                            const std::optional<doc::Fill>& group_fill);
/// The outline of a shape: width in points, colour and a gradient fill of its own.
struct ShapeLine {
  float width = 0;
  std::optional<doc::Rgb> color;
  std::optional<doc::Fill> fill;  ///< only a gradient outline
};
/// Fill and outline of a "wps:spPr" with the "wps:style" references as the
/// fallback for what the properties leave unset.
struct ShapeFillAndLine {
  std::optional<doc::Fill> fill;
  ShapeLine line;
};
/// The theme's style lists that "a:fillRef" and "a:lnRef" index (from 1).
struct ThemeStyles {
  std::span<const XmlElement> fills;
  std::span<const XmlElement> lines;
};
[[nodiscard]] ShapeFillAndLine read_shape_fill_and_line(const XmlElement* sp_pr, const XmlElement* style,
                                                        std::span<const doc::Rgb> theme,
                                                        const std::optional<doc::Fill>& group_fill,
                                                        ThemeStyles theme_styles = {});
/// The dash of an "a:ln" ("a:custDash" before "a:prstDash"); solid without either.
[[nodiscard]] doc::LineDash read_line_dash(const XmlElement* ln);
/// Shadow, glow and soft edge of an "a:effectLst", normalised.
[[nodiscard]] doc::ShapeEffects read_effect_list(const XmlElement& effect_lst);
/// The model's shape kind for a preset geometry name; rectangle for unknown names.
[[nodiscard]] doc::ShapeKind preset_shape_kind(std::string_view name);
/// The shape kind of a VML shape type number; none for types drawn otherwise.
[[nodiscard]] std::optional<doc::ShapeKind> vml_spt_to_preset(std::uint32_t spt);

/// The "a:custGeom" of a shape-properties element as polylines laid onto a
/// w x h box; none without custom geometry or when no path remains.
[[nodiscard]] std::optional<doc::Freeform> custom_geometry_to_freeform(const XmlElement& sp_pr, float w, float h);
/// The opacity (0..1) of the solid colour of an outline; 1 without one.
[[nodiscard]] float line_fill_alpha(const XmlElement* ln);
/// The pen an ink drawing's name gives ("Ink" then "pen", "pencil" or
/// "highlighter"); none for other names.
[[nodiscard]] std::optional<doc::InkTool> ink_tool_from_name(std::string_view name);
/// The replay order an ink drawing's name gives: "#n" among its fourth and
/// later words.
[[nodiscard]] std::optional<std::uint32_t> ink_order_from_name(std::string_view name);

/// A VML path as polylines with the path's own "no fill" and "no outline" marks.
struct VmlPathResult {
  doc::Freeform freeform;
  bool no_fill = false;
  bool no_stroke = false;
};
/// The "path" of a VML shape scaled from its "coordsize"/"coordorigin" space
/// to w x h points; none for formula paths ("@") or when no path remains.
[[nodiscard]] std::optional<VmlPathResult> vml_path_freeform(std::string_view path,
                                                             std::optional<std::string_view> coordsize,
                                                             std::optional<std::string_view> coordorigin, float w,
                                                             float h);

/// Offset and extent of an "a:xfrm", with the child offset and extent of a group.
struct XfrmBox {
  float off_x = 0, off_y = 0, ext_w = 0, ext_h = 0;
  std::optional<std::pair<float, float>> child_off;
  std::optional<std::pair<float, float>> child_ext;
};
/// The "a:xfrm" of a properties element in points; zeros without one.
[[nodiscard]] XfrmBox read_xfrm_box(const XmlElement* props);
/// Rotation in degrees (normalised to 0..360) and the two flips.
struct XfrmRotation {
  float rot = 0;
  bool flip_h = false;
  bool flip_v = false;
};
[[nodiscard]] XfrmRotation read_xfrm_rotation(const XmlElement* props);
/// The same, of a transform element itself ("a:xfrm", "w14:xfrm").
[[nodiscard]] XfrmRotation read_xfrm_rotation_of(const XmlElement& xfrm);
/// An angle in degrees brought into [0, 360); not finite gives 0.
[[nodiscard]] float normalize_rotation(float degrees);

}  // namespace inkwright::docx
