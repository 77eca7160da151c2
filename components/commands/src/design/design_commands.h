// The Design tab's commands: themes, style sets, spacing presets and the
// page background.
#pragma once

#include <engine/command_registry.h>

namespace inkwright::commands::design {

void install_design_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::design
