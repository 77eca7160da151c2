#include <commands/formatting.h>

#include "formatting/char_commands.h"
#include "formatting/para_commands.h"

namespace inkwright::commands {

void install_formatting_commands(engine::CommandRegistry& registry) {
  formatting::install_char_commands(registry);
  formatting::install_state_command(registry);
  formatting::install_para_commands(registry);
}

void register_formatting_commands() { engine::add_command_installer(&install_formatting_commands); }

}  // namespace inkwright::commands
