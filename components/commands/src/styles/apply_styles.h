// Applying a style to the selection, and the Styles pane commands.
#pragma once

#include <base/json.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::styles {

/// `para.style`: a character style onto the text, any other onto the
/// selected paragraphs.
[[nodiscard]] engine::CommandResult apply_style(engine::Session& session, const base::JsonValue& args);

void install_style_apply_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::styles
