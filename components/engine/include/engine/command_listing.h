// The command listings of the command-line program: a fixed-width table for
// people and a JSON array for programs.
#pragma once

#include <span>
#include <string>

#include "base/json.h"
#include "engine/command_catalogue.h"

namespace inkwright::engine {

/// One line per command, in the order given: the id padded to 32
/// characters, a space, the label padded to 36, a space, the shortcut padded
/// to 24, a space, the location and a line feed. Widths count characters; a
/// longer value is written whole and shifts the rest of its line.
[[nodiscard]] std::string commands_table_text(std::span<const CommandInfo> commands);

/// A JSON array with one object per command, in the order given, with the
/// members "id", "label", "location", "shortcut", "params" and "mutates".
[[nodiscard]] base::JsonValue engine_commands_listing(std::span<const CommandInfo> commands);

/// `engine_commands_listing` as pretty JSON (two-space indent, keys sorted)
/// followed by one line feed.
[[nodiscard]] std::string commands_json_text(std::span<const CommandInfo> commands);

}  // namespace inkwright::engine
