// Inline objects: everything in a paragraph that is not plain text. Each sits
// in its paragraph's object list and has one U+FFFC in the paragraph text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <doc/char_props.h>
#include <doc/content_control.h>
#include <doc/drawing.h>
#include <doc/math.h>
#include <doc/para_props.h>
#include <doc/shape_effects.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class NoteKind : std::uint8_t { Footnote, Endnote };
enum class RubyAlign : std::uint8_t { Center, DistributeLetter, DistributeSpace, Left, Right, RightVertical };
enum class PtabAlign : std::uint8_t { Left, Center, Right };
enum class PtabRelative : std::uint8_t { Margin, Indent };

struct GroupChild;

/// The kinds of inline objects, reached as InlineObject::Image and so on.
namespace object {

struct Image {
  INKWRIGHT_RECORD_OUT_OF_LINE(Image);
  std::string media;  ///< key in the document's media store
  float w = 0, h = 0;
  std::string alt;
  Float float_;
  std::array<float, 4> crop{};  ///< fractions cut away: left, top, right, bottom
  Shared<Embedded> ole;         ///< empty: none
  friend bool operator==(const Image&, const Image&) = default;
};
struct Graphic {
  INKWRIGHT_RECORD_OUT_OF_LINE(Graphic);
  float w = 0, h = 0;
  std::string alt;
  Float float_;
  Shared<doc::Graphic> graphic;
  friend bool operator==(const Graphic&, const Graphic&) = default;
};
struct Shape {
  INKWRIGHT_RECORD_OUT_OF_LINE(Shape);
  ShapeKind kind = ShapeKind::Rectangle;
  float w = 0, h = 0;
  std::optional<Fill> fill;
  std::optional<Rgb> stroke;
  float stroke_width = 0;
  Float float_;
  std::optional<std::uint32_t> story;  ///< text-box part holding the shape's text
  Shared<Freeform> freeform;           ///< empty: none
  ShapeEffects effects;
  ShapeExtra extra;
  friend bool operator==(const Shape&, const Shape&) = default;
};
struct Group {
  INKWRIGHT_RECORD_OUT_OF_LINE(Group);
  float w = 0, h = 0;
  Float float_;
  float ch_w = 0, ch_h = 0;  ///< size of the children's coordinate space
  std::vector<GroupChild> children;
  std::optional<CanvasStyle> canvas;
  friend bool operator==(const Group& a, const Group& b);
};
struct Field {
  std::string instr;
  std::string result;
  bool locked = false;
  bool dirty = false;
  bool code = false;
  std::string form;  ///< legacy form-field definition as XML text
  friend bool operator==(const Field&, const Field&) = default;
};
struct FieldStart {
  std::string instr;
  bool locked = false;
  bool dirty = false;
  friend bool operator==(const FieldStart&, const FieldStart&) = default;
};
struct FieldEnd { friend bool operator==(const FieldEnd&, const FieldEnd&) = default; };
struct ControlStart {
  ContentControl control;
  friend bool operator==(const ControlStart&, const ControlStart&) = default;
};
struct ControlEnd { friend bool operator==(const ControlEnd&, const ControlEnd&) = default; };
struct NoteRef {
  NoteKind kind = NoteKind::Footnote;
  std::uint32_t id = 0;
  std::string custom;
  friend bool operator==(const NoteRef&, const NoteRef&) = default;
};
struct BookmarkStart { std::string name; friend bool operator==(const BookmarkStart&, const BookmarkStart&) = default; };
struct BookmarkEnd { std::string name; friend bool operator==(const BookmarkEnd&, const BookmarkEnd&) = default; };
struct CommentStart { std::uint32_t id = 0; friend bool operator==(const CommentStart&, const CommentStart&) = default; };
struct CommentEnd { std::uint32_t id = 0; friend bool operator==(const CommentEnd&, const CommentEnd&) = default; };
struct PermStart {
  std::uint32_t id = 0;
  std::string group;
  std::string editor;
  friend bool operator==(const PermStart&, const PermStart&) = default;
};
struct PermEnd { std::uint32_t id = 0; friend bool operator==(const PermEnd&, const PermEnd&) = default; };
struct Equation {
  std::string linear;
  bool display = false;
  Math math;
  friend bool operator==(const Equation&, const Equation&) = default;
};
struct Ruby {
  std::string base;
  std::string ruby;
  RubyAlign align = RubyAlign::Center;
  float size = 0;
  float raise = 0;
  float base_size = 0;
  std::string lang;
  CharProps props;
  friend bool operator==(const Ruby&, const Ruby&) = default;
};
struct PositionalTab {
  PtabAlign align = PtabAlign::Left;
  PtabRelative relative_to = PtabRelative::Margin;
  TabLeader leader = TabLeader::None;
  friend bool operator==(const PositionalTab&, const PositionalTab&) = default;
};
struct Opaque {
  std::string format;
  std::string xml;
  std::string text;  ///< what the object contributes to plain text
  friend bool operator==(const Opaque&, const Opaque&) = default;
};

}  // namespace object

/// One anchored object; the variant order is the kind's index (0-19).
struct InlineObject {
  INKWRIGHT_RECORD_COPY_OUT_OF_LINE(InlineObject);
  using Image = object::Image;
  using Graphic = object::Graphic;
  using Shape = object::Shape;
  using Group = object::Group;
  using Field = object::Field;
  using FieldStart = object::FieldStart;
  using FieldEnd = object::FieldEnd;
  using ControlStart = object::ControlStart;
  using ControlEnd = object::ControlEnd;
  using NoteRef = object::NoteRef;
  using BookmarkStart = object::BookmarkStart;
  using BookmarkEnd = object::BookmarkEnd;
  using CommentStart = object::CommentStart;
  using CommentEnd = object::CommentEnd;
  using PermStart = object::PermStart;
  using PermEnd = object::PermEnd;
  using Equation = object::Equation;
  using Ruby = object::Ruby;
  using PositionalTab = object::PositionalTab;
  using Opaque = object::Opaque;

  using Value = std::variant<Image, Graphic, Shape, Group, Field, FieldStart, FieldEnd, ControlStart, ControlEnd,
                             NoteRef, BookmarkStart, BookmarkEnd, CommentStart, CommentEnd, PermStart, PermEnd,
                             Equation, Ruby, PositionalTab, Opaque>;
  Value v;

  InlineObject() = default;
  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, InlineObject>)
  InlineObject(T&& value) : v(std::forward<T>(value)) {}

  template <typename T> [[nodiscard]] T* get() { return std::get_if<T>(&v); }
  template <typename T> [[nodiscard]] const T* get() const { return std::get_if<T>(&v); }
  template <typename T> [[nodiscard]] bool is() const { return std::holds_alternative<T>(v); }

  friend bool operator==(const InlineObject&, const InlineObject&);
};

/// A member of a group, placed in the group's child coordinates.
struct GroupChild {
  float x = 0, y = 0;
  InlineObject obj;
  friend bool operator==(const GroupChild&, const GroupChild&);
};

namespace object {
bool operator==(const Group& a, const Group& b);
}  // namespace object

/// "both"/"bothSides", "left", "right", "largest" (trimmed, ASCII case ignored).
[[nodiscard]] std::optional<WrapSide> parse_wrap_side(std::string_view text);
/// Exact text names only.
[[nodiscard]] std::optional<PtabAlign> parse_ptab_align(std::string_view text);
[[nodiscard]] std::optional<PtabRelative> parse_ptab_relative(std::string_view text);
[[nodiscard]] std::optional<RubyAlign> parse_ruby_align(std::string_view text);
/// Sets the alternative text (first 10,000 characters) of an image, graphic,
/// shape or group; false, with nothing changed, for any other kind.
bool set_object_alt_text(InlineObject& obj, std::string text);
/// The Opaque object kept for a note separator mark.
[[nodiscard]] InlineObject note_separator_object(bool continuation);
[[nodiscard]] bool shape_extra_is_empty(const ShapeExtra& extra);
/// The float's effect extent, each side clamped to 0..1584 (non-finite: 0).
[[nodiscard]] std::array<float, 4> clamped_effect_extent(const Float& f);
/// How far the bounding box of the rotated w x h box reaches beyond the
/// unrotated one on each side: (horizontal, vertical).
[[nodiscard]] std::pair<float, float> rotation_overhang(const Float& f, float w, float h);

/// One member's frame after mapping child coordinates into a target space.
struct ChildFrame {
  float x = 0, y = 0, w = 0, h = 0;
  const GroupChild* child = nullptr;
};
/// Frames of the image, graphic and shape members among the first n members.
[[nodiscard]] std::vector<ChildFrame> group_child_frames(const std::vector<GroupChild>& children, std::size_t n,
                                                         float origin_x, float scale_x, float origin_y,
                                                         float scale_y);
/// Text-box story ids of the shape members (nested groups not searched).
[[nodiscard]] std::vector<std::uint32_t> shape_story_ids(const std::vector<GroupChild>& children);
/// Text-box story ids of a paragraph's objects, in object order.
[[nodiscard]] std::vector<std::uint32_t> object_story_ids(const std::vector<InlineObject>& objects);

}  // namespace inkwright::doc
