// The one road by which every editing action reaches a session: a command id
// and a JSON argument value.
#pragma once

#include <string_view>

#include <base/json.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::engine {

/// Runs the command: availability, protection gate, backup and undo step,
/// the handler under the failure guard, then rollback or upkeep. Never fails
/// in any other way than by returning a `CommandError`.
[[nodiscard]] CommandResult session_execute(Session& session, std::string_view id, const base::JsonValue& args);

/// Makes selection and equation editing state valid after an edit.
void clamp_selection(Session& session);
/// Drops the view layout and clears the layout cache.
void session_invalidate_layout(Session& session);

/// Runs the handler with the selection-dependent behaviour of column and
/// cell-block selections and caret extension. Only the dispatcher calls it.
[[nodiscard]] CommandResult run_command_handler(Session& session, std::string_view id, bool edits, HandlerFn run,
                                                const base::JsonValue& args);

}  // namespace inkwright::engine
