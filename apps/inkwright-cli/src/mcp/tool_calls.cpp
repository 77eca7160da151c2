// One tool call turned into back-end requests, and the answers into the
// result the agent reads.
#include <base/ascii.h>
#include <base/unicode.h>

#include "mcp/tools.h"

namespace inkwright::cli::mcp {

namespace {

using base::JsonArray;
using base::JsonObject;
using base::JsonValue;

JsonValue text_item(std::string text) { return JsonObject::from_members({{"text", std::move(text)}, {"type", "text"}}); }

ToolResult error_result(std::string text) { return {{text_item(std::move(text))}, true}; }

ToolResult value_result(const JsonValue& value) {
  return {{text_item(base::to_json_text(value, base::JsonStyle::Pretty))}, false};
}

ToolResult from_backend(const BackendResult& result) {
  if (!result) return error_result(result.error());
  return value_result(*result);
}

// A picture answer: the image, then its caption as compact JSON.
ToolResult picture_result(const JsonValue& reply, const JsonValue& caption) {
  const JsonValue* png = reply.find("png");
  if (!png || !png->is_string() || png->as_string()->empty()) return error_result("the reply carried no picture");
  JsonValue image = JsonObject::from_members({{"data", *png}, {"mimeType", "image/png"}, {"type", "image"}});
  return {{std::move(image), text_item(base::to_json_text(caption))}, false};
}

// The argument readers: a non-object argument value has no members.
const JsonValue* member(const JsonValue& arguments, std::string_view key) { return arguments.find(key); }

const std::string* text_member(const JsonValue& arguments, std::string_view key) {
  const JsonValue* value = member(arguments, key);
  return value ? value->as_string() : nullptr;
}

bool flag(const JsonValue& arguments, std::string_view key) {
  const JsonValue* value = member(arguments, key);
  return value && value->as_bool() == true;
}

JsonValue member_or(const JsonValue& arguments, std::string_view key, JsonValue fallback) {
  const JsonValue* value = member(arguments, key);
  return value ? *value : std::move(fallback);
}

BackendResult run_command(McpBackend& backend, std::string_view id, JsonValue params) {
  return backend.call("engine.execute", JsonObject::from_members({{"command", id}, {"params", std::move(params)}}));
}

bool contains_query(const JsonValue& entry, const std::string& query) {
  for (std::string_view key : {"id", "label", "location"}) {
    const std::string* text = text_member(entry, key);
    if (text && base::to_lower(*text).find(query) != std::string::npos) return true;
  }
  return false;
}

ToolResult list_commands(McpBackend& backend, const JsonValue& arguments) {
  const std::string* given = text_member(arguments, "query");
  const std::string query = given ? base::to_lower(*given) : std::string();
  auto answer = backend.call("engine.commands", JsonValue::object());
  if (!answer) return error_result(std::move(answer.error()));
  const JsonArray* entries = answer->as_array();
  if (!entries || query.empty()) return value_result(*answer);
  JsonValue kept = JsonValue::array();
  for (const JsonValue& entry : *entries)
    if (entry.is_object() && contains_query(entry, query)) kept.push_back(entry);
  return value_result(kept);
}

ToolResult execute(McpBackend& backend, const JsonValue& arguments) {
  const std::string* command = text_member(arguments, "command");
  if (!command) return error_result("missing `command`");
  return from_backend(run_command(backend, *command, member_or(arguments, "params", JsonValue::object())));
}

ToolResult batch(McpBackend& backend, const JsonValue& arguments) {
  const bool keep_going = flag(arguments, "keepGoing");
  JsonValue records = JsonValue::array();
  const JsonValue* commands = member(arguments, "commands");
  if (commands && commands->is_array()) {
    for (const JsonValue& entry : *commands->as_array()) {
      const std::string* given = text_member(entry, "command");
      const std::string id = given ? *given : std::string();
      auto answer = run_command(backend, id, member_or(entry, "params", JsonValue::object()));
      if (answer) {
        records.push_back(JsonObject::from_members({{"command", id}, {"ok", true}, {"result", std::move(*answer)}}));
        continue;
      }
      records.push_back(JsonObject::from_members({{"command", id}, {"error", std::move(answer.error())}, {"ok", false}}));
      if (!keep_going) return error_result(base::to_json_text(records));
    }
  }
  return value_result(records);
}

ToolResult type_text(McpBackend& backend, const JsonValue& arguments) {
  const std::string* given = text_member(arguments, "text");
  const std::string_view text = given ? std::string_view(*given) : std::string_view();
  auto insert = [&](std::string_view line) {
    return run_command(backend, "text.insert", JsonObject::from_members({{"raw", true}, {"text", line}}));
  };
  if (!flag(arguments, "paragraphs")) return from_backend(insert(text));
  std::optional<BackendResult> last;
  std::size_t from = 0;
  for (bool first = true;; first = false) {
    const std::size_t feed = text.find('\n', from);
    const std::string_view line = text.substr(from, feed == std::string_view::npos ? std::string_view::npos : feed - from);
    if (!first) {
      last = run_command(backend, "text.newParagraph", JsonValue::object());
      if (!*last) break;
    }
    if (!line.empty()) {
      last = insert(line);
      if (!*last) break;
    }
    if (feed == std::string_view::npos) break;
    from = feed + 1;
  }
  if (!last) return value_result(JsonValue());
  return from_backend(*last);
}

ToolResult save_document(McpBackend& backend, const JsonValue& arguments) {
  const std::string* path = text_member(arguments, "path");
  if (!path) return from_backend(run_command(backend, "file.save", JsonValue::object()));
  const std::size_t dot = path->rfind('.');
  std::string extension = dot == std::string::npos ? *path : path->substr(dot + 1);
  for (char& c : extension) c = base::ascii_lower(c);
  const JsonValue params = JsonObject::from_members({{"path", *path}});
  return from_backend(run_command(backend, extension == "png" ? "file.exportPng" : "file.save", params));
}

JsonValue reply_member(const JsonValue& reply, std::string_view key) {
  const JsonValue* value = reply.find(key);
  return value ? *value : JsonValue();
}

ToolResult render_page(McpBackend& backend, const JsonValue& arguments) {
  auto answer = backend.call("ui.render", JsonObject::from_members({{"page", member_or(arguments, "page", 1)},
                                                                    {"scale", member_or(arguments, "scale", 1.0)}}));
  if (!answer) return error_result(std::move(answer.error()));
  const JsonValue caption = JsonObject::from_members({{"height", reply_member(*answer, "height")},
                                                      {"pages", reply_member(*answer, "pages")},
                                                      {"width", reply_member(*answer, "width")}});
  return picture_result(*answer, caption);
}

ToolResult screenshot(McpBackend& backend) {
  auto answer = backend.call("ui.screenshot", JsonValue::object());
  if (!answer) return error_result(std::move(answer.error()));
  const JsonValue caption = JsonObject::from_members(
      {{"height", reply_member(*answer, "height")}, {"width", reply_member(*answer, "width")}});
  return picture_result(*answer, caption);
}

}  // namespace

JsonValue ToolResult::to_json() const {
  return JsonObject::from_members({{"content", JsonArray(content)}, {"isError", is_error}});
}

ToolResult call_tool(McpBackend& backend, std::string_view name, const JsonValue& arguments) {
  const JsonValue empty = JsonValue::object();
  if (name == "list_commands") return list_commands(backend, arguments);
  if (name == "execute") return execute(backend, arguments);
  if (name == "batch") return batch(backend, arguments);
  if (name == "new_document") {
    const std::string* given = text_member(arguments, "template");
    return from_backend(
        run_command(backend, "file.new", JsonObject::from_members({{"template", given ? *given : "blank"}})));
  }
  if (name == "open_document") {
    const std::string* path = text_member(arguments, "path");
    const std::string* password = text_member(arguments, "password");
    return from_backend(run_command(backend, "file.open",
                                    JsonObject::from_members({{"password", password ? JsonValue(*password) : JsonValue()},
                                                              {"path", path ? *path : std::string()}})));
  }
  if (name == "save_document") return save_document(backend, arguments);
  if (name == "type_text") return type_text(backend, arguments);
  if (name == "select_text") {
    const std::string* text = text_member(arguments, "text");
    return from_backend(run_command(backend, "select.text",
                                    JsonObject::from_members({{"occurrence", member_or(arguments, "occurrence", 1)},
                                                              {"text", text ? *text : std::string()}})));
  }
  if (name == "get_text") return from_backend(run_command(backend, "document.text", empty));
  if (name == "inspect_document") return from_backend(backend.call("document.inspect", empty));
  if (name == "render_page") return render_page(backend, arguments);
  if (name == "parity") return from_backend(backend.call("ui.parity", empty));
  if (name == "screenshot") return screenshot(backend);
  if (name == "click") return from_backend(backend.call("ui.click", arguments));
  if (name == "key") return from_backend(backend.call("ui.key", arguments));
  if (name == "ui_inspect") return from_backend(backend.call("ui.inspect", empty));
  std::string text = "unknown tool `";
  text += name;
  text += '`';
  return error_result(std::move(text));
}

}  // namespace inkwright::cli::mcp
