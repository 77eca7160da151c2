// Fonts the user adds: checking and naming the file, registering its faces,
// and the profile's font folder (add, load at start, remove).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "fonts/catalog.h"

namespace inkwright::fonts {

/// The failure of a font-file operation; `message()` is the text shown.
struct UserFontError {
  enum class Kind { Empty, TooLarge, NotAFont, WebFont, Unreadable, AlreadyAvailable, TooMany, NotAdded };
  Kind kind = Kind::Empty;
  std::uint64_t size = 0;            ///< TooLarge
  std::string text;                  ///< WebFont, Unreadable, NotAdded (the name)
  std::vector<std::string> names;    ///< AlreadyAvailable
  [[nodiscard]] std::string message() const;
  friend bool operator==(const UserFontError&, const UserFontError&) = default;
};

inline constexpr std::size_t kMaxUserFontBytes = 52'428'800;
inline constexpr std::size_t kMaxUserFonts = 1000;

/// The font bytes as plain TrueType/OpenType data (web fonts decoded).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, UserFontError> prepare_font_data(
    std::span<const std::uint8_t> bytes);
/// The stored file name for a font that came with `source_name`.
[[nodiscard]] std::string user_font_file_name(std::string_view source_name,
                                              std::span<const std::uint8_t> data);
/// `name`, or the first "stem-N.ext" no record uses (ASCII case-insensitive).
[[nodiscard]] std::string unique_user_font_file_name(std::string_view name,
                                                     const std::vector<UserFontRecord>& records);
/// Writes the bytes under a free name in the folder (through a temporary file).
[[nodiscard]] std::expected<std::filesystem::path, std::error_code> store_user_font_file(
    const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> data);
/// The font files of the folder (`list_font_files`).
[[nodiscard]] std::vector<std::filesystem::path> user_font_files(const std::filesystem::path& folder);
[[nodiscard]] bool is_font_file_path(const std::filesystem::path& path);
[[nodiscard]] bool has_font_extension(std::string_view name);
/// Family names of a record, first spelling kept (ASCII case-insensitive).
[[nodiscard]] std::vector<std::string> user_font_family_names(const UserFontRecord& record);

/// Registers the faces of one font file; on failure nothing changed.
[[nodiscard]] std::expected<UserFontRecord, UserFontError> register_user_font_data(
    FontCatalog& catalog, std::string_view source_name, std::vector<std::uint8_t> data,
    std::optional<std::filesystem::path> stored_path);

struct UserFontLoad {
  std::vector<UserFontRecord> loaded;
  std::vector<std::pair<std::string, std::string>> skipped;  ///< (file name, message)
};
struct UserFontAdded {
  UserFontRecord record;
  std::optional<std::string> warning;
};

/// Sets the user-font folder and registers every stored font in it.
UserFontLoad load_user_fonts(FontCatalog& catalog, const std::filesystem::path& folder);
/// Registers one font and stores it in the folder (when one is set).
[[nodiscard]] std::expected<UserFontAdded, UserFontError> add_user_font(
    FontCatalog& catalog, std::string_view source_name, std::span<const std::uint8_t> data);
/// Removes every added font of the family, with its stored file.
[[nodiscard]] std::expected<std::vector<UserFontRecord>, UserFontError> remove_user_font(
    FontCatalog& catalog, std::string_view family);
[[nodiscard]] std::optional<std::filesystem::path> user_font_folder(const FontCatalog& catalog);
[[nodiscard]] std::vector<UserFontRecord> user_font_records(const FontCatalog& catalog);
/// The profile's "fonts" folder, when a profile folder is known.
[[nodiscard]] std::optional<std::filesystem::path> profile_font_folder();

}  // namespace inkwright::fonts
