// The editing command families: each puts its handlers into a registry built
// from the catalogue, replacing the framework's stand-ins by id.
#pragma once

#include <engine/command_registry.h>

namespace inkwright::commands {

/// Typing, breaks, deleting, tabs, character codes and special characters.
void install_text_command_handlers(engine::CommandRegistry& registry);
/// Caret movement and the selection commands, column selection included.
void install_caret_command_handlers(engine::CommandRegistry& registry);
/// Undo and redo, the format painter, the Spike and the Clipboard pane.
void install_edit_command_handlers(engine::CommandRegistry& registry);
/// Copy, cut, paste, paste special and Markdown in and out.
void install_paste_command_handlers(engine::CommandRegistry& registry);
/// Find, replace, Go To and Go Back.
void install_find_command_handlers(engine::CommandRegistry& registry);

/// Every family above.
void install_editing_commands(engine::CommandRegistry& registry);
/// Makes every registry built from now on carry the editing families
/// (process-wide; calling it again does nothing).
void register_editing_commands();

}  // namespace inkwright::commands
