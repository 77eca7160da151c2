// `run`: engine commands from the command line and a script, then saves.
#include "commands/command.h"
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

CommandOutcome run_commands(CommandContext&, const RunRequest&) {
  // TODO: read the script, open or make the document, run the commands
  // (`run_cmd_values`, `cmd_params`) and save the targets.
  return not_implemented("run");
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
