#include <commands/install.h>

namespace inkwright::commands {

void install_editing_commands(engine::CommandRegistry& registry) {
  install_text_command_handlers(registry);
  install_caret_command_handlers(registry);
  install_edit_command_handlers(registry);
  install_paste_command_handlers(registry);
  install_find_command_handlers(registry);
}

void register_editing_commands() { engine::add_command_installer(&install_editing_commands); }

}  // namespace inkwright::commands
