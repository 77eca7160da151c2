// SmartArt diagram data: the items a new diagram starts with, item-list
// normalisation, the parent of each item by outline level, and colour names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <doc/drawing.h>

namespace inkwright::doc {

inline constexpr std::size_t kMaxSmartArtItems = 100;
inline constexpr std::uint8_t kMaxSmartArtLevel = 7;

/// Native names of the layouts, in enumeration order.
inline constexpr std::array<std::string_view, 8> kSmartArtLayoutNames = {
    "basicList", "process", "cycle", "hierarchy", "pyramid", "radial", "matrix", "venn"};
/// Native names and display labels of the colour variants, in enumeration order.
inline constexpr std::array<std::string_view, 7> kSmartArtColorsNames = {
    "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "colorful"};
inline constexpr std::array<std::string_view, 7> kSmartArtColorsLabels = {
    "Accent 1", "Accent 2", "Accent 3", "Accent 4", "Accent 5", "Accent 6", "Colorful"};

/// The layout's starting items with the colour variant accent1.
[[nodiscard]] SmartArtSpec smart_art_default_spec(SmartArtLayout layout);

/// At most 100 items; texts cleaned to one line of at most 255 characters;
/// levels start at 0, rise by at most one per item and stay within 7.
void smart_art_normalize_items(SmartArtSpec& diagram);
[[nodiscard]] SmartArtSpec smart_art_normalized(SmartArtSpec diagram);

/// Entry k is the index of item k's parent, or none for a top item. Depth is
/// the height of the stack of open items, not the levels held in it.
[[nodiscard]] std::vector<std::optional<std::size_t>> smart_art_item_parents(std::span<const SmartArtItem> items);

/// The variant a name gives, with white space, "-" and "_" dropped and ASCII
/// case ignored, matched against the native names and the labels.
[[nodiscard]] std::optional<SmartArtColors> smart_art_colors_from_name(std::string_view text);

}  // namespace inkwright::doc
