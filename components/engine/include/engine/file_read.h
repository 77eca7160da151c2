// Reading, listing and renaming the files that commands name. Each function
// asks the automation policy first, refuses folders where a file is
// expected, bounds what it reads, and reports a failure as one sentence that
// starts with the path.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::engine {

using FileBytes = std::vector<std::uint8_t>;

/// The largest document the open road reads: 2 GiB.
inline constexpr std::uint64_t kDocumentFileCap = 2147483648ull;

/// The whole file for the open road, at most 2 GiB.
[[nodiscard]] std::expected<FileBytes, std::string> read_document_file(std::string_view path);
/// At most cap + 1 bytes of a regular file, so the caller can tell a longer
/// file; none on any failure, for a folder and for anything but a regular
/// file (a pipe or a device is never opened for reading).
[[nodiscard]] std::optional<FileBytes> read_regular_file_capped(std::string_view path,
                                                                std::uint64_t cap);
/// True for an existing, allowed, regular file of length 0.
[[nodiscard]] bool is_empty_regular_file(std::string_view path);
/// At most the first n bytes.
[[nodiscard]] std::expected<FileBytes, std::string> read_file_prefix(std::string_view path,
                                                                     std::size_t n);
/// The whole file when it is at most `cap` bytes; `what` names the file in
/// the message ("picture", "font").
[[nodiscard]] std::expected<FileBytes, std::string> read_input_file_limited(
    std::string_view path, std::uint64_t cap, std::string_view what);

/// What the template gallery lets `read_template_properties` read.
inline constexpr std::uint64_t kTemplateFileCap = 67108864;
inline constexpr std::uint64_t kTemplatePartCap = 65536;

/// The trimmed title of a template file from its core properties, without
/// opening it as a document; none on any failure (never says why).
[[nodiscard]] std::optional<std::string> read_template_properties(std::string_view path, std::uint64_t file_cap,
                                                                  std::uint64_t part_cap);

struct FolderEntry {
  std::string name;
  std::string path;
  bool is_dir = false;
  std::uint64_t size = 0;               ///< 0 for folders
  std::optional<std::int64_t> modified;  ///< seconds since 1970; none before
};

struct FolderListing {
  std::vector<FolderEntry> entries;  ///< in the order the system gives
  bool truncated = false;
};

/// Up to `most` entries of a folder, skipping what the policy refuses,
/// entries whose metadata cannot be read, and "." and "..".
[[nodiscard]] std::expected<FolderListing, std::string> list_folder(std::string_view path,
                                                                    std::size_t most);

/// Gives a document file a new name without ever replacing another file;
/// neither name is lost on failure. Fails with "Could not rename document:
/// {error}".
[[nodiscard]] std::expected<void, std::string> rename_document_file(std::string_view from,
                                                                    std::string_view to);
/// Both paths in the same folder, file names that differ only in letter case,
/// and no entry in the folder named exactly like the new name.
[[nodiscard]] bool is_case_only_rename(std::string_view from, std::string_view to);

}  // namespace inkwright::engine
