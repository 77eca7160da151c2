// Which command a key combination runs once the user's changes apply, and the
// operations that change those bindings.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <base/json.h>
#include <engine/command_registry.h>
#include <engine/session_state.h>

namespace inkwright::engine {

/// The command whose default shortcut field holds the canonical text.
[[nodiscard]] const CommandSpec* default_shortcut_owner(const CommandRegistry& registry, std::string_view canonical);
/// The command the combination runs with the user's changes applied.
[[nodiscard]] const CommandSpec* shortcut_owner(const KeyboardChanges& changes, const CommandRegistry& registry,
                                                std::string_view text);
/// The canonical texts that run the command: defaults first, then the user's.
[[nodiscard]] std::vector<std::string> command_shortcuts(const KeyboardChanges& changes,
                                                         const CommandRegistry& registry, std::string_view id);
/// Binds the combination to the command; the previous other owner, if any.
[[nodiscard]] std::expected<std::optional<std::string>, std::string> assign_shortcut(KeyboardChanges& changes,
                                                                                     const CommandRegistry& registry,
                                                                                     std::string_view id,
                                                                                     std::string_view text);
/// Unbinds the combination from the command; whether anything changed.
[[nodiscard]] std::expected<bool, std::string> remove_shortcut(KeyboardChanges& changes,
                                                               const CommandRegistry& registry, std::string_view id,
                                                               std::string_view text);
/// The lenient reader of the JSON form; never fails.
[[nodiscard]] KeyboardChanges read_keyboard_changes(const base::JsonValue& value);
/// {"assigned": {...}, "removed": [...]}, both in byte order.
[[nodiscard]] base::JsonValue keyboard_changes_to_json(const KeyboardChanges& changes);
/// Drops assignments to unregistered commands and removals of no default.
void prune_keyboard_changes(KeyboardChanges& changes, const CommandRegistry& registry);

}  // namespace inkwright::engine
