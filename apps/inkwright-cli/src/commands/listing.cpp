// `commands`: what the engine offers, described.
#include "commands/command.h"

#include "engine/command_catalogue.h"
#include "engine/command_listing.h"

namespace inkwright::cli {

namespace {

CommandOutcome print_command_list(CommandContext& context) {
  const auto commands = engine::command_catalogue();
  if (has_flag(context.args, "--json")) {
    return context.streams.out.write(engine::commands_json_text(commands));
  }
  return context.streams.out.write(engine::commands_table_text(commands));
}

}  // namespace

CommandOutcome commands_command(CommandContext& context) {
  if (auto checked_options = checked(check_options(context.name(), context.args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  return print_command_list(context);
}

}  // namespace inkwright::cli
