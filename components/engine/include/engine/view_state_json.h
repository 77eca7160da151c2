// Value forms of the session's view state: the record `view.state` reports,
// and the keyboard changes `tools.customizeKeyboard` reports.
#pragma once

#include <expected>
#include <string>

#include <base/json.h>

namespace inkwright::engine {

struct DrawState;
struct KeyboardChanges;
struct OutlineState;
struct ViewState;

/// The session's view state as `view.state` reports it: 33 keys, none left
/// out, with the draw tools under `draw` and the outline view under
/// `outline`; a non-finite zoom is null. Fails with the text of a nested
/// builder's failure (none of the present ones fails).
[[nodiscard]] std::expected<base::JsonValue, std::string> docjson_view_state_to_value(const ViewState& view);
/// The drawing tools' state: so far only `mode`, the active tool ("select"
/// when none is).
[[nodiscard]] base::JsonValue docjson_draw_state_to_value(const DrawState& draw);
/// The outline view: `collapsed`, `showLevel`, `firstLineOnly`, `hideFormatting`.
[[nodiscard]] base::JsonValue docjson_outline_view_to_value(const OutlineState& outline);
[[nodiscard]] inline base::JsonValue outline_view_to_value(const OutlineState& outline) {
  return docjson_outline_view_to_value(outline);
}
/// The user's keyboard changes: `assigned` (shortcut to command id) and
/// `removed` (shortcuts switched off), each in byte order of the shortcuts.
[[nodiscard]] base::JsonValue keyboard_changes_to_value(const KeyboardChanges& changes);

}  // namespace inkwright::engine
