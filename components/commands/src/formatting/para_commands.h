// The paragraph formatting command handlers and the two operations the
// border, tab, list and style commands share with them.
#pragma once

#include <expected>

#include <base/json.h>
#include <doc/effective_format.h>
#include <doc/para_props.h>
#include <doc/range_edit.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::formatting {

/// Runs the change on every selected paragraph (in the focus story), renews
/// their stamps and answers the selection; the first edit error ends it.
[[nodiscard]] engine::CommandResult apply_to_selected_paragraphs(engine::Session& session,
                                                                 const doc::ParaChange& change);
/// The effective paragraph format at the caret.
[[nodiscard]] doc::EffectiveParaFormat caret_para_format(const engine::Session& session);

/// A border style by name; "nil" and "none" give none, unknown names single.
[[nodiscard]] doc::BorderStyle border_style_from_name(std::string_view name);

/// The `sides` argument of the border commands; `space_tb` is the space of
/// top, bottom and between, `space_lr` of left and right.
[[nodiscard]] std::expected<doc::Borders, engine::CommandError> parse_border_sides(const base::JsonValue& value,
                                                                                 float space_tb, float space_lr);

/// Puts the paragraph formatting handlers on their registry records.
void install_para_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::formatting
