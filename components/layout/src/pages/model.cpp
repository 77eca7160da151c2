// Geometry of single page items: extents, turned fragment boxes, moves and
// quarter turns.
#include <algorithm>
#include <cmath>
#include <functional>

#include "layout/pages.h"
#include "layout/para_layout.h"

namespace inkwright::layout {

namespace {

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }
float size(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

bool valid_range(const ParaFragment& f) {
  return f.layout && f.first_line < f.end_line && f.end_line <= f.layout->lines.size();
}

// Height of the shown lines and the widest of them.
std::pair<float, float> shown_extent(const ParaFragment& f) {
  const auto& lines = f.layout->lines;
  const float h = lines[f.end_line - 1].top + lines[f.end_line - 1].height - lines[f.first_line].top;
  float w = 0;
  for (std::uint64_t i = f.first_line; i < f.end_line; ++i) w = std::max(w, lines[i].right - lines[i].left);
  return {size(h), size(w)};
}

PointF turn_point(PointF p, std::uint8_t turn, float f, float e) {
  if (turn == 1) return {finite(f - p.y), finite(e + p.x)};
  return {finite(f + p.y), finite(e - p.x)};
}

RectF turn_rect(RectF r, std::uint8_t turn, float f, float e) {
  if (turn == 1) return {finite(f - r.y - r.height), finite(e + r.x), size(r.height), size(r.width)};
  return {finite(f + r.y), finite(e - r.x - r.width), size(r.height), size(r.width)};
}

}  // namespace

std::size_t FragmentKeyHash::operator()(const FragmentKey& key) const noexcept {
  std::size_t h = key.story.tag == 0 ? 0x9e3779b97f4a7c15ull : (0x51ed27ull ^ key.story.id);
  for (auto v : key.path) h = (h ^ v) * 0x100000001b3ull + (h >> 29);
  return h;
}

std::optional<RectF> rotated_fragment_box(const PageItem& item) {
  const auto* f = std::get_if<ParaFragment>(&item.v);
  if (!f || f->direction == 0 || !valid_range(*f)) return std::nullopt;
  const auto [h, w] = shown_extent(*f);
  if (f->direction == 1) return RectF{finite(f->origin.x - h), finite(f->origin.y), h, w};
  return RectF{finite(f->origin.x), finite(f->origin.y - w), h, w};
}

std::pair<float, float> item_vertical_extent(const PageItem& item) {
  return std::visit(
      [&](const auto& v) -> std::pair<float, float> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, ParaFragment>) {
          if (auto box = rotated_fragment_box(item)) return {box->y, box->y + box->height};
          if (!valid_range(v)) return {v.origin.y, v.origin.y};
          return {v.origin.y, v.origin.y + shown_extent(v).first};
        } else if constexpr (std::is_same_v<T, RuleLine>) {
          return {std::fmin(v.from.y, v.to.y), std::fmax(v.from.y, v.to.y)};
        } else {
          return {v.rect.y, v.rect.y + v.rect.height};
        }
      },
      item.v);
}

void translate_item(PageItem& item, float dx, float dy) {
  std::visit(
      [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, ParaFragment>) {
          v.origin.x += dx, v.origin.y += dy;
        } else if constexpr (std::is_same_v<T, RuleLine>) {
          v.from.x += dx, v.from.y += dy, v.to.x += dx, v.to.y += dy;
        } else {
          v.rect.x += dx, v.rect.y += dy;
          if constexpr (std::is_same_v<T, Group>)
            for (auto& child : v.children) translate_item(child, dx, dy);
          if constexpr (std::is_same_v<T, ObjectBox>) v.anchor.x += dx, v.anchor.y += dy;
        }
      },
      item.v);
}

void rotate_item(PageItem& item, std::uint8_t turn, float f, float e) {
  if (turn != 1 && turn != 2) {
    translate_item(item, f, e);
    return;
  }
  std::visit(
      [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, ParaFragment>) {
          v.origin = turn_point(v.origin, turn, f, e);
          if (v.direction == 0) v.direction = turn;
        } else if constexpr (std::is_same_v<T, RuleLine>) {
          v.from = turn_point(v.from, turn, f, e);
          v.to = turn_point(v.to, turn, f, e);
        } else {
          v.rect = turn_rect(v.rect, turn, f, e);
          if constexpr (std::is_same_v<T, Group>)
            for (auto& child : v.children) rotate_item(child, turn, f, e);
          if constexpr (std::is_same_v<T, ObjectBox>) v.anchor = turn_point(v.anchor, turn, f, e);
        }
      },
      item.v);
}

std::uint64_t page_body_lines(const Page& page) {
  std::uint64_t n = 0;
  for (const auto& item : page.body_items)
    if (const auto* f = std::get_if<ParaFragment>(&item.v); f && f->end_line > f->first_line)
      n += f->end_line - f->first_line;
  return n;
}

}  // namespace inkwright::layout
