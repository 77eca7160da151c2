// The formatting command family: character and paragraph formatting, styles,
// lists, fields, design, view and language commands, put into a registry
// built from the catalogue in place of the framework's stand-ins.
#pragma once

#include <base/json.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands {

/// Every formatting handler this family provides.
void install_formatting_commands(engine::CommandRegistry& registry);
/// Makes every registry built from now on carry the formatting family
/// (process-wide; calling it again does nothing).
void register_formatting_commands();

/// The character formatting at the selection as one flat object (fonts,
/// size, flags that every run shares, colours, the caret paragraph's style).
/// Never fails and never changes the document.
[[nodiscard]] base::JsonValue format_state_query(const engine::Session& session);

}  // namespace inkwright::commands
