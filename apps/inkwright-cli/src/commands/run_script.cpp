#include "commands/run_script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <base/unicode.h>

namespace inkwright::cli {

namespace {

std::string script_error(std::string_view path, std::string_view what) {
  std::string message = "--script ";
  message += path;
  message += ": ";
  message += what;
  return message;
}

std::expected<std::optional<std::string>, std::string> optional_path(const base::JsonValue& root, std::string_view key,
                                                                     const std::optional<std::string>& folder,
                                                                     bool resolve) {
  const base::JsonValue* value = root.find(key);
  if (!value || value->is_null()) return std::optional<std::string>{};
  const std::string* text = value->as_string();
  if (!text) return std::unexpected("`" + std::string(key) + "` must be a string");
  return std::optional<std::string>(resolve ? resolve_script_path(*text, folder) : *text);
}

}  // namespace

std::string resolve_script_path(std::string_view path, const std::optional<std::string>& folder) {
  const std::filesystem::path given{std::string(path)};
  if (!folder || given.is_absolute()) return std::string(path);
  return (std::filesystem::path(*folder) / given).string();
}

std::expected<CliScript, std::string> parse_script(std::string_view text, const std::optional<std::string>& folder) {
  auto parsed = base::parse_json(text);
  if (!parsed) return std::unexpected("bad JSON: " + parsed.error().text());
  const base::JsonValue& root = *parsed;
  if (!root.is_object()) return std::unexpected(std::string("a script is a JSON object with a `commands` list"));
  const base::JsonValue* commands = root.find("commands");
  const base::JsonArray* list = commands ? commands->as_array() : nullptr;
  if (!list) return std::unexpected(std::string("`commands` must be a list"));
  if (list->empty()) return std::unexpected(std::string("`commands` is empty"));
  if (list->size() > kMaxScriptCommands)
    return std::unexpected("too many commands (over " + std::to_string(kMaxScriptCommands) + ")");
  CliScript script;
  script.commands.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const base::JsonValue& entry = (*list)[i];
    const std::string n = std::to_string(i + 1);
    ScriptCommand command;
    if (const std::string* id = entry.as_string()) {
      command.id = *id;
      command.params = base::JsonValue::object();
    } else if (const base::JsonValue* id_value = entry.is_object() ? entry.find("command") : nullptr;
               id_value && id_value->as_string()) {
      command.id = *id_value->as_string();
      const base::JsonValue* params = entry.find("params");
      command.params = params ? *params : base::JsonValue::object();
    } else {
      return std::unexpected("command " + n + ": expected a command id or {\"command\": id, \"params\": {\u2026}}");
    }
    if (command.id.empty()) return std::unexpected("command " + n + ": empty command id");
    script.commands.push_back(std::move(command));
  }
  if (const base::JsonValue* save = root.find("save"); save && !save->is_null()) {
    const std::string too_many = "`save` must be a path or a list of at most " + std::to_string(kMaxScriptSaves) + " paths";
    if (const std::string* one = save->as_string()) {
      script.save.push_back(resolve_script_path(*one, folder));
    } else if (const base::JsonArray* paths = save->as_array(); paths && paths->size() <= kMaxScriptSaves) {
      for (const base::JsonValue& path : *paths) {
        const std::string* text = path.as_string();
        if (!text) return std::unexpected(std::string("`save` entries must be strings"));
        script.save.push_back(resolve_script_path(*text, folder));
      }
    } else {
      return std::unexpected(too_many);
    }
  }
  auto file = optional_path(root, "file", folder, true);
  if (!file) return std::unexpected(file.error());
  script.file = std::move(*file);
  auto template_name = optional_path(root, "template", folder, false);
  if (!template_name) return std::unexpected(template_name.error());
  script.template_name = std::move(*template_name);
  return script;
}

std::expected<CliScript, std::string> read_script(std::string_view path, std::FILE* in) {
  std::optional<std::string> folder;
  std::FILE* stream = in;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, &std::fclose);
  if (path == "-" && !in) return std::unexpected(script_error(path, "standard input is not available"));
  if (path != "-") {
    owned.reset(std::fopen(std::string(path).c_str(), "rb"));
    if (!owned) return std::unexpected(script_error(path, std::strerror(errno)));
    stream = owned.get();
    const std::filesystem::path parent = std::filesystem::path(std::string(path)).parent_path();
    if (!parent.empty()) folder = base::sanitize_utf8(parent.string());
  }
  // Never more than the limit and one byte, however long the input is.
  std::string text;
  text.resize(kMaxScriptBytes + 1);
  std::size_t got = 0;
  if (path == "-") flockfile(stream);
  while (got < text.size()) {
    const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, stream);
    if (n == 0) break;
    got += n;
  }
  const bool failed = std::ferror(stream) != 0;
  const int error = errno;
  if (path == "-") funlockfile(stream);
  if (failed) return std::unexpected(script_error(path, std::strerror(error)));
  if (got > kMaxScriptBytes) return std::unexpected(script_error(path, "script too large (over 4 MiB)"));
  text.resize(got);
  if (!base::is_valid_utf8(text)) return std::unexpected(script_error(path, "not valid UTF-8"));
  auto script = parse_script(text, folder);
  if (!script) return std::unexpected(script_error(path, script.error()));
  return script;
}

std::vector<std::string> collect_save_targets(const CliScript* script, const std::optional<std::string>& save) {
  std::vector<std::string> targets;
  if (script) targets = script->save;
  if (save) targets.push_back(*save);
  return targets;
}

}  // namespace inkwright::cli
