// Opening a document into the session, closing its window, and the registry
// entries of the file command handlers.
#include <engine/file_commands.h>

#include <string>
#include <utility>

#include <doc/story.h>
#include <doc/text_boxes.h>
#include <doc/word_count.h>
#include <engine/edit_primitives.h>
#include <engine/file_open.h>
#include <engine/file_read.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

// The region option, when set, decides the paper of formats without one.
Locale locale_for_opening(const Session& session) {
  Locale locale = session.locale;
  if (session.prefs.region) {
    const std::string& tag = *session.prefs.region;
    const std::size_t cut = tag.find_first_of("-_");
    if (cut != std::string::npos) {
      locale.language = tag.substr(0, cut);
      locale.region = tag.substr(cut + 1);
    }
  }
  return locale;
}

struct HandlerEntry {
  std::string_view id;
  HandlerFn run;
};

constexpr HandlerEntry kHandlers[] = {
    {"file.open", &file_open},       {"file.close", &file_close},     {"file.save", &file_save},
    {"file.saveAs", &file_save_as},  {"file.encrypt", &file_encrypt},
};

}  // namespace

CommandResult file_open(Session& session, const base::JsonValue& args) {
  const std::string* path = file_args::string(args, "path");
  if (!path) {
    session_request_ui(session, file_args::object({{"open", "openFile"}}));
    return selection_result(session);
  }
  Password password;
  if (const std::string* given = file_args::string(args, "password")) password = *given;
  const Locale locale = locale_for_opening(session);

  OpenedDocument opened;
  if (is_empty_regular_file(*path)) {
    opened.document = doc::document_new();
  } else {
    auto read = open_document_file(*path, password, locale);
    if (!read) return std::unexpected(CommandError::failed(std::move(read.error())));
    opened = std::move(*read);
  }
  session_replace_document(session, std::move(opened.document));
  if (const auto& zoom = session.document.settings.zoom) {
    session.view.zoom = static_cast<float>(std::clamp<std::uint32_t>(zoom->percent, 10, 500)) / 100.0f;
  }
  session.path = *path;
  if (opened.opened_encrypted && password) {
    session.password = SecretBytes(std::vector<std::uint8_t>(password->begin(), password->end()));
  }
  const std::uint64_t paragraphs = doc::count_paragraphs(session.document.body);
  const std::uint64_t words = doc::story_word_count(session.document, doc::StoryRef::body());
  return file_args::object(
      {{"path", *path}, {"paragraphs", paragraphs}, {"words", words}, {"encrypted", opened.opened_encrypted}});
}

CommandResult file_close(Session& session, const base::JsonValue&) {
  session_request_ui(session, file_args::object({{"close", true}}));
  return selection_result(session);
}

void install_file_command_handlers(CommandRegistry& registry) {
  for (const HandlerEntry& entry : kHandlers) {
    auto position = registry.position(entry.id);
    if (position) registry.commands[*position].run = entry.run;
  }
}


}  // namespace inkwright::engine
