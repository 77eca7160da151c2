// SmartArt starting items, normalisation and item parents.
#include <doc/smartart.h>

#include <algorithm>
#include <string>

#include <base/ascii.h>
#include <doc/small_routines.h>
#include <doc/text_filters.h>

namespace inkwright::doc {

namespace {

struct DefaultItem {
  std::string_view text;
  std::uint8_t level;
};

std::span<const DefaultItem> default_items(SmartArtLayout layout) {
  static constexpr DefaultItem kBasicList[] = {{"Ideas", 0}, {"Notes", 0}, {"Drafts", 0}, {"Edits", 0}, {"Final", 0}};
  static constexpr DefaultItem kSteps[] = {{"Plan", 0}, {"Build", 0}, {"Test", 0}, {"Ship", 0}};
  static constexpr DefaultItem kHierarchy[] = {{"Lead", 0},  {"Design", 1}, {"Sketches", 2},
                                               {"Build", 1}, {"Code", 2},   {"Tests", 2}};
  static constexpr DefaultItem kLayers[] = {{"People", 0}, {"Process", 0}, {"Tools", 0}};
  static constexpr DefaultItem kRadial[] = {{"Goal", 0}, {"Plan", 1}, {"Build", 1}, {"Test", 1}, {"Ship", 1}};
  static constexpr DefaultItem kMatrix[] = {{"Strengths", 0}, {"Weaknesses", 0}, {"Chances", 0}, {"Risks", 0}};
  switch (layout) {
    case SmartArtLayout::BasicList: return kBasicList;
    case SmartArtLayout::Process:
    case SmartArtLayout::Cycle: return kSteps;
    case SmartArtLayout::Hierarchy: return kHierarchy;
    case SmartArtLayout::Pyramid:
    case SmartArtLayout::Venn: return kLayers;
    case SmartArtLayout::Radial: return kRadial;
    case SmartArtLayout::Matrix: return kMatrix;
  }
  return kBasicList;
}

std::string without_spaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

SmartArtSpec smart_art_default_spec(SmartArtLayout layout) {
  SmartArtSpec diagram;
  diagram.layout = layout;
  diagram.colors = SmartArtColors::Accent1;
  for (const DefaultItem& item : default_items(layout))
    diagram.items.push_back(SmartArtItem{std::string(item.text), item.level});
  return diagram;
}

void smart_art_normalize_items(SmartArtSpec& diagram) {
  if (diagram.items.size() > kMaxSmartArtItems) diagram.items.resize(kMaxSmartArtItems);
  for (SmartArtItem& item : diagram.items) item.text = clean_item_text(item.text);
  int previous = -1;
  for (SmartArtItem& item : diagram.items) {
    int level = std::min(static_cast<int>(item.level), previous + 1);
    level = std::min(level, static_cast<int>(kMaxSmartArtLevel));
    item.level = static_cast<std::uint8_t>(level);
    previous = level;
  }
}

SmartArtSpec smart_art_normalized(SmartArtSpec diagram) {
  smart_art_normalize_items(diagram);
  return diagram;
}

std::vector<std::optional<std::size_t>> smart_art_item_parents(std::span<const SmartArtItem> items) {
  std::vector<std::optional<std::size_t>> parents;
  parents.reserve(items.size());
  std::vector<std::size_t> stack;
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::size_t level = items[k].level;
    std::size_t depth = std::min(level, stack.size());
    stack.resize(depth);
    if (level > 0 && depth > 0)
      parents.emplace_back(stack[depth - 1]);
    else
      parents.emplace_back(std::nullopt);
    stack.push_back(k);
  }
  return parents;
}

std::optional<SmartArtColors> smart_art_colors_from_name(std::string_view text) {
  std::string key = name_key(text);
  for (std::size_t i = 0; i < kSmartArtColorsNames.size(); ++i) {
    if (base::ascii_iequals(key, kSmartArtColorsNames[i]) ||
        base::ascii_iequals(key, without_spaces(kSmartArtColorsLabels[i])))
      return static_cast<SmartArtColors>(i);
  }
  return std::nullopt;
}

}  // namespace inkwright::doc
