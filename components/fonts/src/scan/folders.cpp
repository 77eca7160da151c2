// Font folder listings and the rebuild of the file index entries.
#include "fonts/folders.h"

#include <system_error>
#include <unordered_set>

#include "fonts/user_fonts.h"

namespace inkwright::fonts {

namespace fs = std::filesystem;

std::vector<fs::path> list_font_files(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& path = it->path();
    std::error_code e;
    // Follows links: a link to a font file counts, a dangling one does not.
    const fs::file_status status = fs::status(path, e);
    if (e || !fs::exists(status) || fs::is_directory(status) || fs::is_symlink(status)) continue;
    if (is_font_file_path(path)) out.push_back(path);
  }
  return out;
}

std::vector<fs::path> list_asset_folders(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  std::size_t examined = 0;
  for (; it != fs::directory_iterator() && examined < kMaxAssetFolderEntries; it.increment(ec)) {
    if (ec) break;
    ++examined;
    const std::string name = it->path().filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name == "..") continue;
    if (name.compare(dot + 1, std::string::npos, "asset") == 0) out.push_back(it->path());
  }
  return out;
}

std::vector<fs::path> asset_data_folders(std::vector<fs::path> paths) {
  for (auto& p : paths) p /= "AssetData";
  return paths;
}

std::string index_path_key(const fs::path& path) {
  const std::string& text = path.native();
  auto is_sep = [](char c) { return c == '/' || c == '\\'; };
  std::string key;
  key.reserve(text.size());
  // A leading separator is the root, itself the first component.
  bool first = true;
  if (!text.empty() && is_sep(text[0])) {
    key.push_back('/');
    first = false;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_sep(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !is_sep(text[i])) ++i;
    if (i == start) break;
    const std::string_view part(text.data() + start, i - start);
    if (!first && part == ".") continue;
    if (!key.empty() && key.back() != '/') key.push_back('/');
    key.append(part);
    first = false;
  }
  return key;
}

IndexEntriesByPath previous_entries_by_path(std::vector<FontIndexEntry> entries) {
  IndexEntriesByPath out;
  out.reserve(entries.size());
  for (auto& e : entries) {
    std::string key = index_path_key(e.path);
    out.insert_or_assign(std::move(key), std::move(e));
  }
  return out;
}

std::vector<FontIndexEntry> rebuild_index_entries(std::vector<fs::path> candidates, IndexEntriesByPath& previous,
                                                  const std::set<fs::path>& catalogued) {
  std::unordered_set<std::string> catalogued_keys;
  for (const auto& p : catalogued) catalogued_keys.insert(index_path_key(p));
  std::vector<FontIndexEntry> out;
  out.reserve(candidates.size());
  for (auto& path : candidates) {
    std::string key = index_path_key(path);
    if (auto it = previous.find(key); it != previous.end()) {
      out.push_back(std::move(it->second));
      previous.erase(it);
      continue;
    }
    FontIndexEntry entry;
    entry.path = std::move(path);
    entry.catalogued = catalogued_keys.contains(key);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace inkwright::fonts
