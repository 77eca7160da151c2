// The paragraph layout cache shared by passes and layouts of one owner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <doc/block.h>
#include <doc/document.h>

#include "layout/layout_entry.h"
#include "layout/para_layout.h"

namespace inkwright::layout {

/// What a paragraph's layout depends on besides the document's formatting
/// definitions, which the fingerprint below covers.
struct ParaCacheKey {
  const doc::Block* block = nullptr;  ///< blocks are shared and copied on change
  float width = 0;
  std::uint64_t context = 0;  ///< hash of the label, page numbers and options
  friend bool operator==(const ParaCacheKey&, const ParaCacheKey&) = default;
};

struct ParaCacheKeyHash {
  std::size_t operator()(const ParaCacheKey& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.block);
    h ^= std::hash<float>{}(k.width) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= k.context + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

struct CachedPara {
  doc::BlockPtr keep;  ///< holds the block so its address is not reused
  ParaLayoutHandle layout;
};

/// The formatting definitions every paragraph layout reads.
struct FormattingFingerprint {
  doc::StyleSheet styles;
  doc::Numbering numbering;
  doc::Settings settings;
};

struct LayoutCache {
  fonts::FontCatalog* catalog = nullptr;
  fonts::FaceResolver* resolver = nullptr;
  std::unordered_map<ParaCacheKey, CachedPara, ParaCacheKeyHash> paragraphs;
  std::unordered_set<ParaCacheKey, ParaCacheKeyHash> used;
  std::optional<FormattingFingerprint> fingerprint;
  LayoutCacheStats stats;
};

/// Empties the paragraph maps when the formatting definitions changed.
void check_fingerprint(LayoutCache& cache, const doc::Document& document);
/// Drops entries no recent layout used, once they far outnumber the used ones.
void evict_stale_layouts(LayoutCache& cache);

}  // namespace inkwright::layout
