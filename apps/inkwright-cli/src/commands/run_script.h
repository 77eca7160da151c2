// The script files of `run`: a JSON object naming the commands to run, the
// document to open or the template to start from, and where to save.
#pragma once

#include <cstdio>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <base/json.h>

namespace inkwright::cli {

inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxScriptCommands = 100'000;
inline constexpr std::size_t kMaxScriptSaves = 64;

struct ScriptCommand {
  std::string id;
  base::JsonValue params;
};

struct CliScript {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> save;
  std::optional<std::string> file;
  std::optional<std::string> template_name;
};

/// The path as written when it is absolute or there is no folder, else
/// joined to the folder.
[[nodiscard]] std::string resolve_script_path(std::string_view path, const std::optional<std::string>& folder);
/// Parses the script text; the error is the sentence after "--script PATH: ".
[[nodiscard]] std::expected<CliScript, std::string> parse_script(std::string_view text,
                                                                 const std::optional<std::string>& folder);
/// Reads the script ("-" is standard input) and parses it; the error is the
/// whole message.
[[nodiscard]] std::expected<CliScript, std::string> read_script(std::string_view path, std::FILE* in);
/// The script's targets, then the first `--save` value as written.
[[nodiscard]] std::vector<std::string> collect_save_targets(const CliScript* script,
                                                            const std::optional<std::string>& save);

}  // namespace inkwright::cli
