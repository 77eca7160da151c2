// The laid-out document: pages holding flat lists of placed items in page
// coordinates (points, y down). Built once per layout and then only read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace inkwright::layout {

struct ParaLayout;

/// Which story an item belongs to: tag 0 the body, 1 a part (`id`).
struct StoryRef {
  std::uint32_t tag = 0;
  std::uint32_t id = 0;
  friend bool operator==(const StoryRef& a, const StoryRef& b) {
    return a.tag == b.tag && (a.tag == 0 || a.id == b.id);
  }
};

struct PointF {
  float x = 0, y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct ObjectTransform {
  float rotation = 0;  ///< degrees within [0, 360)
  bool flip_h = false;
  bool flip_v = false;
  friend bool operator==(const ObjectTransform&, const ObjectTransform&) = default;
};

using BlockPath = std::vector<std::uint32_t>;

struct PageItem;

/// One page's piece of a paragraph; every piece shares the paragraph's layout.
struct ParaFragment {
  BlockPath path;
  StoryRef story;
  std::shared_ptr<const ParaLayout> layout;
  std::uint64_t first_line = 0;
  std::uint64_t end_line = 0;  ///< exclusive
  PointF origin;               ///< top-left of the first shown line box
  std::uint8_t direction = 0;  ///< 0 horizontal, 1 top to bottom, 2 bottom to top
};

struct FillRect {
  RectF rect;
  std::array<std::uint8_t, 3> color{};
};

/// A straight rule: page borders, column separators, paragraph borders.
struct RuleLine {
  bool has_color = false;  ///< otherwise automatic (black)
  std::array<std::uint8_t, 3> color{};
  float width = 0;
  float spacing = 0;  ///< the source border's spacing; not drawn
  std::uint8_t style = 1;
  PointF from, to;
};

struct Picture {
  std::string media;
  BlockPath path;
  StoryRef story;
  ObjectTransform transform;
  RectF rect;
  std::array<float, 4> crop{};
  std::uint64_t object_key = 0;
};

struct Shape {
  std::string alt_text;
  BlockPath path;
  StoryRef story;
  std::uint64_t object_key = 0;
  ObjectTransform transform;
  RectF rect;
  std::uint32_t stroke = 0;
  float stroke_width = 0;
  std::uint8_t kind = 0;
};

struct Graphic {
  BlockPath path;
  StoryRef story;
  ObjectTransform transform;
  std::shared_ptr<const void> data;
  RectF rect;
  std::uint64_t object_key = 0;
};

struct Group {
  std::vector<PageItem> children;
  ObjectTransform transform;
  RectF rect;
};

/// Marks where a table lies; draws nothing.
struct TableBox {
  BlockPath path;
  StoryRef story;
  RectF rect;
};

/// Marks where an object lies; draws nothing.
struct ObjectBox {
  BlockPath path;
  StoryRef story;
  std::optional<std::uint32_t> text_story;
  ObjectTransform transform;
  RectF rect;
  std::uint64_t offset = 0;
  PointF anchor;
  std::uint8_t wrap = 0;
};

struct PageItem {
  std::variant<ParaFragment, FillRect, RuleLine, Picture, Shape, Graphic, Group, TableBox, ObjectBox> v;
};

struct Page {
  std::vector<PageItem> body_items;
  std::vector<PageItem> header_items;
  std::vector<PageItem> footer_items;
  std::vector<BlockPath> floating_table_paths;
  std::optional<std::uint32_t> header_part;
  std::optional<std::uint32_t> footer_part;
  std::uint64_t section = 0;
  RectF body_rect;
  std::uint64_t first_block = 0;
  float width = 0;
  float height = 0;
  std::uint32_t number = 1;
  float balloon_width = 0;
  std::uint8_t header_variant = 0;  ///< 0 default, 1 first page, 2 even page
};

/// A paragraph's address: its story and block path.
struct FragmentKey {
  StoryRef story;
  BlockPath path;
  friend bool operator==(const FragmentKey&, const FragmentKey&) = default;
};

struct FragmentKeyHash {
  std::size_t operator()(const FragmentKey& key) const noexcept;
};

struct LaidOutDocument {
  std::vector<Page> pages;
  /// (page index, index in the page's body items) of each fragment, in page order.
  std::unordered_map<FragmentKey, std::vector<std::pair<std::uint64_t, std::uint64_t>>, FragmentKeyHash> fragment_index;
  double layout_ms = 0;
  std::uint64_t laid_out_count = 0;
};

/// (top, bottom) of an item on its page.
[[nodiscard]] std::pair<float, float> item_vertical_extent(const PageItem& item);
/// The box of a turned paragraph fragment; none for horizontal ones.
[[nodiscard]] std::optional<RectF> rotated_fragment_box(const PageItem& item);
void translate_item(PageItem& item, float dx, float dy);
/// Turns an item laid out horizontally by a quarter turn (turn 1 or 2) about (f, e).
void rotate_item(PageItem& item, std::uint8_t turn, float f, float e);
/// Lines shown by the paragraph fragments of a page's body (the report's "lines").
[[nodiscard]] std::uint64_t page_body_lines(const Page& page);

}  // namespace inkwright::layout
