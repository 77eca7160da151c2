// The handlers of the file commands (new document, open, close, save, save
// as, encrypt) and the helpers other save and export paths share.
#pragma once

#include <memory>
#include <string_view>

#include <base/json.h>
#include <engine/command_error.h>
#include <engine/command_registry.h>
#include <engine/file_save.h>
#include <engine/session.h>

namespace inkwright::engine {

[[nodiscard]] CommandResult file_open(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_close(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_save(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_save_as(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_encrypt(Session& session, const base::JsonValue& args);

/// The save flags from a save's or export's arguments and the session.
[[nodiscard]] SaveOptions save_options_from_params(const Session& session, const base::JsonValue& args);
/// Records the system's interface language; only the first call counts.
void set_interface_language(std::string_view tag);
/// Records the save in the document: zoom, times, last author, revision.
void stamp_document_for_save(Session& session);

/// Puts the file command handlers into a registry built from the catalogue;
/// records of other families are left as they are.
void install_file_command_handlers(CommandRegistry& registry);

}  // namespace inkwright::engine
