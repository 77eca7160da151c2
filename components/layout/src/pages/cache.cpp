// Reuse of laid-out paragraphs between passes and layouts.
#include "cache.h"

namespace inkwright::layout {

void LayoutCacheDeleter::operator()(LayoutCache* cache) const noexcept { delete cache; }

LayoutCachePtr layout_cache_new(fonts::FontCatalog* catalog, fonts::FaceResolver* resolver) {
  LayoutCachePtr cache(new LayoutCache);
  cache->catalog = catalog;
  cache->resolver = resolver;
  return cache;
}

void layout_cache_clear(LayoutCache& cache) {
  cache.paragraphs.clear();
  cache.used.clear();
  cache.fingerprint.reset();
}

LayoutCacheStats layout_cache_stats(const LayoutCache& cache) {
  LayoutCacheStats s = cache.stats;
  s.entries = cache.paragraphs.size();
  return s;
}

void check_fingerprint(LayoutCache& cache, const doc::Document& document) {
  if (cache.fingerprint && cache.fingerprint->styles == document.styles &&
      cache.fingerprint->numbering == document.numbering && cache.fingerprint->settings == document.settings)
    return;
  cache.paragraphs.clear();
  cache.used.clear();
  cache.fingerprint = FormattingFingerprint{document.styles, document.numbering, document.settings};
}

void evict_stale_layouts(LayoutCache& cache) {
  const std::size_t used = std::max<std::size_t>(cache.used.size(), 1024);
  if (used * 4 >= cache.paragraphs.size()) return;
  std::erase_if(cache.paragraphs, [&](const auto& entry) { return !cache.used.contains(entry.first); });
  cache.used.clear();
}

}  // namespace inkwright::layout
