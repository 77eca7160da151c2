// The `file.recover` command: the recovery copies and their state, and the
// restore, discard and refresh requests.
#pragma once

#include <base/json.h>
#include <engine/command_error.h>

namespace inkwright::engine {

struct Session;

/// Sends at most one request to the recovery worker without waiting and
/// answers {"busy", "documents", "enabled", "error"} from the client's state
/// right after it. Outside the desktop program (no client) the three requests
/// are NotAvailable and the status is all off.
[[nodiscard]] CommandResult file_recover(Session& session, const base::JsonValue& args);

}  // namespace inkwright::engine
