// The headless back end: requests answered from the session it owns.
#include "mcp/headless_backend.h"

#include <doc/document.h>
#include <engine/command_catalogue.h>
#include <engine/command_listing.h>
#include <engine/dispatch.h>
#include <engine/file_policy.h>
#include <engine/session.h>

#include "engine_setup.h"

namespace inkwright::cli::mcp {

namespace {

// The thread's grant for the length of one call, put back on every way out.
class ThreadGrant {
public:
  explicit ThreadGrant(engine::SharedFileAccessPolicy policy)
      : m_active(policy != nullptr),
        m_previous(m_active ? engine::replace_thread_file_access(std::move(policy)) : nullptr) {}
  ~ThreadGrant() {
    if (m_active) engine::set_thread_file_access(std::move(m_previous));
  }
  ThreadGrant(const ThreadGrant&) = delete;
  ThreadGrant& operator=(const ThreadGrant&) = delete;

private:
  bool m_active;
  engine::SharedFileAccessPolicy m_previous;
};

BackendResult run(engine::Session& session, std::string_view id, const base::JsonValue& params) {
  auto result = engine::session_execute(session, id, params);
  if (!result) return std::unexpected(result.error().display());
  return std::move(*result);
}

// "command"/"engine.execute": the id and the command's own params.
BackendResult execute(engine::Session& session, const base::JsonValue& params) {
  const base::JsonObject* object = params.as_object();
  const base::JsonValue* command = object ? object->find("command") : nullptr;
  if (!command || !command->is_string()) return std::unexpected(std::string("missing `command`"));
  const base::JsonValue* inner = object->find("params");
  if (!inner || inner->is_null()) return run(session, *command->as_string(), base::JsonValue::object());
  return run(session, *command->as_string(), *inner);
}

}  // namespace

HeadlessBackend::HeadlessBackend() {
  install_engine_formats();
  // The engine's default locale on purpose: an agent's session should not
  // depend on the locale of whoever started the server.
  m_session = std::make_unique<engine::Session>(engine::session_new(doc::document_new()));
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::set_policy(std::shared_ptr<const engine::FileAccessPolicy> policy) {
  m_policy = std::move(policy);
}

BackendResult HeadlessBackend::call(std::string_view method, base::JsonValue params) {
  const ThreadGrant grant(m_policy);
  return answer(method, std::move(params));
}

std::string HeadlessBackend::describe() const { return "headless session (no window)"; }

BackendResult HeadlessBackend::answer(std::string_view method, base::JsonValue params) {
  if (method == "command" || method == "engine.execute") return execute(*m_session, params);
  if (method == "engine.commands") return engine::engine_commands_listing(engine::command_catalogue());
  if (method == "ui.parity") return std::unexpected(std::string(kNoParityReport));
  if (method == "ui.render" || method == "render.page") return std::unexpected(std::string(kNoRenderer));
  if (method.size() >= 3 && method.starts_with("ui.")) {
    std::string text = "`";
    text += method;
    text += "` ";
    text += kNeedsDesktopApp;
    return std::unexpected(std::move(text));
  }
  // "document.inspect", "document.text", "file.new" and every other engine
  // command are reachable by their ids.
  return run(*m_session, method, params);
}

}  // namespace inkwright::cli::mcp
