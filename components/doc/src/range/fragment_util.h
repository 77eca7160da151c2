// Reaching the text-box references of shapes, also inside groups.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include <doc/inline_object.h>

namespace inkwright::doc::detail {

enum class GroupDepth : std::uint8_t { Direct, Any };

/// Calls `f` on the `story` of a shape object (mutable or read-only), or of the shapes among a
/// group's members (direct members, or at any depth); `f` returns whether it
/// treated the reference. Returns true when `f` did so at least once.
template <typename Obj, typename F>
  requires std::is_same_v<std::remove_const_t<Obj>, InlineObject>
bool for_each_shape_story(Obj& obj, GroupDepth depth, F&& f) {
  if (auto* shape = obj.template get<InlineObject::Shape>()) return shape->story ? f(shape->story) : false;
  auto* group = obj.template get<InlineObject::Group>();
  if (!group) return false;
  bool any = false;
  for (auto& child : group->children) {
    if (auto* shape = child.obj.template get<InlineObject::Shape>()) {
      if (shape->story) any |= f(shape->story);
    } else if (depth == GroupDepth::Any && child.obj.template is<InlineObject::Group>()) {
      any |= for_each_shape_story(child.obj, depth, f);
    }
  }
  return any;
}

}  // namespace inkwright::doc::detail
