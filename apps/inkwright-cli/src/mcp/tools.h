// The MCP tools: the catalogue the server announces and the calls that turn
// one tool call into back-end requests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mcp/backend.h"

namespace inkwright::cli::mcp {

/// The outcome of one tool call: content items in order and the error flag.
struct ToolResult {
  std::vector<base::JsonValue> content;
  bool is_error = false;

  /// {"content": [...], "isError": flag}
  [[nodiscard]] base::JsonValue to_json() const;
};

/// The sixteen tool descriptions, in catalogue order.
[[nodiscard]] base::JsonValue tool_list();

/// Runs the tool named `name` (compared exactly) with the arguments (JSON
/// null when the request had none). Every failure is a result whose error
/// flag is set.
[[nodiscard]] ToolResult call_tool(McpBackend& backend, std::string_view name, const base::JsonValue& arguments);

}  // namespace inkwright::cli::mcp
