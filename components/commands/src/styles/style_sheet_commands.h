// Creating, changing, deleting and listing the styles of the style sheet.
#pragma once

#include <engine/command_registry.h>

namespace inkwright::commands::styles {

void install_style_sheet_commands(engine::CommandRegistry& registry);
/// `styles.updateToMatch`.
void install_update_to_match(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::styles
