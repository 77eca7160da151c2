// Font folder listings and the entries of the on-disk file index, which keep
// what was read from a file across rebuilds of the index.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace inkwright::fonts {

/// One file of the on-disk font index.
struct FontIndexEntry {
  std::filesystem::path path;
  /// The characters the file's faces cover, as sorted, non-overlapping,
  /// non-adjacent inclusive ranges; none until the file is first read.
  std::optional<std::vector<std::pair<char32_t, char32_t>>> coverage;
  /// The file's faces are in the catalog already; searches skip it.
  bool catalogued = false;
};

/// The font files (ttf, otf, ttc, otc, any case) of the folder, in the order
/// the file system gives them; symbolic links are followed, folders, dangling
/// links and unreadable entries skipped. Empty when the folder does not open.
[[nodiscard]] std::vector<std::filesystem::path> list_font_files(const std::filesystem::path& folder);

/// The entries of the folder whose name has the extension "asset" (exactly),
/// among at most the first 8,192 readable entries, in file-system order.
[[nodiscard]] std::vector<std::filesystem::path> list_asset_folders(const std::filesystem::path& folder);
inline constexpr std::size_t kMaxAssetFolderEntries = 8192;

/// Each path with "AssetData" appended, in the same order; nothing is checked.
[[nodiscard]] std::vector<std::filesystem::path> asset_data_folders(std::vector<std::filesystem::path> paths);

/// The form under which index paths compare: slash and backslash both
/// separate, repeated separators and "." components after the first do not
/// count, and components compare byte for byte.
[[nodiscard]] std::string index_path_key(const std::filesystem::path& path);

/// Previous entries by `index_path_key`; a later entry with an equal path
/// replaces an earlier one.
using IndexEntriesByPath = std::unordered_map<std::string, FontIndexEntry>;
[[nodiscard]] IndexEntriesByPath previous_entries_by_path(std::vector<FontIndexEntry> entries);

/// One entry per candidate, in the candidates' order: a previous entry with an
/// equal path is moved out of `previous` unchanged (what was read stays read);
/// a new one is marked catalogued when its path is in `catalogued`.
[[nodiscard]] std::vector<FontIndexEntry> rebuild_index_entries(std::vector<std::filesystem::path> candidates,
                                                              IndexEntriesByPath& previous,
                                                              const std::set<std::filesystem::path>& catalogued);

}  // namespace inkwright::fonts
