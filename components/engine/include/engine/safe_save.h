// Writing a file so that an existing one is either left whole or replaced
// by a complete new one: a temporary file in the same folder, flushed, then
// renamed over the target, then the folder flushed.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace inkwright::engine {

enum class SaveErrorKind {
  NotFound,
  PermissionDenied,
  AlreadyExists,
  InvalidInput,
  Unsupported,
  Other,
};

struct SaveError {
  SaveErrorKind kind = SaveErrorKind::Other;
  std::string message;
};

/// The kind of an errno value.
[[nodiscard]] SaveErrorKind save_error_kind(int code);
/// An error of the errno value's kind, described by the system.
[[nodiscard]] SaveError save_error_from_errno(int code);

/// Writes the file's content into the open descriptor; a failure stops the
/// save before anything replaces the target.
using SaveWriter = std::function<std::expected<void, SaveError>(int fd)>;

/// Saves the bytes to the path, which must name a file in an existing folder.
[[nodiscard]] std::expected<void, SaveError> safe_save(std::string_view path,
                                                       std::string_view bytes);
/// safe_save with the content produced by `writer`.
[[nodiscard]] std::expected<void, SaveError> safe_save_with(std::string_view path,
                                                            const SaveWriter& writer);
/// The same below an open folder: `name` is the file's name in `dir` (empty:
/// the path named no file).
[[nodiscard]] std::expected<void, SaveError> safe_save_at(int dir, std::string_view name,
                                                          const SaveWriter& writer);

/// The write check of the automation policy, then safe_save; a refusal is
/// returned unchanged, other failures as "{path}: {error}".
[[nodiscard]] std::expected<void, std::string> write_file_safely(std::string_view path,
                                                                 std::string_view bytes);
/// write_file_safely with the content produced by `writer`.
[[nodiscard]] std::expected<void, std::string> write_file_safely_with(std::string_view path,
                                                                      const SaveWriter& writer);

/// "{error}. {message} Use Save As to save the document in another folder, or
/// get write access to this folder, then save again." of the error's kind.
[[nodiscard]] SaveError safe_save_advice(const SaveError& error, std::string_view message);

}  // namespace inkwright::engine
