// The field commands and the field routines other callers share: the fields
// of a story, the fields a command acts on and the text a field shows.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <base/json.h>
#include <doc/pos.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands::fields {

/// One field as the commands see it: a simple field has no end.
struct FieldRef {
  doc::Pos start;  ///< the placeholder of the Field or of the FieldStart
  std::string instr;
  std::optional<doc::Pos> end;  ///< the FieldEnd placeholder of a complex field
  bool locked = false;
  bool code = false;  ///< a simple field's own code flag
};

/// Every field of the story, sorted by start.
[[nodiscard]] std::vector<FieldRef> story_field_refs(const engine::Session& session, const doc::StoryRef& story);
/// The fields a command acts on: those starting inside a non-empty
/// selection, else the simple field at or just before the caret, else the
/// innermost complex field around it.
[[nodiscard]] std::vector<FieldRef> target_fields(const engine::Session& session);
/// Clears the code flag of every targeted simple field.
[[nodiscard]] std::expected<void, engine::CommandError> show_field_results(engine::Session& session);
/// The text a simple field shows; empty when the field is gone.
[[nodiscard]] std::string simple_field_value(const engine::Session& session, const FieldRef& field);
/// {"code", "instr", "locked", "pos", "range"}.
[[nodiscard]] base::JsonValue field_ref_json(const FieldRef& field);

void install_field_commands(engine::CommandRegistry& registry);

}  // namespace inkwright::commands::fields
