// Tool calls: which back-end requests each tool makes and the result it
// builds from the answers; and the catalogue's fixed shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcp/headless_backend.h"
#include "mcp/tools.h"
#include "mcp_fake_backend.h"

namespace inkwright::cli::mcp {
namespace {

using base::JsonValue;
using testing::FakeBackend;
using testing::Request;

JsonValue json(std::string_view text) {
  auto value = base::parse_json(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? std::move(*value) : JsonValue();
}

struct ToolCase {
  const char* what;
  const char* tool;
  const char* arguments;  ///< JSON, or null for none
  std::vector<BackendResult> answers;
  std::vector<Request> requests;
  const char* result;  ///< the result as compact JSON
};

const BackendResult kUnknown = std::unexpected(std::string("unknown command `nope`"));

std::vector<ToolCase> tool_cases() {
  return {
      {"unknown tool", "render_Page", "{}", {}, {}, R"({"content":[{"text":"unknown tool `render_Page`","type":"text"}],"isError":true})"},
      {"execute without arguments", "execute", nullptr, {}, {}, R"({"content":[{"text":"missing `command`","type":"text"}],"isError":true})"},
      {"execute with params null", "execute", R"({"command":"format.bold","params":null})", {json("null")},
       {{"engine.execute", R"({"command":"format.bold","params":null})"}},
       R"({"content":[{"text":"null","type":"text"}],"isError":false})"},
      {"execute without params", "execute", R"({"command":"format.bold"})", {json(R"({"a":[1]})")},
       {{"engine.execute", R"({"command":"format.bold","params":{}})"}},
       "{\"content\":[{\"text\":\"{\\n  \\\"a\\\": [\\n    1\\n  ]\\n}\",\"type\":\"text\"}],\"isError\":false}"},
      {"batch stops at the first failure", "batch", R"({"commands":[{"command":"nope"},{"command":"format.bold"}]})",
       {kUnknown},
       {{"engine.execute", R"({"command":"nope","params":{}})"}},
       R"({"content":[{"text":"[{\"command\":\"nope\",\"error\":\"unknown command `nope`\",\"ok\":false}]","type":"text"}],"isError":true})"},
      {"batch keeps going", "batch", R"({"commands":["format.bold",{"command":"b","params":{"x":1}}],"keepGoing":true})",
       {kUnknown, json("1")},
       {{"engine.execute", R"({"command":"","params":{}})"}, {"engine.execute", R"({"command":"b","params":{"x":1}})"}},
       "{\"content\":[{\"text\":\"[\\n  {\\n    \\\"command\\\": \\\"\\\",\\n    \\\"error\\\": \\\"unknown command `nope`\\\",\\n"
       "    \\\"ok\\\": false\\n  },\\n  {\\n    \\\"command\\\": \\\"b\\\",\\n    \\\"ok\\\": true,\\n    \\\"result\\\": 1\\n"
       "  }\\n]\",\"type\":\"text\"}],\"isError\":false}"},
      {"batch without commands", "batch", "{}", {}, {}, R"({"content":[{"text":"[]","type":"text"}],"isError":false})"},
      {"type_text splits paragraphs", "type_text", R"({"text":"a\r\nb\n","paragraphs":true})", {},
       {{"engine.execute", R"({"command":"text.insert","params":{"raw":true,"text":"a\r"}})"},
        {"engine.execute", R"({"command":"text.newParagraph","params":{}})"},
        {"engine.execute", R"({"command":"text.insert","params":{"raw":true,"text":"b"}})"},
        {"engine.execute", R"({"command":"text.newParagraph","params":{}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"type_text of nothing", "type_text", R"({"text":"","paragraphs":true})", {}, {},
       R"({"content":[{"text":"null","type":"text"}],"isError":false})"},
      {"type_text in one piece", "type_text", R"({"text":"a\nb"})", {},
       {{"engine.execute", R"({"command":"text.insert","params":{"raw":true,"text":"a\nb"}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"save to a PNG name in capitals", "save_document", R"({"path":"a.PNG"})", {},
       {{"engine.execute", R"({"command":"file.exportPng","params":{"path":"a.PNG"}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"save without a path", "save_document", nullptr, {},
       {{"engine.execute", R"({"command":"file.save","params":{}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"open without a password", "open_document", R"({"path":"a.docx","password":7})", {},
       {{"engine.execute", R"({"command":"file.open","params":{"password":null,"path":"a.docx"}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"select passes the occurrence on", "select_text", R"({"text":"x","occurrence":"2"})", {},
       {{"engine.execute", R"({"command":"select.text","params":{"occurrence":"2","text":"x"}})"}},
       "{\"content\":[{\"text\":\"{}\",\"type\":\"text\"}],\"isError\":false}"},
      {"list_commands filters without regard to case", "list_commands", R"({"query":"BOLD"})",
       {json(R"([{"id":"format.bold"},{"id":"format.italic"},7,{"label":"Embolden"}])")},
       {{"engine.commands", "{}"}},
       "{\"content\":[{\"text\":\"[\\n  {\\n    \\\"id\\\": \\\"format.bold\\\"\\n  },\\n  {\\n    \\\"label\\\": "
       "\\\"Embolden\\\"\\n  }\\n]\",\"type\":\"text\"}],\"isError\":false}"},
      {"render_page with a picture", "render_page", nullptr, {json(R"({"height":792,"pages":1,"png":"iVBO","width":612})")},
       {{"ui.render", R"({"page":1,"scale":1.0})"}},
       R"({"content":[{"data":"iVBO","mimeType":"image/png","type":"image"},{"text":"{\"height\":792,\"pages\":1,\"width\":612}","type":"text"}],"isError":false})"},
      {"render_page without a picture", "render_page", R"({"page":2})", {json(R"({"png":""})")},
       {{"ui.render", R"({"page":2,"scale":1.0})"}},
       R"({"content":[{"text":"the reply carried no picture","type":"text"}],"isError":true})"},
      {"click passes its arguments on", "click", R"({"x":1,"y":"2"})", {std::unexpected(std::string("no"))},
       {{"ui.click", R"({"x":1,"y":"2"})"}}, R"({"content":[{"text":"no","type":"text"}],"isError":true})"},
  };
}

TEST(McpTools, EachToolMakesItsRequestsAndBuildsItsResult) {
  for (const ToolCase& c : tool_cases()) {
    SCOPED_TRACE(c.what);
    std::vector<Request> log;
    FakeBackend backend;
    backend.log = &log;
    for (const BackendResult& answer : c.answers) backend.answers.push_back(answer);
    const JsonValue arguments = c.arguments ? json(c.arguments) : JsonValue();
    const ToolResult result = call_tool(backend, c.tool, arguments);
    ASSERT_EQ(log.size(), c.requests.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].method, c.requests[i].method);
      EXPECT_EQ(log[i].params, c.requests[i].params);
    }
    EXPECT_EQ(base::to_json_text(result.to_json()), c.result);
  }
}

TEST(McpTools, CatalogueHasSixteenToolsWithTheirHints) {
  const JsonValue tools = tool_list();
  ASSERT_TRUE(tools.is_array());
  std::vector<std::string> names;
  std::vector<std::string> read_only;
  for (const JsonValue& tool : *tools.as_array()) {
    const std::string name = *tool.find("name")->as_string();
    names.push_back(name);
    const JsonValue& annotations = *tool.find("annotations");
    EXPECT_EQ(*annotations.find("title"), *tool.find("title")) << name;
    EXPECT_EQ(*annotations.find("openWorldHint"), JsonValue(false)) << name;
    if (*annotations.find("readOnlyHint") == JsonValue(true)) read_only.push_back(name);
    const JsonValue& schema = *tool.find("inputSchema");
    EXPECT_TRUE(schema.find("properties")->is_object()) << name;
    EXPECT_TRUE(schema.find("required")->is_array()) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"list_commands", "execute", "batch", "new_document", "open_document",
                                             "save_document", "type_text", "select_text", "get_text",
                                             "inspect_document", "render_page", "parity", "screenshot", "click", "key",
                                             "ui_inspect"}));
  EXPECT_EQ(read_only, (std::vector<std::string>{"list_commands", "get_text", "inspect_document", "render_page",
                                                 "parity", "screenshot", "ui_inspect"}));
  EXPECT_EQ(base::to_json_text(*tools.at_index(13)->find("inputSchema")),
            R"({"properties":{"cmd":{"type":"boolean"},"count":{"description":"1-3 clicks","type":"number"},)"
            R"("shift":{"type":"boolean"},"x":{"description":"x","type":"number"},"y":{"description":"y","type":"number"}},)"
            R"("required":["x","y"],"type":"object"})");
}

struct HeadlessCase {
  const char* method;
  const char* params;
  const char* error;  ///< the error text, or null for success
};

TEST(McpHeadless, AnswersFromItsOwnSession) {
  HeadlessBackend backend;
  EXPECT_EQ(backend.describe(), "headless session (no window)");
  const HeadlessCase cases[] = {
      {"engine.execute", R"({"command":5})", "missing `command`"},
      {"engine.execute", "{}", "missing `command`"},
      {"command", "[]", "missing `command`"},
      {"engine.execute", R"({"command":""})", "unknown command ``"},
      {"engine.execute", R"({"command":"format.bold","params":null})", nullptr},
      {"text.insert", R"({"text":"Hi","raw":true})", nullptr},
      {"ui.click", "{}", "`ui.click` needs the desktop app: start `quillet --control 7981` and run `quillet-cli mcp --connect 127.0.0.1:7981`"},
      {"ui.screenshot", "{}", "`ui.screenshot` needs the desktop app: start `quillet --control 7981` and run `quillet-cli mcp --connect 127.0.0.1:7981`"},
      {"ui", "{}", "unknown command `ui`"},
      {"ui.render", "{}", "this build can't render pages"},
      {"render.page", "{}", "this build can't render pages"},
  };
  for (const HeadlessCase& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.params);
    const BackendResult result = backend.call(c.method, json(c.params));
    if (c.error) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), c.error);
    } else {
      EXPECT_TRUE(result.has_value()) << result.error();
    }
  }
  const BackendResult listing = backend.call("engine.commands", JsonValue());
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(listing->as_array()->size(), 646u);
}

}  // namespace
}  // namespace inkwright::cli::mcp
