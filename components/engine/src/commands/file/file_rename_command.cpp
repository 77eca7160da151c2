// Renaming the open document: the untitled name of a new document, or the
// file itself, keeping its extension.
#include <engine/file_commands.h>

#include <filesystem>
#include <string>
#include <utility>

#include <base/ascii.h>
#include <base/unicode.h>
#include <engine/dispatch.h>
#include <engine/file_read.h>
#include <engine/text_clean.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxDocumentNameChars = 200;
constexpr std::string_view kBadDocumentName =
    "Enter a valid document name (up to 200 characters, without path separators).";

bool is_forbidden_name_char(char32_t c) {
  if (is_control_char(c)) return true;
  switch (c) {
    case U'"': case U'*': case U'/': case U':': case U'<': case U'>': case U'?': case U'\\': case U'|':
      return true;
    default:
      return false;
  }
}

bool is_valid_document_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == ' ' || name.back() == '.') return false;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < name.size();) {
    const auto ch = base::decode_utf8(name, at);
    if (ch.length == 0 || is_forbidden_name_char(ch.code_point)) return false;
    if (++chars > kMaxDocumentNameChars) return false;
    at += ch.length;
  }
  return true;
}

// The file name starts after the last separator of either kind.
std::size_t file_name_start(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The extension as written: after the last "." that does not start the name.
std::optional<std::string_view> written_extension(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return file_name.substr(dot + 1);
}

std::string renamed_file_name(std::string_view old_file_name, std::string_view name) {
  const auto old_ext = written_extension(old_file_name);
  if (!old_ext) return std::string(name);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && base::ascii_iequals(name.substr(dot + 1), *old_ext)) return std::string(name);
  return std::string(name) + "." + std::string(*old_ext);
}

bool same_components(std::string_view a, std::string_view b) {
  return std::filesystem::path(std::string(a)) == std::filesystem::path(std::string(b));
}

}  // namespace

CommandResult file_rename(Session& session, const base::JsonValue& args) {
  const std::string* given = file_args::string(args, "name");
  if (!given) return std::unexpected(CommandError::bad_parameters("`name` (string) is required"));
  const std::string name(trim_white_space(*given));
  if (!is_valid_document_name(name)) return std::unexpected(CommandError::bad_parameters(std::string(kBadDocumentName)));

  if (!session.path) {
    session.name = name;
    session_invalidate_layout(session);
  } else {
    const std::string& old_path = *session.path;
    const std::size_t start = file_name_start(old_path);
    const std::string new_path =
        old_path.substr(0, start) + renamed_file_name(std::string_view(old_path).substr(start), name);
    if (!same_components(old_path, new_path)) {
      auto renamed = rename_document_file(old_path, new_path);
      if (!renamed) return std::unexpected(CommandError::failed(std::move(renamed.error())));
      session.path = new_path;
      session_invalidate_layout(session);
    }
  }
  base::JsonValue path = session.path ? base::JsonValue(*session.path) : base::JsonValue(nullptr);
  return file_args::object({{"name", name}, {"path", std::move(path)}});
}

}  // namespace inkwright::engine
