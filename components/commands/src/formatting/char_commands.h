// The character formatting command handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <engine/command_registry.h>

namespace inkwright::commands::formatting {

/// Puts the character formatting handlers on their registry records.
void install_char_commands(engine::CommandRegistry& registry);

/// The East Asian font `format.font` derives from a Latin family given alone:
/// the family itself when it is installed and covers CJK, else none.
[[nodiscard]] std::optional<std::string> east_asian_font_for(std::string_view family);

/// The formatting state at the selection (`format.state`).
void install_state_command(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::formatting
