// Page pictures of the open document. This build has no page renderer, so
// an export that gets past its argument checks is refused naming the format.
#include <engine/file_commands.h>

#include <string>

#include <base/ascii.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

bool ends_with_png(std::string_view path) {
  return path.size() >= 4 && base::ascii_iequals(path.substr(path.size() - 4), ".png");
}

}  // namespace

CommandResult file_export_png(Session& session, const base::JsonValue& args) {
  const std::string* path = file_args::string(args, "path");
  if (!path) {
    session_request_ui(session, file_args::object({{"open", "exportPng"}}));
    return file_args::object({{"exported", false}});
  }
  if (!ends_with_png(*path)) return std::unexpected(CommandError::bad_parameters("path must end in .png"));
  return std::unexpected(CommandError::failed("this build can't write PNG files"));
}

}  // namespace inkwright::engine
