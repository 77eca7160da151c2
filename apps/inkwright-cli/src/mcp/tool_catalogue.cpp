// The fixed list of tools announced to the agent, with their argument schemas.
#include "mcp/tools.h"

#include <initializer_list>

namespace inkwright::cli::mcp {

namespace {

using base::JsonObject;
using base::JsonValue;

JsonValue string_property(std::string_view description) {
  return JsonObject::from_members({{"description", description}, {"type", "string"}});
}

JsonValue number_property(std::string_view description) {
  return JsonObject::from_members({{"description", description}, {"type", "number"}});
}

JsonValue flag() { return JsonObject::from_members({{"type", "boolean"}}); }

JsonValue object_schema(std::vector<JsonObject::Member> properties, std::initializer_list<std::string_view> required) {
  JsonValue names = JsonValue::array();
  for (std::string_view name : required) names.push_back(name);
  return JsonObject::from_members(
      {{"properties", JsonObject::from_members(std::move(properties))}, {"required", std::move(names)}, {"type", "object"}});
}

JsonValue no_arguments() { return object_schema({}, {}); }

JsonValue tool_entry(std::string_view name, std::string_view title, std::string_view description, JsonValue schema,
                     bool read_only) {
  JsonValue annotations =
      JsonObject::from_members({{"openWorldHint", false}, {"readOnlyHint", read_only}, {"title", title}});
  return JsonObject::from_members({{"annotations", std::move(annotations)},
                                   {"description", description},
                                   {"inputSchema", std::move(schema)},
                                   {"name", name},
                                   {"title", title}});
}

JsonValue command_list_schema() {
  JsonValue item = object_schema(
      {{"command", JsonObject::from_members({{"type", "string"}})}, {"params", JsonObject::from_members({{"type", "object"}})}},
      {"command"});
  return JsonObject::from_members({{"items", std::move(item)}, {"type", "array"}});
}

}  // namespace

JsonValue tool_list() {
  JsonValue tools = JsonValue::array();
  tools.push_back(tool_entry(
      "list_commands", "List commands",
      "Every Quillet AI command: id, label, ribbon location, shortcut and params. Filter with `query`.",
      object_schema({{"query", string_property("Case-insensitive filter on id/label/location")}}, {}), true));
  tools.push_back(tool_entry(
      "execute", "Run a command",
      "Run one command by id with params, e.g. {command:\"format.bold\"} or {command:\"insert.table\", "
      "params:{rows:3, cols:4}}.",
      object_schema({{"command", string_property("Command id")},
                     {"params", JsonObject::from_members({{"description", "Command parameters"}, {"type", "object"}})}},
                    {"command"}),
      false));
  tools.push_back(tool_entry("batch", "Run several commands",
                             "Run commands in order; stops at the first error unless keepGoing.",
                             object_schema({{"commands", command_list_schema()}, {"keepGoing", flag()}}, {"commands"}),
                             false));
  tools.push_back(tool_entry("new_document", "New document", "Start a document: blank, sample, letter, resume or report.",
                             object_schema({{"template", string_property("blank|sample|letter|resume|report")}}, {}),
                             false));
  tools.push_back(tool_entry(
      "open_document", "Open",
      "Open a .docx, .doc, .odt, .rtf, .md, .tex, .html, .txt or .json file, or any other text file (.m3u, .log, "
      ".ini\u2026) as plain text. Give `password` for a protected file; without it the call fails asking for one.",
      object_schema({{"password", string_property("Password, if the file is protected")},
                     {"path", string_property("File path")}},
                    {"path"}),
      false));
  tools.push_back(tool_entry("save_document", "Save",
                             "Save (format from the extension: docx, pdf, odt, rtf, html, md, tex, txt, png).",
                             object_schema({{"path", string_property("File path; omit to save in place")}}, {}), false));
  tools.push_back(tool_entry(
      "type_text", "Type text",
      "Type at the caret (replacing the selection). Use \\n... for line breaks inside text; use execute "
      "text.newParagraph for new paragraphs, or `paragraphs: true` to split lines into paragraphs.",
      object_schema({{"paragraphs", flag()}, {"text", string_property("Text")}}, {"text"}), false));
  tools.push_back(tool_entry(
      "select_text", "Select text", "Select the n-th occurrence of some text.",
      object_schema({{"occurrence", number_property("1-based")}, {"text", string_property("Text to find")}}, {"text"}),
      false));
  tools.push_back(tool_entry("get_text", "Document text", "Body text with tracked deletions omitted.", no_arguments(),
                             true));
  tools.push_back(tool_entry(
      "inspect_document", "Inspect document",
      "Structure: blocks with text, styles, formatting runs, lists, tables, sections, parts, selection, pages.",
      no_arguments(), true));
  tools.push_back(tool_entry("render_page", "Render page", "Render a page to PNG to look at the result.",
                             object_schema({{"page", number_property("1-based page")},
                                            {"scale", number_property("Pixels per point (default 1)")}},
                                           {}),
                             true));
  tools.push_back(tool_entry("parity", "Feature parity",
                             "Quillet AI's command coverage of the word-processor feature catalog.", no_arguments(), true));
  tools.push_back(tool_entry("screenshot", "Screenshot app",
                             "Screenshot of the whole Quillet AI window (desktop app only).", no_arguments(), true));
  tools.push_back(tool_entry("click", "Click", "Click at window coordinates (desktop app only).",
                             object_schema({{"cmd", flag()},
                                            {"count", number_property("1-3 clicks")},
                                            {"shift", flag()},
                                            {"x", number_property("x")},
                                            {"y", number_property("y")}},
                                           {"x", "y"}),
                             false));
  tools.push_back(tool_entry(
      "key", "Press key", "Press a key with modifiers (desktop app only), e.g. {key:\"B\", cmd:true}.",
      object_schema({{"alt", flag()}, {"cmd", flag()}, {"key", string_property("Key name")}, {"shift", flag()}}, {"key"}),
      false));
  tools.push_back(tool_entry("ui_inspect", "Inspect UI",
                             "UI state: tab, panes, dialog, page rectangles on screen, caret (desktop app only).",
                             no_arguments(), true));
  return tools;
}

}  // namespace inkwright::cli::mcp
