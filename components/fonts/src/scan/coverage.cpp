// On-demand loading of indexed system files by the characters they cover,
// with the per-file coverage kept for the whole run.
#include <algorithm>
#include <fstream>
#include <map>

#include "base/ascii.h"
#include "catalog/sfnt.h"
#include "fonts/builtin.h"
#include "fonts/scan.h"

namespace inkwright::fonts {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFile = 41'943'040;
constexpr std::uint32_t kMaxCollection = 256;
constexpr std::size_t kMappingBudget = 4'456'448;
constexpr std::size_t kMaxRanges = 131'072;

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

void normalise(Ranges& ranges) {
  std::sort(ranges.begin(), ranges.end());
  Ranges merged;
  for (const auto& r : ranges) {
    if (!merged.empty()) {
      auto& last = merged.back();
      const char32_t next = last.second == 0xFFFFFFFF ? last.second : last.second + 1;
      if (r.first <= next) {
        last.second = std::max(last.second, r.second);
        continue;
      }
    }
    merged.push_back(r);
  }
  ranges = std::move(merged);
}

Ranges compute_coverage(const std::vector<std::uint8_t>& data) {
  Ranges ranges;
  std::uint32_t count = 0;
  if (data.size() >= 12) {
    if (detail::starts_with_tag(data, "ttcf")) {
      const std::uint64_t claimed = std::min(detail::be32(data, 8), kMaxCollection);
      count = 12 + 4 * claimed > data.size() ? 0 : static_cast<std::uint32_t>(claimed);
    } else {
      count = detail::Sfnt::open(data, 0) ? 1 : 0;
    }
  }
  std::size_t budget = kMappingBudget;
  bool stop = false;
  for (std::uint32_t i = 0; i < count && !stop; ++i) {
    const auto font = detail::Sfnt::open(data, i);
    if (!font) continue;
    const auto cmap = font->table(detail::tag32("cmap"));
    const auto map = cmap ? detail::CharMap::open(*cmap) : std::nullopt;
    if (!map) continue;
    map->walk([&](char32_t cp, std::uint32_t glyph) {
      if (glyph == 0) return true;
      if (budget == 0) {
        stop = true;
        return false;
      }
      --budget;
      if (!ranges.empty() && ranges.back().second != 0xFFFFFFFF && ranges.back().second + 1 == cp) {
        ranges.back().second = cp;
        return true;
      }
      if (!ranges.empty() && cp >= ranges.back().first && cp <= ranges.back().second) return true;
      if (ranges.size() > kMaxRanges - 1) {
        normalise(ranges);
        if (ranges.size() >= kMaxRanges) {
          stop = true;
          return false;
        }
      }
      ranges.emplace_back(cp, cp);
      return true;
    });
  }
  normalise(ranges);
  return ranges;
}

bool ranges_cover(const Ranges& ranges, char32_t cp) {
  const auto it = std::lower_bound(ranges.begin(), ranges.end(), cp,
                                   [](const auto& r, char32_t c) { return r.second < c; });
  return it != ranges.end() && it->first <= cp;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_font_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFile) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxFile) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::vector<FontBlob> read_font_files(const std::vector<fs::path>& paths) {
  std::vector<FontBlob> blobs;
  for (const auto& p : paths)
    if (auto bytes = read_font_file(p)) blobs.push_back({std::move(*bytes), std::nullopt});
  return blobs;
}

std::vector<fs::path> family_file_paths(FontCatalog& catalog, std::string_view family) {
  ensure_system_index(catalog);
  std::shared_lock lock(catalog.system_index_mutex);
  std::vector<std::string> families;
  for (const auto& e : catalog.system_index) {
    const bool answers = base::ascii_iequals(e.family, family) ||
                         base::ascii_iequals(e.legacy_family, family) ||
                         (e.full_name && base::ascii_iequals(*e.full_name, family)) ||
                         (e.postscript_name && base::ascii_iequals(*e.postscript_name, family));
    if (answers) families.push_back(e.family);
  }
  std::vector<fs::path> paths;
  for (const auto& e : catalog.system_index)
    if (std::any_of(families.begin(), families.end(),
                    [&](const std::string& f) { return base::ascii_iequals(f, e.family); }))
      paths.push_back(e.path);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

bool catalog_covers_all(const std::vector<char32_t>& chars, const FontCatalog& catalog) {
  std::shared_lock lock(catalog.faces_mutex);
  for (const auto& face : catalog.faces)
    if (std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return face_covers_char(*face, c); }))
      return true;
  return false;
}

bool load_fonts_covering(FontCatalog& catalog, const std::vector<char32_t>& chars, bool whole_family) {
  std::lock_guard guard(catalog.coverage_cache_mutex);
  CoverageCache& cache = catalog.coverage_cache;
  const std::uint32_t generation = catalog.index_generation.load();
  if (!cache.built || cache.seen_generation != generation) {
    IndexEntriesByPath old = previous_entries_by_path(std::move(cache.entries));
    std::vector<fs::path> paths;
    {
      std::shared_lock lock(catalog.system_index_mutex);
      for (const auto& e : catalog.system_index) paths.push_back(e.path);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    // Files read before keep what was read; files gone from the index go.
    cache.entries = rebuild_index_entries(std::move(paths), old, cache.catalogued_paths);
    cache.built = true;
    cache.seen_generation = generation;
  }

  for (auto& entry : cache.entries) {
    if (entry.catalogued) continue;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!entry.coverage) {
      bytes = read_font_file(entry.path);
      entry.coverage = bytes ? compute_coverage(*bytes) : Ranges{};
    }
    if (!std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return ranges_cover(*entry.coverage, c); }))
      continue;
    entry.catalogued = true;
    std::vector<FontBlob> blobs;
    std::optional<std::string> family;
    if (whole_family) {
      ensure_system_index(catalog);
      std::shared_lock lock(catalog.system_index_mutex);
      for (const auto& e : catalog.system_index)
        if (e.path == entry.path) {
          family = e.family;
          break;
        }
    }
    if (family) {
      const auto family_paths = family_file_paths(catalog, *family);
      std::vector<fs::path> to_load{entry.path};
      for (auto& other : cache.entries)
        if (!other.catalogued && std::binary_search(family_paths.begin(), family_paths.end(), other.path)) {
          other.catalogued = true;
          to_load.push_back(other.path);
        }
      blobs = read_font_files(to_load);
    } else {
      if (!bytes) bytes = read_font_file(entry.path);
      if (bytes) blobs.push_back({std::move(*bytes), std::nullopt});
    }
    if (!blobs.empty() && register_face_data(catalog, std::move(blobs)) > 0 &&
        catalog_covers_all(chars, catalog))
      return true;
  }
  return false;
}

}  // namespace inkwright::fonts
