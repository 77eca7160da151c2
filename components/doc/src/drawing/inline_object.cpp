// Small operations on inline objects and group members: value parsers, the
// alternative-text setter, placement figures and story ids.
#include <doc/inline_object.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <base/ascii.h>

#include "model/text_util.h"

namespace inkwright::doc {
namespace {

template <typename E, std::size_t N>
std::optional<E> exact_name(std::string_view text, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

std::string_view trim_white(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e) {
    std::size_t len = 1;
    if (!detail::is_white_space(detail::decode_at(s, b, &len))) break;
    b += len;
  }
  while (e > b) {
    const std::size_t p = detail::prev_char_start(s, e);
    std::size_t len = 1;
    if (!detail::is_white_space(detail::decode_at(s, p, &len))) break;
    e = p;
  }
  return s.substr(b, e - b);
}

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

std::optional<WrapSide> parse_wrap_side(std::string_view text) {
  const std::string_view t = trim_white(text);
  if (base::ascii_iequals(t, "both") || base::ascii_iequals(t, "bothSides")) return WrapSide::BothSides;
  if (base::ascii_iequals(t, "left")) return WrapSide::Left;
  if (base::ascii_iequals(t, "right")) return WrapSide::Right;
  if (base::ascii_iequals(t, "largest")) return WrapSide::Largest;
  return std::nullopt;
}

std::optional<PtabAlign> parse_ptab_align(std::string_view text) {
  static constexpr std::array<std::string_view, 3> kNames = {"left", "center", "right"};
  return exact_name<PtabAlign>(text, kNames);
}

std::optional<PtabRelative> parse_ptab_relative(std::string_view text) {
  static constexpr std::array<std::string_view, 2> kNames = {"margin", "indent"};
  return exact_name<PtabRelative>(text, kNames);
}

std::optional<RubyAlign> parse_ruby_align(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kNames = {"center", "distributeLetter", "distributeSpace",
                                                             "left",   "right",            "rightVertical"};
  return exact_name<RubyAlign>(text, kNames);
}

bool set_object_alt_text(InlineObject& obj, std::string text) {
  auto cut = [&] {
    std::size_t pos = 0, chars = 0;
    while (pos < text.size() && chars < 10000) {
      std::size_t len = 1;
      detail::decode_at(text, pos, &len);
      pos += len;
      ++chars;
    }
    text.resize(pos);
  };
  if (auto* image = obj.get<InlineObject::Image>()) {
    cut();
    image->alt = std::move(text);
  } else if (auto* graphic = obj.get<InlineObject::Graphic>()) {
    cut();
    graphic->alt = std::move(text);
  } else if (auto* shape = obj.get<InlineObject::Shape>()) {
    cut();
    shape->float_.alt.text = std::move(text);
  } else if (auto* group = obj.get<InlineObject::Group>()) {
    cut();
    group->float_.alt.text = std::move(text);
  } else {
    return false;
  }
  return true;
}

InlineObject note_separator_object(bool continuation) {
  InlineObject::Opaque o;
  o.format = "docx";
  o.xml = std::string("<w:r><") + (continuation ? "w:continuationSeparator" : "w:separator") + "/></w:r>";
  return o;
}

bool shape_extra_is_empty(const ShapeExtra& extra) { return extra == ShapeExtra{}; }

std::array<float, 4> clamped_effect_extent(const Float& f) {
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    const float v = f.effect[i];
    out[i] = std::isfinite(v) ? std::clamp(v, 0.0f, 1584.0f) : 0.0f;
  }
  return out;
}

std::pair<float, float> rotation_overhang(const Float& f, float w, float h) {
  float rot = std::isfinite(f.rot) ? std::fmod(f.rot, 360.0f) : 0.0f;
  if (rot < 0) rot += 360.0f;
  if (rot >= 360.0f) rot = 0;
  const float angle = rot * std::numbers::pi_v<float> / 180.0f;
  w = std::clamp(finite_or_zero(w), 0.0f, 4000.0f);
  h = std::clamp(finite_or_zero(h), 0.0f, 4000.0f);
  const float s = std::fabs(std::sin(angle)), c = std::fabs(std::cos(angle));
  return {(w * c + h * s - w) / 2, (w * s + h * c - h) / 2};
}

std::vector<ChildFrame> group_child_frames(const std::vector<GroupChild>& children, std::size_t n, float origin_x,
                                           float scale_x, float origin_y, float scale_y) {
  std::vector<ChildFrame> out;
  const std::size_t count = std::min(n, children.size());
  for (std::size_t i = 0; i < count; ++i) {
    const GroupChild& child = children[i];
    float w = 0, h = 0;
    if (const auto* image = child.obj.get<InlineObject::Image>()) w = image->w, h = image->h;
    else if (const auto* graphic = child.obj.get<InlineObject::Graphic>()) w = graphic->w, h = graphic->h;
    else if (const auto* shape = child.obj.get<InlineObject::Shape>()) w = shape->w, h = shape->h;
    else continue;
    auto size = [](float scale, float v) { return std::clamp(scale * finite_or_zero(v), 0.0f, 4000.0f); };
    const float fw = size(scale_x, w), fh = size(scale_y, h);
    out.push_back({origin_x + scale_x * finite_or_zero(child.x), origin_y + scale_y * finite_or_zero(child.y),
                   std::isnan(fw) ? 0.0f : fw, std::isnan(fh) ? 0.0f : fh, &child});
  }
  return out;
}

std::vector<std::uint32_t> shape_story_ids(const std::vector<GroupChild>& children) {
  std::vector<std::uint32_t> out;
  for (const auto& child : children)
    if (const auto* shape = child.obj.get<InlineObject::Shape>(); shape && shape->story) out.push_back(*shape->story);
  return out;
}

std::vector<std::uint32_t> object_story_ids(const std::vector<InlineObject>& objects) {
  std::vector<std::uint32_t> out;
  for (const auto& obj : objects) {
    if (const auto* shape = obj.get<InlineObject::Shape>(); shape && shape->story) {
      out.push_back(*shape->story);
    } else if (const auto* group = obj.get<InlineObject::Group>()) {
      const auto ids = shape_story_ids(group->children);
      out.insert(out.end(), ids.begin(), ids.end());
    }
  }
  return out;
}

}  // namespace inkwright::doc
