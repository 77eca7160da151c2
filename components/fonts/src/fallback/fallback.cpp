// Character and run fallback over the catalogued faces, with loading from the
// system font index and the catalog's answer caches.
#include "fonts/fallback.h"

#include <algorithm>
#include <shared_mutex>
#include <string>

#include "base/ascii.h"
#include "base/unicode.h"
#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/fallback_rank.h"
#include "fonts/resolve.h"
#include "fonts/scan.h"
#include "fonts/script.h"

namespace inkwright::fonts {
namespace {

constexpr std::string_view kGeneralFamilies[] = {
    "Helvetica Neue", "Arial", "Segoe UI", "Noto Sans", "DejaVu Sans", "PingFang SC", "Hiragino Sans",
    "Hiragino Kaku Gothic ProN", "Apple SD Gothic Neo", "Heiti SC", "STHeiti", "Microsoft YaHei", "Yu Gothic",
    "Malgun Gothic", "Noto Sans CJK SC", "Noto Sans CJK JP", "Arial Unicode MS", "Apple Symbols",
    "Segoe UI Symbol", "Noto Sans Symbols", "Noto Sans Symbols2", "Noto Emoji", "Segoe UI Emoji",
    "Apple Color Emoji", "Noto Color Emoji"};
constexpr std::string_view kKoreanFamilies[] = {"Malgun Gothic", "Apple SD Gothic Neo", "Noto Sans CJK KR",
                                                "Noto Sans KR",  "NanumGothic",         "NanumBarunGothic",
                                                "Pretendard"};

constexpr std::size_t kMaxCharEntries = 20'000;
constexpr std::size_t kMaxRunEntries = 4'096;
constexpr std::size_t kMaxRunChars = 1'048'576;
constexpr std::size_t kMaxMissedChars = 65'536;

bool any_face_answers(const FontCatalog& catalog, std::string_view name) {
  std::shared_lock lock(catalog.faces_mutex);
  return std::any_of(catalog.faces.begin(), catalog.faces.end(),
                     [&](const FaceHandle& f) { return face_matches_family(*f, name); });
}

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

std::vector<std::string> index_family_names(FontCatalog& catalog) {
  ensure_system_index(catalog);
  std::shared_lock lock(catalog.system_index_mutex);
  std::vector<std::string> names;
  names.reserve(catalog.system_index.size());
  for (const auto& e : catalog.system_index) names.push_back(e.family);
  return names;
}

bool names_contain(const std::vector<std::string>& names, std::string_view family) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return base::ascii_iequals(n, family); });
}

/// Adds the family to the tried set; false when it was there already.
bool mark_tried(FontCatalog& catalog, std::string_view family) {
  std::lock_guard lock(catalog.system_fallback_mutex);
  return catalog.system_fallback.tried_families.insert(std::string(family)).second;
}

bool some_face_covers(const FontCatalog& catalog, char32_t c, FaceId excluded) {
  std::shared_lock lock(catalog.faces_mutex);
  return std::any_of(catalog.faces.begin(), catalog.faces.end(),
                     [&](const FaceHandle& f) { return f->id != excluded && face_covers_char(*f, c); });
}

/// The bold or italic face of the answer's family, when it still covers
/// every character and is not the excluded face.
FaceHandle styled(FontCatalog& catalog, FaceHandle answer, std::span<const char32_t> chars, FaceId excluded,
                  bool bold, bool italic) {
  if (!answer || (!bold && !italic)) return answer;
  FaceHandle face = catalog_face(catalog, answer->family, request_style_name(bold, italic));
  if (base::ascii_iequals(face->family, answer->family) && face->id != excluded &&
      std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return face_covers_char(*face, c); }))
    return face;
  return answer;
}

}  // namespace

std::span<const std::string_view> general_fallback_families() { return kGeneralFamilies; }
std::span<const std::string_view> korean_default_families() { return kKoreanFamilies; }

FallbackSearch find_char_fallback(const FontCatalog& catalog, char32_t c, FaceId excluded) {
  std::shared_lock lock(catalog.faces_mutex);
  std::vector<FaceHandle> candidates;
  candidates.reserve(catalog.faces.size());
  for (const auto& f : catalog.faces)
    if (f->id != excluded) candidates.push_back(f);
  sort_for_char(candidates, c);
  FallbackSearch out{nullptr, catalog.faces.size()};
  for (const auto& f : candidates) {
    if (face_covers_char(*f, c)) {
      out.face = f;
      break;
    }
  }
  return out;
}

FallbackSearch find_run_fallback(const FontCatalog& catalog, std::span<const char32_t> chars, FaceId excluded) {
  const RunScriptSummary summary = summarize_run(chars);
  std::shared_lock lock(catalog.faces_mutex);
  std::vector<FaceHandle> candidates;
  candidates.reserve(catalog.faces.size());
  for (const auto& f : catalog.faces)
    if (f->id != excluded) candidates.push_back(f);
  sort_for_run(candidates, summary);
  FallbackSearch out{nullptr, catalog.faces.size()};
  for (const auto& f : candidates) {
    if (std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return face_covers_char(*f, c); })) {
      out.face = f;
      break;
    }
  }
  return out;
}

void ensure_korean_face(FontCatalog& catalog) {
  const auto families = korean_default_families();
  for (std::size_t i = 0; i + 1 < families.size(); ++i)
    if (any_face_answers(catalog, families[i])) return;
  const auto names = index_family_names(catalog);
  for (std::size_t i = 0; i + 1 < families.size(); ++i) {
    const std::string_view family = families[i];
    if (!names_contain(names, family) || !mark_tried(catalog, family)) continue;
    ensure_family_loaded(catalog, family);
    if (any_face_answers(catalog, family)) return;
  }
}

bool load_fonts_for_char(FontCatalog& catalog, char32_t c) {
  if (c <= 0x20 || (c >= 0x7F && c <= 0x9F) || base::is_white_space(c)) return false;
  {
    std::lock_guard lock(catalog.system_fallback_mutex);
    if (catalog.system_fallback.missed_chars.contains(c)) return false;
  }
  const auto names = index_family_names(catalog);
  std::vector<std::string_view> order;
  for (const auto f : script_preferred_families(c)) order.push_back(f);
  if (is_rtl_char(c))
    for (const auto f : rtl_family_chain()) order.push_back(f);
  for (const auto f : general_fallback_families()) order.push_back(f);
  for (const std::string_view family : order) {
    if (any_face_answers(catalog, family)) continue;
    if (!names_contain(names, family)) continue;
    if (!mark_tried(catalog, family)) continue;
    ensure_family_loaded(catalog, family);
    if (some_face_covers(catalog, c, 0)) return true;
  }
  if (load_fonts_covering(catalog, {c}, false)) return true;
  std::lock_guard lock(catalog.system_fallback_mutex);
  auto& missed = catalog.system_fallback.missed_chars;
  if (missed.size() >= kMaxMissedChars) missed.clear();
  missed.insert(c);
  return false;
}

FaceHandle fallback_face_for_char(FontCatalog& catalog, char32_t c, FaceId excluded, bool bold, bool italic) {
  const std::size_t n = catalog.face_count();
  std::optional<FaceHandle> cached;
  {
    std::shared_lock lock(catalog.fallback_cache_mutex);
    const auto& cache = catalog.fallback_cache;
    if (cache.faces_len == n)
      if (const auto it = cache.entries.find({c, excluded}); it != cache.entries.end()) cached = it->second.value_or(nullptr);
  }
  FaceHandle answer;
  if (cached) {
    answer = *cached;
  } else {
    if (is_hangul_char(c)) ensure_korean_face(catalog);
    FallbackSearch search{nullptr, 0};
    bool found = false;
    // A black circle drawn from Times New Roman matches the bullets documents
    // expect; the ordinary order would take it from the first symbol face.
    if (c == 0x25CF) {
      for (int attempt = 0; attempt < 2 && !found; ++attempt) {
        if (attempt == 1) ensure_family_loaded(catalog, "Times New Roman");
        const FaceHandle tnr = find_face(catalog, "Times New Roman", "Regular");
        if (tnr && tnr->id != excluded && face_covers_char(*tnr, c)) {
          search = {tnr, catalog.face_count()};
          found = true;
        }
      }
    }
    if (!found) {
      search = find_char_fallback(catalog, c, excluded);
      if (!search.face) {
        std::lock_guard lock(catalog.fallback_lock);
        search = find_char_fallback(catalog, c, excluded);
        if (!search.face && load_fonts_for_char(catalog, c)) search = find_char_fallback(catalog, c, excluded);
      }
    }
    answer = search.face;
    if (catalog.face_count() == search.faces_len) {
      std::unique_lock lock(catalog.fallback_cache_mutex);
      auto& cache = catalog.fallback_cache;
      if (cache.faces_len != search.faces_len || cache.entries.size() >= kMaxCharEntries) {
        cache.entries.clear();
        cache.faces_len = search.faces_len;
      }
      cache.entries.insert_or_assign({c, excluded}, answer ? std::optional<FaceHandle>(answer) : std::nullopt);
    }
  }
  const char32_t one[] = {c};
  return styled(catalog, std::move(answer), one, excluded, bold, italic);
}

FaceHandle run_fallback_face(FontCatalog& catalog, std::span<const char32_t> chars, FaceId excluded, bool bold,
                             bool italic) {
  if (chars.empty()) return nullptr;
  std::vector<char32_t> key(chars.begin(), chars.end());
  std::sort(key.begin(), key.end());
  key.erase(std::unique(key.begin(), key.end()), key.end());
  RunFallbackKey cache_key{key, excluded, bold, italic};
  const std::size_t n = catalog.face_count();
  {
    std::shared_lock lock(catalog.run_fallback_cache_mutex);
    const auto& cache = catalog.run_fallback_cache;
    if (cache.faces_len == n)
      if (const auto it = cache.entries.find(cache_key); it != cache.entries.end()) return it->second.value_or(nullptr);
  }
  if (std::any_of(key.begin(), key.end(), is_hangul_char)) ensure_korean_face(catalog);
  FallbackSearch search = find_run_fallback(catalog, key, excluded);
  if (!search.face) {
    for (const char32_t q : key) {
      if (some_face_covers(catalog, q, excluded)) continue;
      if (load_fonts_for_char(catalog, q)) {
        search = find_run_fallback(catalog, key, excluded);
        if (search.face) break;
      }
    }
  }
  // Runs holding control characters never reach the whole-family file search:
  // no font maps them, so it would read every indexed file for nothing.
  if (!search.face && std::none_of(key.begin(), key.end(), is_control)) {
    (void)load_fonts_covering(catalog, key, true);
    search = find_run_fallback(catalog, key, excluded);
  }
  FaceHandle answer = styled(catalog, search.face, key, excluded, bold, italic);
  std::unique_lock lock(catalog.run_fallback_cache_mutex);
  auto& cache = catalog.run_fallback_cache;
  if (cache.faces_len != search.faces_len || cache.entries.size() >= kMaxRunEntries ||
      cache.stored_chars + key.size() > kMaxRunChars) {
    cache.entries.clear();
    cache.faces_len = search.faces_len;
    cache.stored_chars = 0;
  }
  cache.stored_chars += key.size();
  cache.entries.insert_or_assign(std::move(cache_key), answer ? std::optional<FaceHandle>(answer) : std::nullopt);
  return answer;
}

}  // namespace inkwright::fonts
