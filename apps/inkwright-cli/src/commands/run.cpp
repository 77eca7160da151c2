// `run`: engine commands from the command line and a script, then saves.
#include <filesystem>
#include <system_error>

#include <base/ascii.h>
#include <engine/dispatch.h>
#include <engine/file_format.h>
#include <engine/file_save.h>

#include "commands/command.h"
#include "commands/run_script.h"
#include "engine_setup.h"
#include "password.h"

namespace inkwright::cli {

namespace {

struct RunRequest {
  std::optional<std::uint64_t> page;
  std::optional<double> scale;
  std::optional<std::string> password;
  /// The script to read first, as delivered ("-" is standard input).
  std::optional<std::string> script;
};

bool is_png(std::string_view path) {
  return path.size() >= 4 && base::ascii_iequals(path.substr(path.size() - 4), ".png");
}

CommandOutcome print_result(CommandContext& context, bool print, std::string_view id, const base::JsonValue& result) {
  if (!print) return {};
  std::string line(id);
  line += ": ";
  line += base::to_json_text(result);
  line += '\n';
  return context.streams.out.write(line);
}

// Every target is checked, and encoded in memory, before any is written.
CommandOutcome check_targets(const engine::Session& session, const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    const std::filesystem::path path(target);
    const std::filesystem::path parent = path.parent_path();
    std::error_code error;
    if (!parent.empty() && !std::filesystem::is_directory(parent, error))
      return fail(target + ": folder " + parent.string() + " does not exist");
    if (std::filesystem::is_directory(path, error)) return fail(target + ": is a folder, not a file");
    if (is_png(target)) continue;
    const auto writers = engine::document_writers();
    auto bytes = engine::export_by_extension(target, session.document, engine::SaveOptions{}, *writers);
    if (!bytes) return fail(std::move(bytes.error()));
  }
  return {};
}

CommandOutcome run_commands(CommandContext& context, const RunRequest& request) {
  const Args args = context.args;
  std::optional<CliScript> script;
  if (request.script) {
    auto read = read_script(*request.script, context.streams.in);
    if (!read) return fail(std::move(read.error()));
    script = std::move(*read);
  }
  std::optional<DocumentPath> file;
  std::optional<std::string> template_name;
  const std::optional<std::string> cli_file = option_value(args, "--file");
  const std::optional<std::string> cli_template = option_value(args, "--template");
  if (cli_file || cli_template) {
    if (cli_file) file = context.document_index ? context.path_at(*context.document_index) : DocumentPath{*cli_file, {}};
    template_name = cli_template;
  } else if (script) {
    if (script->file) file = DocumentPath{*script->file, {}};
    template_name = script->template_name;
  }

  std::optional<engine::Session> session;
  if (file) {
    auto opened = open_document_session(file->text, file->raw, request.password);
    if (!opened) return fail(std::move(opened.error()));
    session = std::move(*opened);
  } else {
    session = session_for_document(doc::document_new());
    base::JsonValue params = base::JsonValue::object();
    if (template_name) params.as_object()->insert_or_assign("template", *template_name);
    auto made = engine::session_execute(*session, "file.new", params);
    if (!made) return fail(made.error().display());
  }
  if (auto author = option_value(args, "--author")) {
    if (auto applied = apply_author(*session, *author); !applied) return fail(std::move(applied.error()));
  }
  const bool print = has_flag(args, "--print");

  if (script) {
    for (std::size_t i = 0; i < script->commands.size(); ++i) {
      const ScriptCommand& command = script->commands[i];
      auto result = engine::session_execute(*session, command.id, command.params);
      if (!result)
        return fail("command " + std::to_string(i + 1) + " (" + command.id + "): " + result.error().display());
      if (auto printed = print_result(context, print, command.id, *result); !printed) return printed;
    }
  }
  auto values = checked(run_cmd_values(args));
  if (!values) return std::unexpected(std::move(values.error()));
  for (const CmdValue& value : *values) {
    auto params = checked(cmd_params(value));
    if (!params) return std::unexpected(std::move(params.error()));
    auto result = engine::session_execute(*session, value.id, *params);
    if (!result) return fail(value.id + ": " + result.error().display());
    if (auto printed = print_result(context, print, value.id, *result); !printed) return printed;
  }

  const std::vector<std::string> targets =
      collect_save_targets(script ? &*script : nullptr, option_value(args, "--save"));
  if (targets.empty()) return {};
  if (auto checked_targets = check_targets(*session, targets); !checked_targets) return checked_targets;
  for (const std::string& target : targets) {
    base::JsonValue params = base::JsonValue::object();
    params.as_object()->insert_or_assign("path", target);
    std::string_view id = "file.save";
    if (is_png(target)) {
      id = "file.exportPng";
      if (request.page) params.as_object()->insert_or_assign("page", *request.page);
      if (request.scale) params.as_object()->insert_or_assign("scale", *request.scale);
    }
    auto saved = engine::session_execute(*session, id, params);
    if (!saved) return fail(saved.error().display());
    if (auto wrote = context.streams.err.write("wrote " + target + "\n"); !wrote) return wrote;
  }
  return {};
}

}  // namespace

CommandOutcome run_command(CommandContext& context) {
  const Args args = context.args;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  RunRequest request;
  auto page = checked(page_option("run", args));
  if (!page) return std::unexpected(std::move(page.error()));
  request.page = *page;
  auto scale = checked(scale_option("run", args));
  if (!scale) return std::unexpected(std::move(scale.error()));
  request.scale = *scale;
  auto password = checked(resolve_password(args));
  if (!password) return std::unexpected(std::move(password.error()));
  request.password = std::move(*password);
  const std::optional<std::string> script = option_value(args, "--script");
  if (script && !looks_like_option(*script)) {
    // The script file is always named by the bytes as delivered.
    request.script = context.raw_script.value_or(*script);
  } else if (has_flag(args, "--script")) {
    return fail("run: --script requires a value");
  }
  return run_commands(context, request);
}

}  // namespace inkwright::cli
