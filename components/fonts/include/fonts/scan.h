// The system font scan: the font folders, the lazily built index of installed
// faces, and loading indexed files on demand by the characters they cover.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "fonts/catalog.h"

namespace inkwright::fonts {

/// The system font folders: `INKWRIGHT_SYSTEM_FONT_DIR` alone when it is set
/// and not empty (so runs are repeatable), else /usr/share/fonts,
/// /usr/local/share/fonts, ~/.local/share/fonts and ~/.fonts, in that order.
[[nodiscard]] std::vector<std::filesystem::path> system_font_dirs();
[[nodiscard]] std::vector<std::filesystem::path> system_font_dirs_from(const base::EnvLookup& env);

/// Runs the system scan once per catalog; concurrent first callers wait.
void ensure_system_index(FontCatalog& catalog);
/// Walks the catalog's folders, indexes every face and stores the result.
void scan_system_fonts(FontCatalog& catalog);
/// The entries of the folders, in the order found (what the scan stores).
[[nodiscard]] std::vector<SystemFaceEntry> scan_font_dirs(const std::vector<std::filesystem::path>& dirs);

/// Exactly `length` bytes at `offset`, or none.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> read_file_range(std::FILE* file,
                                                                       std::uint64_t offset,
                                                                       std::size_t length);
/// The records of the face whose table directory is at `offset`, read from
/// its name, OS/2 and fvar tables only; none when it cannot be indexed.
[[nodiscard]] std::optional<std::vector<FaceRecord>> read_file_face_records(std::FILE* file,
                                                                            std::uint64_t offset);

/// A whole font file of at most 40 MiB, or none.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> read_font_file(const std::filesystem::path& path);
/// One blob (no hint) per readable file, in order.
[[nodiscard]] std::vector<FontBlob> read_font_files(const std::vector<std::filesystem::path>& paths);
/// The sorted, duplicate-free paths of every indexed file of the family.
[[nodiscard]] std::vector<std::filesystem::path> family_file_paths(FontCatalog& catalog,
                                                                   std::string_view family);
/// Loads indexed system files until one catalogued face covers every code
/// point; true when that was reached by a load.
bool load_fonts_covering(FontCatalog& catalog, const std::vector<char32_t>& chars, bool whole_family);
/// Whether one catalogued face covers every code point.
[[nodiscard]] bool catalog_covers_all(const std::vector<char32_t>& chars, const FontCatalog& catalog);

}  // namespace inkwright::fonts
