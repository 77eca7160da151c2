// Whether a command can run now and why not, from its own test and from the
// document's protection.
#pragma once

#include <optional>
#include <string_view>

#include <engine/session.h>

namespace inkwright::engine {

/// None when the command can run; an unknown id is available.
[[nodiscard]] std::optional<std::string_view> command_availability(const Session& session, std::string_view id);
/// The protection side alone, for document-changing commands.
[[nodiscard]] std::optional<std::string_view> protection_availability(const Session& session, std::string_view id);
/// True for commands that protection never blocks.
[[nodiscard]] bool protection_exempt(std::string_view id, const base::JsonValue& args);
/// Computed afresh.
[[nodiscard]] EditableRegions editable_regions_for_author(const Session& session);
/// From the cache while document serial, generation and author match.
[[nodiscard]] EditableRegions editable_regions_cached(const Session& session);

}  // namespace inkwright::engine
