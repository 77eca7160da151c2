// The handlers of the file commands (new document, open, close, rename,
// save, save as, encrypt, properties, user name, privacy) and the helpers
// other save and export paths share.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <base/json.h>
#include <doc/document.h>
#include <engine/command_error.h>
#include <engine/command_registry.h>
#include <engine/file_save.h>
#include <engine/session.h>

namespace inkwright::engine {

[[nodiscard]] CommandResult file_new(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_open(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_close(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_rename(Session& session, const base::JsonValue& args);
/// Refuses after the argument checks: this build renders no pages.
[[nodiscard]] CommandResult file_export_png(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_properties(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_set_author(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_privacy_options(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_privacy(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_save(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_save_as(Session& session, const base::JsonValue& args);
[[nodiscard]] CommandResult file_encrypt(Session& session, const base::JsonValue& args);

/// The save flags from a save's or export's arguments and the session.
[[nodiscard]] SaveOptions save_options_from_params(const Session& session, const base::JsonValue& args);
/// Records the system's interface language; only the first call counts.
void set_interface_language(std::string_view tag);
/// Records the save in the document: zoom, times, last author, revision.
void stamp_document_for_save(Session& session);

/// The blank document of `file.new` and of empty input to `file.open`: the
/// paper of the session's region, its editing languages as the defaults.
[[nodiscard]] doc::Document blank_document_for_session(const Session& session);
/// Sets (or, without a tag, clears) the East Asian language of the style
/// sheet's defaults; Korean also gets its default font.
void set_default_east_asian_language(doc::Document& document, const std::optional<std::string>& tag);

/// The template names `file.new` knows besides "blank".
inline constexpr std::string_view kDocumentTemplates[] = {
    "sample", "letter", "report", "resume", "sampleKo", "reportKo", "resumeKo", "letterKo", "draftKo", "minutesKo"};
/// Builds the named template; none when this build has no such builder.
using TemplateBuilder = std::function<std::optional<doc::Document>(std::string_view name)>;
/// Installs the template builders (process-wide, at start-up).
void set_template_builder(TemplateBuilder builder);

/// The user-name rule of `file.setAuthor`: trimmed, control characters
/// dropped, at most 255 characters; an error text when nothing is left.
[[nodiscard]] std::expected<std::string, std::string> clean_user_name(std::string_view name);
/// {"removeDateTime": bool, "removePersonalInfo": bool}
[[nodiscard]] base::JsonValue privacy_result(bool remove_personal_info, bool remove_date_time);

/// Puts the file command handlers into a registry built from the catalogue;
/// records of other families are left as they are.
void install_file_command_handlers(CommandRegistry& registry);

}  // namespace inkwright::engine
