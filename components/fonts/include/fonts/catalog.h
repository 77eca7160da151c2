// The process-wide font catalog: every loaded face, the index of installed
// system fonts, the user-font state and the caches of the resolver and the
// fallback, each behind its own lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fonts/face.h"
#include "fonts/folders.h"

namespace inkwright::fonts {

/// One face of an installed font that the system scan indexed without loading.
struct SystemFaceEntry {
  std::string family;
  std::string style;
  std::string legacy_family;
  std::vector<LocalizedName> localized_names;
  std::filesystem::path path;
  std::optional<std::string> full_name;
  std::optional<std::string> postscript_name;
  std::uint32_t index = 0;
  bool cjk = false;
};

/// A glyph outline in font units, y pointing down.
struct GlyphPoint {
  double x = 0;
  double y = 0;
};
struct PathMoveTo { GlyphPoint to; };
struct PathLineTo { GlyphPoint to; };
struct PathQuadTo { GlyphPoint control, to; };
struct PathCubicTo { GlyphPoint control1, control2, to; };
struct PathClose {};
using PathElement = std::variant<PathMoveTo, PathLineTo, PathQuadTo, PathCubicTo, PathClose>;
struct GlyphPath {
  std::vector<PathElement> elements;
};

/// One font file handed to `register_face_data`, with the family name under
/// which the caller found or needs it.
struct FontBlob {
  std::vector<std::uint8_t> data;
  std::optional<std::string> family_hint;
};

/// What one user-font registration added.
struct UserFontRecord {
  std::string file_name;  ///< stored name, unique among the records (ASCII case-insensitive)
  std::vector<std::pair<std::string, std::string>> faces;  ///< (family, style), file order
  std::vector<FaceId> face_ids;
  std::optional<std::filesystem::path> stored_path;
  friend bool operator==(const UserFontRecord&, const UserFontRecord&) = default;
};

struct UserFontState {
  std::vector<UserFontRecord> records;
  std::optional<std::filesystem::path> folder;
};

/// Fallback answers per (code point, excluded face id); `faces_len` is the face
/// count when they were stored.
struct FallbackCache {
  std::map<std::pair<char32_t, FaceId>, std::optional<FaceHandle>> entries;
  std::size_t faces_len = 0;
};

struct RunFallbackKey {
  std::vector<char32_t> chars;  ///< sorted
  FaceId excluded = 0;
  bool bold = false;
  bool italic = false;
  friend auto operator<=>(const RunFallbackKey&, const RunFallbackKey&) = default;
};
struct RunFallbackCache {
  std::map<RunFallbackKey, std::optional<FaceHandle>> entries;
  std::size_t faces_len = 0;
  std::size_t stored_chars = 0;
};

struct SystemFallbackState {
  std::set<char32_t> missed_chars;
  std::set<std::string> tried_families;
};

/// Character coverage of one system font file, kept for the whole run.
using CoverageEntry = FontIndexEntry;
struct CoverageCache {
  std::vector<FontIndexEntry> entries;
  bool built = false;
  std::uint32_t seen_generation = 0;
  /// Files whose families were loaded on demand.
  std::set<std::filesystem::path> catalogued_paths;
};

/// The catalog. Fields that change after the build each have their own lock
/// (the `*_mutex` beside them). Lock order: user fonts before faces.
class FontCatalog {
 public:
  FontCatalog(std::vector<std::filesystem::path> dirs, std::vector<FaceHandle> built_in);
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  const std::vector<std::filesystem::path> system_dirs;

  mutable std::shared_mutex faces_mutex;
  std::vector<FaceHandle> faces;  ///< catalog order: built-in, then as added

  mutable std::mutex outline_mutex;
  std::map<std::pair<FaceId, std::uint32_t>, std::shared_ptr<const GlyphPath>> outline_cache;

  mutable std::shared_mutex fallback_cache_mutex;
  FallbackCache fallback_cache;

  mutable std::shared_mutex run_fallback_cache_mutex;
  RunFallbackCache run_fallback_cache;

  mutable std::shared_mutex system_index_mutex;
  std::vector<SystemFaceEntry> system_index;

  mutable std::shared_mutex user_fonts_mutex;
  UserFontState user_fonts;

  std::atomic<std::uint64_t> generation{0};

  mutable std::mutex system_fallback_mutex;
  SystemFallbackState system_fallback;

  mutable std::mutex coverage_cache_mutex;
  CoverageCache coverage_cache;

  std::once_flag system_scan_once;
  std::atomic<std::uint32_t> index_generation{0};

  /// Held while a family is loaded on demand.
  std::mutex load_lock;
  /// Held by the character fallback around its loading step.
  std::mutex fallback_lock;

  /// Copies of the face handles, taken under the read lock.
  [[nodiscard]] std::vector<FaceHandle> face_list() const;
  [[nodiscard]] std::size_t face_count() const;
  /// Copies of the index entries; runs the system scan first when needed.
  [[nodiscard]] std::vector<SystemFaceEntry> system_entries();
};

/// The process's catalog, built by the first caller while others wait.
[[nodiscard]] FontCatalog& font_catalog();
/// A new catalog over the built-in faces; reads no file and does not scan.
[[nodiscard]] std::unique_ptr<FontCatalog> build_catalog(std::vector<std::filesystem::path> dirs);
/// Announces a change of the face set: empties the fallback cache, then
/// advances `generation`.
void note_catalog_changed(FontCatalog& catalog);

/// The face that is `family` in `style`, among catalogued faces; a style with
/// axis settings in braces ("Regular{wght:650}") makes and catalogues that
/// instance on first request.
[[nodiscard]] FaceHandle find_face(FontCatalog& catalog, std::string_view family,
                                   std::string_view style);
/// The name equals (ASCII case-insensitive) the face's family, legacy family,
/// full name or PostScript name.
[[nodiscard]] bool face_matches_family(const FontFace& face, std::string_view name);

/// Adds the faces of the files, skipping unusable data and faces whose family
/// and style are catalogued; returns the count appended. Announces nothing.
std::size_t register_face_data(FontCatalog& catalog, std::vector<FontBlob> blobs);

/// A face to draw the family's name in: a catalogued face, else one read from
/// the family's system file and not catalogued.
[[nodiscard]] FaceHandle preview_face(FontCatalog& catalog, std::string_view family);
/// The family that `name` is a localized form of.
[[nodiscard]] std::optional<std::string> canonical_family_name(FontCatalog& catalog,
                                                               std::string_view name);
/// A face from the most regular indexed face of the family, not catalogued.
[[nodiscard]] FaceHandle load_preview_face(FontCatalog& catalog, std::string_view family);

}  // namespace inkwright::fonts
