// New documents, opening a document into the session, closing its window,
// and the registry entries of the file command handlers.
#include <engine/file_commands.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include <base/ascii.h>
#include <base/base64.h>
#include <doc/story.h>
#include <doc/text_boxes.h>
#include <doc/word_count.h>
#include <engine/edit_primitives.h>
#include <engine/file_open.h>
#include <engine/file_read.h>
#include <engine/recovery_command.h>
#include <engine/region.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

// The region option, when set, decides the paper of formats without one.
Locale locale_for_opening(const Session& session) {
  if (session.prefs.region) return parse_locale_tag(*session.prefs.region);
  return session.locale;
}

// The default editing language first, else the language last set.
const std::optional<std::string>& session_editing_language(const Session& session) {
  return session.prefs.default_language ? session.prefs.default_language : session.editing_language;
}

doc::Document new_document_with_session_paper(const Session& session) {
  doc::Document document = doc::document_new();
  const PaperSize paper = default_paper_for_region(locale_for_opening(session).region);
  document.lastSection.page_w = paper.width;
  document.lastSection.page_h = paper.height;
  return document;
}

// The stored zoom of an opened document becomes the view's zoom and fit.
void apply_document_zoom(Session& session, const doc::Zoom& zoom) {
  session.view.zoom = static_cast<float>(std::clamp<std::uint32_t>(zoom.percent, 10, 500)) / 100.0f;
  session.view.fit.clear();
  if (!zoom.fit) return;
  switch (*zoom.fit) {
    case doc::ZoomFit::OnePage: session.view.fit = "onePage"; break;
    case doc::ZoomFit::PageWidth: session.view.fit = "pageWidth"; break;
    case doc::ZoomFit::TextWidth: session.view.fit = "textWidth"; break;
  }
}

// Text files carry no language of their own; they take the session's.
bool takes_session_language(std::string_view path) {
  const std::string ext = file_args::extension(path);
  return ext == "md" || ext == "markdown" || ext == "txt" || ext == "text";
}

std::mutex g_template_mutex;
TemplateBuilder g_template_builder;

std::optional<doc::Document> build_template(std::string_view name) {
  TemplateBuilder builder;
  {
    std::lock_guard lock(g_template_mutex);
    builder = g_template_builder;
  }
  if (!builder) return std::nullopt;
  return builder(name);
}

struct HandlerEntry {
  std::string_view id;
  HandlerFn run;
};

constexpr HandlerEntry kHandlers[] = {
    {"file.new", &file_new},
    {"file.open", &file_open},
    {"file.close", &file_close},
    {"file.rename", &file_rename},
    {"file.save", &file_save},
    {"file.saveAs", &file_save_as},
    {"file.encrypt", &file_encrypt},
    {"file.exportPng", &file_export_png},
    {"file.properties", &file_properties},
    {"file.setAuthor", &file_set_author},
    {"file.privacyOptions", &file_privacy_options},
    {"file.privacy", &file_privacy},
    {"file.recover", &file_recover},
};

}  // namespace

void set_default_east_asian_language(doc::Document& document, const std::optional<std::string>& tag) {
  doc::CharProps& defaults = document.styles.defaultChr;
  if (!tag) {
    defaults.lang_ea.reset();
    defaults.font_ea.reset();
    return;
  }
  defaults.lang_ea = *tag;
  const std::string_view primary = std::string_view(*tag).substr(0, tag->find_first_of("-_"));
  if (base::ascii_iequals(primary, "ko")) {
    defaults.font_ea = "\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95";  // the Korean UI font
  } else {
    defaults.font_ea.reset();
  }
}

doc::Document blank_document_for_session(const Session& session) {
  doc::Document document = new_document_with_session_paper(session);
  if (const auto& language = session_editing_language(session)) document.styles.defaultChr.lang = *language;
  if (session.east_asian_language) set_default_east_asian_language(document, session.east_asian_language);
  return document;
}

void set_template_builder(TemplateBuilder builder) {
  std::lock_guard lock(g_template_mutex);
  g_template_builder = std::move(builder);
}

CommandResult file_new(Session& session, const base::JsonValue& args) {
  const std::string* given = file_args::string(args, "template");
  const std::string_view name = given ? std::string_view(*given) : std::string_view("blank");
  const bool named = std::find(std::begin(kDocumentTemplates), std::end(kDocumentTemplates), name) !=
                     std::end(kDocumentTemplates);
  doc::Document document;
  if (named) {
    // A known template must not silently turn into an empty page.
    auto built = build_template(name);
    if (!built) return std::unexpected(CommandError::failed("this build has no " + std::string(name) + " template"));
    document = std::move(*built);
  } else {
    document = blank_document_for_session(session);
  }
  session_replace_document(session, std::move(document));
  session.path.reset();
  return selection_result(session);
}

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
  if (const std::string* data = file_args::string(args, "data")) {
    // The bytes come with the request; the path only names them and is
    // neither read nor checked.
    auto bytes = base::base64_decode_lenient(*data);
    if (!bytes) return std::unexpected(CommandError::bad_parameters("bad base64"));
    if (bytes->empty()) {
      opened.document = blank_document_for_session(session);
    } else {
      auto read = sniff_and_import(*path, ByteView(bytes->data(), bytes->size()), password, locale);
      if (!read) return std::unexpected(CommandError::failed(std::move(read.error())));
      opened = std::move(*read);
    }
  } else if (is_empty_regular_file(*path)) {
    opened.document = blank_document_for_session(session);
  } else {
    auto read = open_document_file(*path, password, locale);
    if (!read) return std::unexpected(CommandError::failed(std::move(read.error())));
    opened = std::move(*read);
  }
  if (takes_session_language(*path)) {
    if (const auto& language = session_editing_language(session)) opened.document.styles.defaultChr.lang = *language;
  }
  session_replace_document(session, std::move(opened.document));
  if (const auto& zoom = session.document.settings.zoom) apply_document_zoom(session, *zoom);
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
