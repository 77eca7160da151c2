// The character formatting command handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <doc/char_props.h>
#include <doc/enclosed.h>
#include <doc/pos.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::formatting {

/// Puts the character formatting handlers on their registry records.
void install_char_commands(engine::CommandRegistry& registry);

/// The East Asian font `format.font` derives from a Latin family given alone:
/// the family itself when it is installed and covers CJK, else none.
[[nodiscard]] std::optional<std::string> east_asian_font_for(std::string_view family);

/// `format.changeCase`: sentence, lower, upper, title or toggle case over the
/// target text; without a mode, the next of lower → upper → title.
[[nodiscard]] engine::CommandResult change_case(engine::Session& session, const base::JsonValue& args);

/// What the selection refers to for enclosing: an existing enclosed
/// character (its placeholder) or plain characters that can be enclosed.
struct EnclosureContext {
  doc::Pos start;
  doc::Pos end;
  std::string text;
  doc::CharProps props;
  std::optional<doc::EnclosedChars> existing;
};
[[nodiscard]] std::expected<EnclosureContext, engine::CommandError> enclosure_at_selection(
    const engine::Session& session);
/// `format.enclose`.
[[nodiscard]] engine::CommandResult enclose_chars(engine::Session& session, const base::JsonValue& args);

/// The formatting state at the selection (`format.state`).
void install_state_command(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::formatting
