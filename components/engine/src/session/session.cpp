// Creating a session, installing another document, the interface request
// queue and the custom dictionary.
#include <engine/session.h>

#include <cstring>

#include <base/log.h>
#include <base/platform.h>
#include <base/unicode.h>
#include <doc/story.h>
#include <engine/text_clean.h>
#include <engine/undo.h>

#include "../dispatch/neighbour_services.h"

namespace inkwright::engine {

namespace {

constexpr std::string_view kLogTarget = "inkwright_engine::session";
constexpr std::size_t kAuthorLimit = 64;

}  // namespace

Session::~Session() {
  if (speech.state) read_aloud_stop(speech);
}

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
  if (this != &other) {
    wipe();
    m_bytes = other.m_bytes;
  }
  return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    wipe();
    m_bytes = std::move(other.m_bytes);
    other.m_bytes = {};
  }
  return *this;
}

void SecretBytes::wipe() noexcept {
  if (m_bytes.capacity() > 0) {
    // Volatile writes so the zeroing is not dropped as a dead store.
    volatile std::uint8_t* p = m_bytes.data();
    for (std::size_t i = 0; i < m_bytes.capacity(); ++i) p[i] = 0;
  }
  m_bytes.clear();
  std::vector<std::uint8_t>().swap(m_bytes);
}

ReadAloudHandle read_aloud_new() {
  ReadAloudHandle handle;
  handle.state = std::make_shared<ReadAloudState>();
  auto speech = base::env_var("INKWRIGHT_SPEECH");
  handle.disabled = speech && *speech == "off";
  return handle;
}

void read_aloud_stop(const ReadAloudHandle& handle) {
  if (!handle.state) return;
  std::lock_guard guard(handle.state->lock);
  handle.state->speaking = false;
  ++handle.state->cancel;
}

std::string author_from_environment(const std::function<std::optional<std::string>(const char*)>& lookup) {
  for (const char* name : {"USERNAME", "USER"}) {
    auto value = lookup(name);
    if (!value || !base::is_valid_utf8(*value)) continue;
    std::string cleaned = clean_text_limited(*value, kAuthorLimit);
    std::string_view trimmed = trim_white_space(cleaned);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return std::string(kFallbackAuthor);
}

std::string citation_style_for(const std::optional<std::string>& setting) {
  if (setting) {
    if (auto name = citation_style_lookup(*setting)) return *name;
  }
  return "APA";
}

Session session_new_with_registry(doc::Document document, std::shared_ptr<const CommandRegistry> registry) {
  Session session;
  session.citation_style = citation_style_for(document.settings.bibStyle);
  session.document = std::move(document);
  session.selection = doc::Selection::caret(doc::story_start_pos(session.document, doc::StoryRef::body()));
  session.registry = std::move(registry);
  session.author = author_from_environment([](const char* name) { return base::env_var(name); });
  session.speech = read_aloud_new();
  return session;
}

Session session_new(doc::Document document) {
  return session_new_with_registry(std::move(document), shared_command_registry());
}

void session_replace_document(Session& session, doc::Document document) {
  session.last_autocorrect.reset();
  ++session.document_serial;
  session.citation_style = citation_style_for(document.settings.bibStyle);
  session.document = std::move(document);
  doc::fix_up_blocks(session.document);
  session.password.reset();  // the destructor wipes the bytes
  session.name.reset();
  session.selection = doc::Selection::caret(doc::story_start_pos(session.document, doc::StoryRef::body()));
  session.pending_format.reset();
  session.typing_hint.reset();
  session.object_selection.clear();
  session.multi_selection.reset();
  session.selection_extension.reset();
  session.edit_positions.clear();
  session.opened_header_parts.clear();
  session.story_return.reset();
  session.column_select = false;
  session.go_back_index = 0;
  session.view.outline.collapsed.clear();
  clear_undo_history(session);
  clear_versions(session);
  ++session.generation;
  session.modified = false;
  session.view_layout.reset();
  session.layout_cache.clear();
}

void session_request_ui(Session& session, base::JsonValue request) {
  while (session.ui_requests.size() >= kMaxUiRequests) session.ui_requests.erase(session.ui_requests.begin());
  session.ui_requests.push_back(std::move(request));
}

void session_save_custom_dictionary(Session& session, const std::vector<std::string>& words) {
  if (!session.custom_dictionary_path) return;
  auto saved = save_custom_dictionary(*session.custom_dictionary_path, words);
  if (!saved) base::log_warn(kLogTarget, "custom dictionary: save failed: " + saved.error());
}

void clear_versions(Session& session) { session.versions.clear(); }

}  // namespace inkwright::engine
