// The JSON form of the session's view state.
#pragma once

#include <base/json.h>
#include <engine/session_state.h>

namespace inkwright::engine {

/// "print", "web", "draft", "read" or "outline".
[[nodiscard]] std::string_view view_mode_name(ViewMode mode);
/// The view state as `view.state` reports it, with `draw` and `outline` nested.
[[nodiscard]] base::JsonValue view_state_to_json(const ViewState& view);

}  // namespace inkwright::engine
