// Shaping with HarfBuzz: one face, one piece of text, positioned glyphs in
// font units; plus the cache that spares re-shaping unchanged text.
#include "layout/shaping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <doc/symbol_fonts.h>
#include <fonts/builtin.h>
#include <fonts/catalog.h>
#include <fonts/fallback.h>
#include <fonts/resolve_metrics.h>
#include <fonts/script.h>
#include <fonts/shaping.h>

#include "layout/text_transform.h"
#include "lines/icu_iter.h"
#include "lines/shape_cache.h"
#include "lines/utf8.h"

namespace inkwright::layout {

using detail::next_char;

namespace {

/// HarfBuzz fonts per face id, made on first use and kept with their face.
class HbFonts {
 public:
  ~HbFonts() {
    for (auto& [id, e] : m_fonts)
      if (e.font) hb_font_destroy(e.font);
  }
  /// Null when the face's bytes do not open at its index.
  hb_font_t* get(const fonts::FaceHandle& face) { return entry(face).font; }

  /// True when no substitution, positioning or kerning of the face involves
  /// the space glyph: text may then be shaped word by word with the same result.
  bool space_is_inert(const fonts::FaceHandle& face) {
    Entry& e = entry(face);
    std::lock_guard lock(m_mutex);
    if (e.space_checked) return e.space_inert;
    e.space_checked = true;
    e.space_inert = e.font && compute_space_inert(e.font);
    return e.space_inert;
  }

 private:
  struct Entry {
    fonts::FaceHandle keep;
    hb_font_t* font = nullptr;
    bool space_checked = false;
    bool space_inert = false;
  };
  Entry& entry(const fonts::FaceHandle& face) {
    std::lock_guard lock(m_mutex);
    auto it = m_fonts.find(face->id);
    if (it == m_fonts.end()) it = m_fonts.emplace(face->id, Entry{face, make(*face)}).first;
    return it->second;
  }
  static bool compute_space_inert(hb_font_t* font) {
    hb_codepoint_t space = 0;
    if (!hb_font_get_nominal_glyph(font, 0x20, &space)) return false;
    hb_face_t* face = hb_font_get_face(font);
    hb_blob_t* kern = hb_face_reference_table(face, HB_TAG('k', 'e', 'r', 'n'));
    const bool has_kern = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
    if (has_kern) return false;
    bool inert = true;
    hb_set_t* sets[4] = {hb_set_create(), hb_set_create(), hb_set_create(), hb_set_create()};
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
      const unsigned count = hb_ot_layout_table_get_lookup_count(face, table);
      for (unsigned i = 0; i < count && inert; ++i) {
        for (auto* set : sets) hb_set_clear(set);
        hb_ot_layout_lookup_collect_glyphs(face, table, i, sets[0], sets[1], sets[2], sets[3]);
        for (auto* set : sets) inert = inert && !hb_set_has(set, space);
      }
    }
    for (auto* set : sets) hb_set_destroy(set);
    return inert;
  }
  /// The shaper font over the face's prepared shaping data; null when the
  /// face has none (its bytes did not open for the shaper).
  static hb_font_t* make(const fonts::FontFace& face) { return fonts::make_shaping_font(face).release(); }
  std::mutex m_mutex;
  std::unordered_map<fonts::FaceId, Entry> m_fonts;
};

HbFonts& hb_fonts() {
  static HbFonts fonts;
  return fonts;
}

char32_t map_char(char32_t c, const std::optional<SymbolCharMap>& symbols, bool upper, fonts::FontCatalog* catalog) {
  if (symbols) {
    const char32_t m = map_symbol_char(*symbols, c, catalog);
    if (m != c) return m;
  }
  return upper ? simple_upper(c) : c;
}

std::int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  v = std::round(v);
  if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

/// Glyphs in the shaper's order (visual for right-to-left).
std::vector<ShapedGlyph> shape_segment(const fonts::FaceHandle& face, std::string_view text,
                                       std::span<const FontFeature> features,
                                       const std::optional<SymbolCharMap>& symbols, bool upper, bool rtl,
                                       fonts::FontCatalog* catalog) {
  std::vector<ShapedGlyph> out;
  if (!face || text.empty()) return out;
  out.reserve(text.size());
  hb_font_t* font = hb_fonts().get(face);
  if (!font) {
    // The shaper cannot take the face: map characters one to one.
    if (face->data.bytes().empty()) return out;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t at = i;
      const char32_t c = map_char(next_char(text, i), symbols, upper, catalog);
      const std::uint32_t g = fonts::face_glyph_for_char(*face, c);
      out.push_back({at, g, saturate(fonts::face_glyph_advance(*face, g)), 0, 0});
    }
    return out;
  }
  std::vector<hb_feature_t> hb_features;
  hb_features.reserve(features.size());
  for (const auto& f : features) hb_features.push_back({f.tag, f.value, f.start, f.end});
  bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  std::vector<fonts::ScriptRun> runs;
  if (ascii) runs.push_back({0, text.size()});
  else runs = fonts::script_runs(text);
  thread_local hb_buffer_t* buf = hb_buffer_create();
  for (const auto& run : runs) {
    hb_buffer_reset(buf);
    for (std::size_t i = run.start; i < run.end && i < text.size();) {
      const std::size_t at = i;
      const char32_t c = map_char(next_char(text, i), symbols, upper, catalog);
      hb_buffer_add(buf, c, static_cast<unsigned>(at));
    }
    hb_buffer_set_content_type(buf, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_guess_segment_properties(buf);
    hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(font, buf, hb_features.data(), static_cast<unsigned>(hb_features.size()));
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    for (unsigned k = 0; k < n; ++k)
      out.push_back({info[k].cluster, info[k].codepoint, pos[k].x_advance, pos[k].x_offset, pos[k].y_offset});
  }
  return out;
}

void to_logical_order(std::vector<ShapedGlyph>& glyphs) {
  struct Group {
    std::size_t first, count;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (!groups.empty() && glyphs[groups.back().first].cluster == glyphs[i].cluster) ++groups.back().count;
    else groups.push_back({i, 1});
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const Group& a, const Group& b) { return glyphs[a.first].cluster < glyphs[b.first].cluster; });
  std::vector<ShapedGlyph> out;
  out.reserve(glyphs.size());
  for (const auto& g : groups) out.insert(out.end(), glyphs.begin() + long(g.first), glyphs.begin() + long(g.first + g.count));
  glyphs = std::move(out);
}

bool has_strong_rtl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    if (c < 0x590) continue;
    const auto d = u_charDirection(static_cast<UChar32>(c));
    if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

std::vector<ShapedGlyph> shape_run_impl(const fonts::FaceHandle& face, std::string_view text,
                                        std::span<const FontFeature> features,
                                        const std::optional<SymbolCharMap>& symbols, bool upper,
                                        fonts::FontCatalog* catalog) {
  if (!has_strong_rtl(text)) return shape_segment(face, text, features, symbols, upper, false, catalog);
  std::vector<ShapedGlyph> out;
  out.reserve(text.size());
  for (const auto& run : fonts::direction_runs(text)) {
    auto g = shape_segment(face, text.substr(run.start, run.end - run.start), features, symbols, upper, run.rtl, catalog);
    if (run.rtl) to_logical_order(g);
    for (auto& x : g) x.cluster += run.start;
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

std::vector<ShapedGlyph> shape_directed_impl(const fonts::FaceHandle& face, std::string_view text,
                                             std::span<const FontFeature> features,
                                             const std::optional<SymbolCharMap>& symbols, bool upper, bool rtl,
                                             fonts::FontCatalog* catalog) {
  auto g = shape_segment(face, text, features, symbols, upper, rtl, catalog);
  if (rtl) to_logical_order(g);
  return g;
}

/// The cache of shaping results, bounded by a byte budget and emptied when full.
class ShapeCache {
 public:
  struct Key {
    fonts::FaceId face = 0;
    std::uint8_t direction = 0;
    bool upper = false;
    bool symbol_found = false;
    std::string symbol_font;
    std::vector<FontFeature> features;
    std::string text;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      std::size_t h = std::hash<std::string_view>{}(k.text);
      auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
      mix(k.face);
      mix(k.direction | (k.upper ? 0x100u : 0u) | (k.symbol_found ? 0x200u : 0u));
      mix(std::hash<std::string_view>{}(k.symbol_font));
      for (const auto& f : k.features) mix((std::size_t(f.tag) << 1) ^ f.value);
      return h;
    }
  };

  detail::ShapedGlyphs find(const Key& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_map.find(key);
    if (it == m_map.end()) {
      ++m_misses;
      return nullptr;
    }
    ++m_hits;
    return it->second;
  }
  void put(Key key, detail::ShapedGlyphs glyphs) {
    std::lock_guard lock(m_mutex);
    const std::size_t cost = key.text.size() + glyphs->size() * sizeof(ShapedGlyph) + 96;
    if (m_bytes + cost > kBudget) {
      m_map.clear();
      m_bytes = 0;
    }
    m_bytes += cost;
    m_map.insert_or_assign(std::move(key), std::move(glyphs));
  }
  ShapeCacheStats stats() {
    std::lock_guard lock(m_mutex);
    return {m_hits, m_misses, m_map.size()};
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_map.clear();
    m_bytes = 0;
    m_hits = m_misses = 0;
  }

 private:
  static constexpr std::size_t kBudget = std::size_t(64) << 20;
  std::mutex m_mutex;
  std::unordered_map<Key, detail::ShapedGlyphs, KeyHash> m_map;
  std::size_t m_bytes = 0;
  std::uint64_t m_hits = 0, m_misses = 0;
};

ShapeCache& shape_cache() {
  static ShapeCache cache;
  return cache;
}

}  // namespace

std::vector<ShapedGlyph> shape_run(const fonts::FaceHandle& face, std::string_view text,
                                   std::span<const FontFeature> features, const std::optional<SymbolCharMap>& symbols,
                                   const bool& upper) {
  return shape_run_impl(face, text, features, symbols, upper, nullptr);
}

std::vector<ShapedGlyph> shape_run_directed(const fonts::FaceHandle& face, std::string_view text,
                                            std::span<const FontFeature> features,
                                            const std::optional<SymbolCharMap>& symbols, const bool& upper,
                                            std::uint8_t rtl) {
  return shape_directed_impl(face, text, features, symbols, upper, rtl == 1, nullptr);
}

std::vector<ShapedGlyph> shape_text_with_face(const fonts::FaceHandle& face, std::string_view text,
                                              std::span<const FontFeature> features) {
  return shape_run_impl(face, text, features, std::nullopt, false, nullptr);
}

char32_t map_symbol_char(const SymbolCharMap& map, char32_t c, fonts::FontCatalog* catalog) {
  if (map.found && map.face) {
    if (fonts::face_covers_char(*map.face, c)) return c;
    if (c >= 0x20 && c <= 0xFF && fonts::face_covers_char(*map.face, c + 0xF000)) return c + 0xF000;
  }
  const auto table = doc::symbol_font_map(map.font);
  if (!table) return c;
  std::size_t index = 0;
  if (c >= 0xF020 && c <= 0xF0FF) index = c - 0xF000;
  else if (c >= 0x20 && c <= 0xFF && c != 0xAD) index = c;
  else return c;
  const char32_t e = (*table)[index - 0x20];
  if (e == 0 || e > 0x10FFFF || (e >= 0xD800 && e <= 0xDFFF)) return c;
  char32_t second = 0;
  if (e == 0x25FC) second = 0x25A0;
  else if (e == 0x26AB) second = 0x25CF;
  else if (e == 0x2B9A) second = 0x27A2;
  if (!second) return e;
  auto& cat = catalog ? *catalog : fonts::font_catalog();
  const fonts::FaceId id = map.face ? map.face->id : 0;
  auto has = [&](char32_t ch) {
    return (map.face && fonts::face_covers_char(*map.face, ch)) ||
           fonts::fallback_face_for_char(cat, ch, id, false, false) != nullptr;
  };
  if (has(e)) return e;
  if (has(second)) return second;
  return e;
}

ShapeCacheStats shape_cache_stats() { return shape_cache().stats(); }
void clear_shape_cache() { shape_cache().clear(); }

std::vector<char32_t> missing_cjk_chars(std::string_view text, const fonts::FontFace& face) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    if (c < 0x1100 || c == 0x3000 || c == 0xAD || u_isspace(static_cast<UChar32>(c))) continue;
    const int w = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    const bool wide = w == U_EA_WIDE || w == U_EA_FULLWIDTH || fonts::is_hangul_char(c);
    if (wide && !fonts::face_covers_char(face, c)) out.push_back(c);
  }
  return out;
}

std::vector<char32_t> latin_thai_chars(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    const bool range = (c >= 0x21 && c <= 0x24F) || (c >= 0xE00 && c <= 0xE7F);
    if (range && !(c >= 0x7F && c <= 0x9F) && c != 0xAD && c != 0x85 && c != 0xA0) out.push_back(c);
  }
  return out;
}

void keep_mapped_boundaries(std::vector<std::size_t>& boundaries, std::span<const std::size_t> starts) {
  std::erase_if(boundaries,
                [&](std::size_t b) { return !std::binary_search(starts.begin(), starts.end(), b); });
}

std::vector<std::size_t> shaping_cluster_starts(std::string_view text) {
  auto starts = detail::grapheme_starts(text);
  if (starts.size() < 2) return starts;
  auto dependent = [](char32_t c) {
    return (c >= 0x102B && c <= 0x103E) || (c >= 0x1056 && c <= 0x1059) || (c >= 0x105E && c <= 0x1060) ||
           (c >= 0x1062 && c <= 0x1064) || (c >= 0x1067 && c <= 0x106D) || (c >= 0x1071 && c <= 0x1074) ||
           (c >= 0x1082 && c <= 0x108D) || c == 0x108F || (c >= 0x109A && c <= 0x109D) ||
           (c >= 0x17B4 && c <= 0x17D1) || c == 0x17D3 || c == 0x17DD || (c >= 0x1A55 && c <= 0x1A5E) ||
           (c >= 0x1A61 && c <= 0x1A7C) || c == 0x1A7F || c == 0xA9E5 || (c >= 0xAA7B && c <= 0xAA7D);
  };
  std::vector<std::size_t> out{0};
  for (std::size_t k = 1; k < starts.size(); ++k) {
    std::size_t i = starts[k];
    const char32_t c = next_char(text, i);
    std::size_t ps = 0;
    const char32_t before = detail::prev_char(text, starts[k], ps);
    if (before == 0x1039 || before == 0x17D2 || before == 0x1A60 || dependent(c)) continue;
    out.push_back(starts[k]);
  }
  return out;
}

namespace detail {

namespace {

ShapedGlyphs shape_piece_cached(const fonts::FaceHandle& face, std::string_view text,
                                std::span<const FontFeature> features, const std::optional<SymbolCharMap>& symbols,
                                bool upper, std::uint8_t direction, fonts::FontCatalog* catalog) {
  ShapeCache::Key key{face ? face->id : 0, direction, upper, symbols ? symbols->found : false,
                      symbols ? symbols->font : std::string(), {features.begin(), features.end()}, std::string(text)};
  if (auto hit = shape_cache().find(key)) return hit;
  auto glyphs = std::make_shared<const std::vector<ShapedGlyph>>(
      direction == 0xFF ? shape_run_impl(face, text, features, symbols, upper, catalog)
                        : shape_directed_impl(face, text, features, symbols, upper, direction == 1, catalog));
  shape_cache().put(std::move(key), glyphs);
  return glyphs;
}

/// Whether the text may be shaped word by word with the same result: simple
/// left-to-right scripts in a face where nothing reaches across a space.
bool word_pieces_allowed(const fonts::FaceHandle& face, std::string_view text, std::uint8_t direction) {
  if (direction == 1 || !face || !hb_fonts().space_is_inert(face)) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (next_char(text, i) >= 0x590) return false;
  }
  return true;
}

}  // namespace

ShapedGlyphs shape_cached(const fonts::FaceHandle& face, std::string_view text, std::span<const FontFeature> features,
                          const std::optional<SymbolCharMap>& symbols, bool upper, std::uint8_t direction,
                          fonts::FontCatalog* catalog) {
  if (!word_pieces_allowed(face, text, direction) || text.find(' ') == std::string_view::npos)
    return shape_piece_cached(face, text, features, symbols, upper, direction, catalog);
  ShapeCache::Key whole{face ? face->id : 0, direction, upper, symbols ? symbols->found : false,
                        symbols ? symbols->font : std::string(), {features.begin(), features.end()}, std::string(text)};
  if (auto hit = shape_cache().find(whole)) return hit;
  // Words repeat across a document: shaping them one by one lets the cache
  // answer most of a paragraph that was never laid out before.
  auto out = std::make_shared<std::vector<ShapedGlyph>>();
  out->reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const bool space = text[i] == ' ';
    std::size_t j = i;
    while (j < text.size() && (text[j] == ' ') == space) ++j;
    const auto piece = shape_piece_cached(face, text.substr(i, j - i), features, symbols, upper, direction, catalog);
    for (auto g : *piece) {
      g.cluster += i;
      out->push_back(g);
    }
    i = j;
  }
  shape_cache().put(std::move(whole), out);
  return out;
}

}  // namespace detail

}  // namespace inkwright::layout
