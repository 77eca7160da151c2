// The line loop and the JSON-RPC message handling of the MCP server.
#include "mcp/server.h"

#include <cerrno>
#include <cstring>

#include <base/unicode.h>

#include "mcp/tools.h"

#ifndef QUILLET_WEBSITE_URL
#define QUILLET_WEBSITE_URL "https://quillet.ai"
#endif

namespace inkwright::cli::mcp {

namespace {

using base::JsonObject;
using base::JsonValue;

constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kResourceNotFound = -32002;

constexpr std::string_view kWebsite = QUILLET_WEBSITE_URL;
constexpr std::string_view kDefaultProtocol = "2025-06-18";
constexpr std::string_view kProtocols[] = {"2025-06-18", "2025-03-26", "2024-11-05"};

constexpr std::string_view kGuide =
    "Quillet AI is a word processor whose documents you can read, edit, render and save here. Every action is a "
    "command: find ids and parameters with list_commands and run them with execute (or several with batch). "
    "Positions are {story:\"body\", path:[block,(row,cell,block)...], off:byteOffset}. Typical flow: new_document "
    "\u2192 type_text \"Hello\" \u2192 execute text.newParagraph \u2192 execute para.style {style:\"Heading 1\"} "
    "\u2192 select_text {text:\"Hello\"} \u2192 execute format.bold \u2192 inspect_document to verify \u2192 "
    "render_page to look at the result \u2192 save {path:\"out.docx\"}.";

struct Resource {
  std::string_view uri;
  std::string_view method;
  std::string_view name;
  std::string_view title;
  std::string_view description;
};

constexpr Resource kResources[] = {
    {"quillet://document", "document.inspect", "document", "Active document",
     "Blocks, text, formatting, sections, parts and selection of the document (document.inspect)"},
    {"quillet://commands", "engine.commands", "commands", "Commands",
     "Every command: id, label, ribbon location, shortcut, params, enabled (engine.commands)"},
};

constexpr std::string_view kQuietNotifications[] = {"notifications/initialized", "notifications/cancelled",
                                                    "notifications/progress", "notifications/roots/list_changed"};

JsonValue success_reply(const JsonValue& id, JsonValue result) {
  return JsonObject::from_members({{"id", id}, {"jsonrpc", "2.0"}, {"result", std::move(result)}});
}

std::string with(std::string_view head, std::string_view tail) {
  std::string text(head);
  text += tail;
  return text;
}

JsonValue resource_list() {
  JsonValue resources = JsonValue::array();
  for (const Resource& r : kResources) {
    resources.push_back(JsonObject::from_members({{"description", r.description},
                                                  {"mimeType", "application/json"},
                                                  {"name", r.name},
                                                  {"title", r.title},
                                                  {"uri", r.uri}}));
  }
  return JsonObject::from_members({{"resources", std::move(resources)}});
}

}  // namespace

JsonValue error_reply(JsonValue id, int code, std::string_view message) {
  JsonValue error = JsonObject::from_members({{"code", code}, {"message", message}});
  return JsonObject::from_members({{"error", std::move(error)}, {"id", std::move(id)}, {"jsonrpc", "2.0"}});
}

std::optional<std::string> McpServer::handle_line(std::string_view line) {
  const std::string_view trimmed = base::trim_white_space(line);
  if (trimmed.empty()) return std::nullopt;
  auto parsed = base::parse_json(trimmed);
  if (!parsed) return base::to_json_text(error_reply(nullptr, kParseError, with("parse error: ", parsed.error().text())));
  if (const base::JsonArray* batch = parsed->as_array()) {
    if (batch->empty()) return base::to_json_text(error_reply(nullptr, kInvalidRequest, "empty batch"));
    JsonValue replies = JsonValue::array();
    for (const JsonValue& message : *batch)
      if (auto reply = handle_message(message)) replies.push_back(std::move(*reply));
    if (replies.as_array()->empty()) return std::nullopt;
    return base::to_json_text(replies);
  }
  auto reply = handle_message(*parsed);
  if (!reply) return std::nullopt;
  return base::to_json_text(*reply);
}

std::optional<JsonValue> McpServer::handle_message(const JsonValue& message) {
  const JsonObject* object = message.as_object();
  if (!object) return error_reply(nullptr, kInvalidRequest, "message must be an object");
  const JsonValue* id = object->find("id");
  const JsonValue* method = object->find("method");
  if (!method || !method->is_string()) {
    // A client's answer to a request of ours: we send none, so nothing is due.
    if (object->contains("result") || object->contains("error")) return std::nullopt;
    return error_reply(id ? *id : JsonValue(), kInvalidRequest, "missing `method`");
  }
  const JsonValue* params = object->find("params");
  const JsonValue no_params;
  // A notification is never answered, whatever it asks for; those the
  // protocol defines change nothing here, the rest are dropped unrun.
  if (!id) return std::nullopt;
  if (!id->is_number() && !id->is_string()) {
    return error_reply(nullptr, kInvalidRequest, "`id` must be a string or number");
  }
  return serve(*id, *method->as_string(), params ? *params : no_params);
}

JsonValue McpServer::serve(const JsonValue& id, std::string_view method, const JsonValue& params) {
  if (method == "ping") return success_reply(id, JsonValue::object());
  if (method == "initialize") return success_reply(id, initialize_result(params));
  if (method == "tools/list") return success_reply(id, JsonObject::from_members({{"tools", tool_list()}}));
  if (method == "tools/call") {
    const JsonValue* name = params.find("name");
    if (!params.is_object() || !name || !name->is_string()) {
      return error_reply(id, kInvalidParams, "missing tool `name`");
    }
    const JsonValue* arguments = params.find("arguments");
    const ToolResult result = call_tool(*m_backend, *name->as_string(), arguments ? *arguments : JsonValue());
    return success_reply(id, result.to_json());
  }
  if (method == "resources/list") return success_reply(id, resource_list());
  if (method == "resources/templates/list") {
    return success_reply(id, JsonObject::from_members({{"resourceTemplates", JsonValue::array()}}));
  }
  if (method == "resources/read") {
    const JsonValue* uri = params.find("uri");
    if (!params.is_object() || !uri || !uri->is_string()) return error_reply(id, kInvalidParams, "missing `uri`");
    const std::string& wanted = *uri->as_string();
    for (const Resource& resource : kResources) {
      if (resource.uri != wanted) continue;
      auto answer = m_backend->call(resource.method, JsonValue::object());
      if (!answer) return error_reply(id, kInternalError, answer.error());
      JsonValue content = JsonObject::from_members({{"mimeType", "application/json"},
                                                    {"text", base::to_json_text(*answer, base::JsonStyle::Pretty)},
                                                    {"uri", wanted}});
      JsonValue contents = JsonValue::array();
      contents.push_back(std::move(content));
      return success_reply(id, JsonObject::from_members({{"contents", std::move(contents)}}));
    }
    return error_reply(id, kResourceNotFound, with("resource not found: ", wanted));
  }
  return error_reply(id, kMethodNotFound, with("method not found: ", method));
}

JsonValue McpServer::initialize_result(const JsonValue& params) const {
  std::string_view version = kDefaultProtocol;
  if (const JsonValue* asked = params.is_object() ? params.find("protocolVersion") : nullptr) {
    if (const std::string* text = asked->as_string()) {
      for (std::string_view known : kProtocols)
        if (*text == known) version = known;
    }
  }
  std::string instructions(kGuide);
  instructions += " Backend: ";
  instructions += m_backend->describe();
  instructions += ". Website: ";
  instructions += kWebsite;
  JsonValue capabilities = JsonObject::from_members({{"resources", JsonValue::object()}, {"tools", JsonValue::object()}});
  JsonValue server_info = JsonObject::from_members(
      {{"name", "quillet"}, {"title", "Quillet AI"}, {"version", "1.0.0"}, {"websiteUrl", kWebsite}});
  return JsonObject::from_members({{"capabilities", std::move(capabilities)},
                                   {"instructions", std::move(instructions)},
                                   {"protocolVersion", version},
                                   {"serverInfo", std::move(server_info)}});
}

namespace {

enum class LineRead { Line, TooLong, End, Failed };

// Reads one line without its line feed. Past the limit the bytes are counted
// but not kept, so an endless line costs no memory.
LineRead read_line(std::FILE* in, std::string& line, std::string& error) {
  line.clear();
  bool too_long = false;
  bool any = false;
  for (;;) {
    const int c = getc_unlocked(in);
    if (c == EOF) {
      if (ferror_unlocked(in)) {
        error = std::strerror(errno);
        return LineRead::Failed;
      }
      // A last line without its line feed still counts.
      if (!any) return LineRead::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (too_long) continue;
    if (line.size() >= kMaxLineBytes) {
      too_long = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (too_long) return LineRead::TooLong;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::Line;
}

class InputLock {
public:
  explicit InputLock(std::FILE* in) : m_in(in) { flockfile(in); }
  ~InputLock() { funlockfile(m_in); }
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;

private:
  std::FILE* m_in;
};

}  // namespace

CommandOutcome serve_stdio(McpServer& server, std::FILE* in, OutputStream& out) {
  const InputLock lock(in);
  std::string line;
  std::string error;
  for (;;) {
    std::optional<std::string> reply;
    switch (read_line(in, line, error)) {
      case LineRead::End:
        return {};
      case LineRead::Failed:
        return fail(error);
      case LineRead::TooLong:
        reply = base::to_json_text(error_reply(
            nullptr, kInvalidRequest, "line too long (over " + std::to_string(kMaxLineBytes) + " bytes)"));
        break;
      case LineRead::Line:
        if (!base::is_valid_utf8(line)) return fail("stream did not contain valid UTF-8");
        reply = server.handle_line(line);
        break;
    }
    if (!reply) continue;
    *reply += '\n';
    if (auto written = out.write(*reply); !written) return written;
  }
}

}  // namespace inkwright::cli::mcp
