// Putting paragraphs into lists and taking them out, list levels and
// restarting numbering.
#pragma once

#include <string>

#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::lists {

/// The id "Heading{n}" (n 1 to 9), copying the built-in heading style and its
/// linked character style into the document when it lacks them.
[[nodiscard]] std::string ensure_heading_style(engine::Session& session, unsigned n);

void install_list_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::lists
