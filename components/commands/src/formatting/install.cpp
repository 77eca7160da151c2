#include <commands/formatting.h>

#include "design/design_commands.h"
#include "fields/field_commands.h"
#include "formatting/char_commands.h"
#include "formatting/para_commands.h"
#include "lists/list_commands.h"
#include "styles/apply_styles.h"
#include "styles/style_sheet_commands.h"
#include "userfonts/font_commands.h"
#include "view/view_commands.h"

namespace inkwright::commands {

void install_formatting_commands(engine::CommandRegistry& registry) {
  formatting::install_char_commands(registry);
  formatting::install_state_command(registry);
  formatting::install_para_commands(registry);
  styles::install_style_apply_commands(registry);
  styles::install_style_sheet_commands(registry);
  styles::install_update_to_match(registry);
  lists::install_list_commands(registry);
  view::install_view_commands(registry);
  fields::install_field_commands(registry);
  design::install_design_commands(registry);
  userfonts::install_font_commands(registry);
}

void register_formatting_commands() { engine::add_command_installer(&install_formatting_commands); }

}  // namespace inkwright::commands
