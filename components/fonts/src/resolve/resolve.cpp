// The face resolver, style lookup with on-demand loading, and the permanent
// face handles that layout, rendering and export keep.
#include "fonts/resolve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <shared_mutex>
#include <vector>

#include "base/ascii.h"
#include "base/unicode.h"
#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/classify.h"
#include "fonts/scan.h"

namespace inkwright::fonts {
namespace {

constexpr std::string_view kDefaultFamily = "Source Sans 3";

// Loading a family by name reads its files whole, without the size limit of
// the character loader: the family was asked for by name.
std::optional<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

bool any_face_answers(const FontCatalog& catalog, std::string_view name) {
  std::shared_lock lock(catalog.faces_mutex);
  return std::any_of(catalog.faces.begin(), catalog.faces.end(),
                     [&](const FaceHandle& f) { return face_matches_family(*f, name); });
}

bool entry_answers(const SystemFaceEntry& e, std::string_view name) {
  return base::ascii_iequals(e.family, name) || base::ascii_iequals(e.legacy_family, name) ||
         (e.full_name && base::ascii_iequals(*e.full_name, name)) ||
         (e.postscript_name && base::ascii_iequals(*e.postscript_name, name));
}

}  // namespace

std::string_view request_style_name(bool bold, bool italic) {
  if (bold && italic) return "Bold Italic";
  if (bold) return "Bold";
  if (italic) return "Italic";
  return "Regular";
}

// ---------------------------------------------------------------------------
// Permanent handles: one share of each face is kept for good, indexed by id.

namespace {

std::shared_mutex g_handles_mutex;
std::vector<FaceHandle> g_handles;

}  // namespace

PermanentFace face_handle(const FaceHandle& face) {
  const FaceId id = face->id;
  {
    std::shared_lock lock(g_handles_mutex);
    if (id < g_handles.size() && g_handles[id]) return g_handles[id].get();
  }
  std::unique_lock lock(g_handles_mutex);
  if (id >= g_handles.size()) g_handles.resize(std::size_t{id} + 1);
  if (!g_handles[id]) g_handles[id] = face;
  return g_handles[id].get();
}

// ---------------------------------------------------------------------------

void ensure_family_loaded(FontCatalog& catalog, std::string_view family) {
  std::lock_guard load(catalog.load_lock);
  if (any_face_answers(catalog, family)) return;
  const std::vector<std::filesystem::path> paths = family_file_paths(catalog, family);
  if (paths.empty()) return;
  std::vector<FontBlob> blobs;
  for (const auto& path : paths)
    if (auto bytes = read_whole_file(path)) blobs.push_back(FontBlob{std::move(*bytes), std::nullopt});
  (void)register_face_data(catalog, std::move(blobs));
  // The character loader must not pick these files up a second time.
  std::lock_guard lock(catalog.coverage_cache_mutex);
  for (auto& entry : catalog.coverage_cache.entries)
    if (std::find(paths.begin(), paths.end(), entry.path) != paths.end()) entry.catalogued = true;
  catalog.coverage_cache.catalogued_paths.insert(paths.begin(), paths.end());
}

bool catalog_has_family(FontCatalog& catalog, std::string_view name) {
  if (any_face_answers(catalog, name)) return true;
  ensure_system_index(catalog);
  {
    std::shared_lock lock(catalog.system_index_mutex);
    if (std::any_of(catalog.system_index.begin(), catalog.system_index.end(),
                    [&](const SystemFaceEntry& e) { return entry_answers(e, name); }))
      return true;
  }
  return canonical_family_name(catalog, name).has_value();
}

FaceHandle catalog_face(FontCatalog& catalog, std::string_view family, std::string_view style) {
  if (auto f = find_face(catalog, family, style)) return f;
  ensure_family_loaded(catalog, family);
  if (auto f = find_face(catalog, family, style)) return f;
  if (const auto canonical = canonical_family_name(catalog, family);
      canonical && !base::ascii_iequals(*canonical, family)) {
    if (auto f = find_face(catalog, *canonical, style)) return f;
    ensure_family_loaded(catalog, *canonical);
    if (auto f = find_face(catalog, *canonical, style)) return f;
  }
  if (auto f = find_face(catalog, kDefaultFamily, style)) return f;
  if (auto f = find_face(catalog, kDefaultFamily, "Regular")) return f;
  {
    std::shared_lock lock(catalog.faces_mutex);
    if (!catalog.faces.empty()) return catalog.faces.front();
  }
  return default_face();
}

// ---------------------------------------------------------------------------

namespace {

// Thai families are checked for Thai and Latin coverage: a Thai stand-in that
// lacks Latin letters would drop the Latin text mixed into Thai documents.
constexpr char32_t kThaiProbe[] = {0x0E19, U'A', U'z', U'0', U'9'};

std::string choose_thai_family(FontCatalog& catalog, std::span<const std::string_view> candidates) {
  std::vector<std::string_view> kept;
  for (const auto name : candidates)
    if (catalog_has_family(catalog, name)) kept.push_back(name);
  if (kept.empty()) return std::string(kDefaultFamily);
  auto answers_and_covers = [&](std::string_view name, std::span<const char32_t> probe) {
    const FaceHandle face = catalog_face(catalog, name, "Regular");
    if (!face_matches_family(*face, name)) return false;
    return std::all_of(probe.begin(), probe.end(), [&](char32_t c) { return face_covers_char(*face, c); });
  };
  for (const auto name : kept)
    if (answers_and_covers(name, kThaiProbe)) return std::string(name);
  for (const auto name : kept)
    if (answers_and_covers(name, std::span(kThaiProbe, 1))) return std::string(name);
  return std::string(kept.front());
}

ResolvedFace compute(FontCatalog& catalog, std::string_view family, bool bold, bool italic) {
  std::string_view normalised;
  if (base::ascii_iequals(base::trim_white_space(family), "symbol (pcl6)")) normalised = "Symbol";
  else normalised = strip_charset_suffix(family);

  ResolvedFace answer;
  std::string chosen;
  if (catalog_has_family(catalog, family)) {
    chosen = std::string(family);
  } else if (normalised != family && catalog_has_family(catalog, normalised)) {
    chosen = std::string(normalised);
  } else {
    answer.substituted = true;
    const FallbackFamilies candidates = classify_family(normalised);
    if (is_thai_family(normalised)) {
      chosen = choose_thai_family(catalog, candidates.families);
    } else {
      chosen = std::string(kDefaultFamily);
      for (const auto name : candidates.families) {
        if (catalog_has_family(catalog, name)) {
          chosen = std::string(name);
          break;
        }
      }
    }
  }
  const FaceHandle face = catalog_face(catalog, chosen, request_style_name(bold, italic));
  // A weight that is not a number never counts as lighter.
  answer.synthetic_bold = bold && face->weight < 600.0F;
  answer.synthetic_italic = italic && !face->italic;
  answer.face = face_handle(face);
  return answer;
}

}  // namespace

std::size_t FaceResolver::KeyHash::operator()(const Key& k) const noexcept {
  std::size_t h = std::hash<std::string_view>{}(k.family) ^ seed;
  h ^= (std::size_t{k.bold} << 1 | std::size_t{k.italic}) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

FaceResolver::Memo FaceResolver::fresh_memo() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  return Memo(16, KeyHash{static_cast<std::size_t>(random())});
}

ResolvedFace FaceResolver::resolve(std::string_view family, bool bold, bool italic) {
  const std::uint64_t generation = m_catalog.generation.load();
  const bool cacheable = family.size() <= kMaxKeyBytes;
  Key key{cacheable ? std::string(family) : std::string(), bold, italic};
  {
    std::lock_guard lock(m_mutex);
    if (m_generation != generation) {
      m_memo = fresh_memo();
      m_generation = generation;
    } else if (cacheable && !m_memo.empty()) {
      if (const auto it = m_memo.find(key); it != m_memo.end()) return it->second;
    }
  }
  const ResolvedFace answer = compute(m_catalog, family, bold, italic);
  if (cacheable) {
    std::lock_guard lock(m_mutex);
    // An answer worked out across a catalog change must not enter the new
    // generation's memo.
    if (m_generation == generation) {
      if (m_memo.size() >= kMaxEntries) m_memo.clear();
      m_memo.insert_or_assign(std::move(key), answer);
    }
  }
  return answer;
}

ResolvedFace resolve_face(std::string_view family, bool bold, bool italic) {
  static FaceResolver resolver(font_catalog());
  return resolver.resolve(family, bold, italic);
}

}  // namespace inkwright::fonts
