// Typing: the handler every typed character goes through, and the routines
// of its AutoFormat rules that the Enter key shares.
#pragma once

#include <base/json.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::commands {

[[nodiscard]] engine::CommandResult text_insert(engine::Session& session, const base::JsonValue& args);

/// Inserts typed text (no AutoFormat) and answers with the selection.
[[nodiscard]] engine::CommandResult type_plain(engine::Session& session, std::string_view text);

}  // namespace inkwright::commands
