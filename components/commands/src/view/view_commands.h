// The view commands: page views, reading settings, zoom, marks, panes and
// interface requests. They change the session's view state, never the
// document.
#pragma once

#include <cstdint>
#include <optional>

#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::view {

/// Applies the zoom a document was saved with: percent clamped to 10-500,
/// fit kind 0 full page, 1 best fit, 2 text fit.
void view_apply_document_zoom(engine::Session& session, std::uint32_t percent, std::optional<std::uint8_t> kind);

void install_view_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::view
