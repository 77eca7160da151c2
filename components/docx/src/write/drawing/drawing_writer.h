// The DrawingML writers of the story writer: the drawing head, pictures,
// shapes, groups and canvases, kept drawings and embedded objects.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <doc/story.h>

#include "docx/xml.h"

#include <doc/drawing.h>

namespace inkwright::doc {
struct CharProps;
struct Embedded;
struct Float;
struct InlineObject;
namespace object {
struct Shape;
}  // namespace object
}  // namespace inkwright::doc

namespace inkwright::docx {

struct WriterState;
struct RelationshipList;

/// What the drawing writers keep for one package write besides the counters
/// of the writer state.
struct DrawingState {
  std::set<std::uint32_t> usedShapeIds;
  std::set<std::uint32_t> writtenTextBoxStories;
  doc::StoryGuard guard;
  /// Kept part name to the name of its copy, shared by embedded objects.
  std::map<std::string, std::string, std::less<>> embedPartCache;
};
[[nodiscard]] DrawingState& drawing_state(WriterState& state);

namespace drawing {

/// Size, offsets and alternative text an embedded object is brought to;
/// without a float the kept markup stays as it is.
struct Placement {
  const doc::Float* float_ = nullptr;
  float x = 0, y = 0, w = 0, h = 0;
  std::string_view alt;
};

/// Rotation in degrees folded into [0, 360); non-finite gives 0.
[[nodiscard]] double normal_rotation(float degrees);
/// Points to decimal EMU after clamping to lo..hi (NaN gives 0).
[[nodiscard]] std::string emu(float points, float lo, float hi);
/// l, t, r, b of wp:effectExtent: effect space plus the rotated box's overhang.
[[nodiscard]] std::array<std::string, 4> effect_extent_values(const doc::Float& f, float w, float h);
[[nodiscard]] std::vector<XmlAttr> xfrm_rot_flip_attrs(float degrees, bool flip_h, bool flip_v);
void write_xfrm(std::string& out, float x, float y, float w, float h, float degrees, bool flip_h, bool flip_v);
void write_nv_props(std::string& out, std::string_view element, std::string_view id, std::string_view name,
                    std::string_view descr, const doc::Float& placement);
/// "Shape " and the id; for an ink stroke "Ink ", the tool, the id and the
/// replay order.
[[nodiscard]] std::string shape_display_name(const doc::object::Shape& shape, std::string_view id);
/// a:noFill, a:solidFill or a:gradFill.
void write_fill(std::string& out, const std::optional<doc::Fill>& fill);
[[nodiscard]] std::string next_drawing_id(WriterState& state);
[[nodiscard]] std::string shape_drawing_id(WriterState& state, std::uint32_t kept);
[[nodiscard]] std::string relative_target(std::string_view source, std::string_view target);
/// wp:inline or wp:anchor up to wp:docPr, left open.
void write_drawing_head(WriterState& state, std::string& out, const doc::Float& placement, float w, float h,
                        std::string_view id, std::string_view name, std::string_view descr);
void close_drawing_head(std::string& out, const doc::Float& placement);
/// A whole w:drawing around a ready a:graphic element.
void write_drawing(WriterState& state, std::string& out, const doc::Float& placement, float w, float h,
                   std::string_view id, std::string_view name, std::string_view descr, const XmlElement& graphic);
/// The pic:pic of a picture object at the given offsets.
void write_picture(WriterState& state, std::string& out, const doc::InlineObject& image, std::string_view file_name,
                   float x, float y, RelationshipList& rels);
/// The wps:wsp of a shape object; `id` only for group members.
void write_shape(WriterState& state, std::string& out, const doc::InlineObject& shape,
                 const std::optional<std::string>& id, float x, float y, RelationshipList& rels,
                 std::uint32_t depth);
/// The kept markup with its parts copied and relationship ids rewritten;
/// none when it cannot be written.
[[nodiscard]] std::optional<XmlElement> write_embedded_object(WriterState& state, const doc::Embedded& embedded,
                                                              RelationshipList& rels, const Placement& placement);

/// Whether kept ink markup stands on its own: a w:contentPart, an a:graphic,
/// or alternate content whose choice holds a w:drawing with an a:graphic.
[[nodiscard]] bool ink_markup_standalone(std::string_view markup);

/// The runs of the four drawing object kinds.
void write_picture_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                       const doc::CharProps& props, RelationshipList& rels);
void write_shape_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                     const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth);
void write_group_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                     const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth);
void write_graphic_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                       const doc::CharProps& props, RelationshipList& rels);

}  // namespace drawing
}  // namespace inkwright::docx
