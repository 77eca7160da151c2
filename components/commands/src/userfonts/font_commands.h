// The commands over the fonts a user adds to the program.
#pragma once

#include <engine/command_registry.h>

namespace inkwright::commands::userfonts {

void install_font_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::userfonts
