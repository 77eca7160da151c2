// The MCP server: JSON-RPC 2.0, one message per line, on standard input and
// output, serving the tools and two read-only resources.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mcp/backend.h"
#include "output.h"

namespace inkwright::cli::mcp {

/// The longest input line served, line feed excluded. A longer line is
/// answered with an error and skipped without being held in memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{8} << 20;

class McpServer {
public:
  explicit McpServer(std::unique_ptr<McpBackend> backend) : m_backend(std::move(backend)) {}

  /// The reply text to one line, or nothing when no reply is due.
  [[nodiscard]] std::optional<std::string> handle_line(std::string_view line);
  /// The reply to one message, or nothing for notifications and responses.
  [[nodiscard]] std::optional<base::JsonValue> handle_message(const base::JsonValue& message);

  [[nodiscard]] McpBackend& backend() { return *m_backend; }

private:
  [[nodiscard]] base::JsonValue initialize_result(const base::JsonValue& params) const;
  [[nodiscard]] base::JsonValue serve(const base::JsonValue& id, std::string_view method, const base::JsonValue& params);

  std::unique_ptr<McpBackend> m_backend;
};

/// {"error": {"code", "message"}, "id", "jsonrpc": "2.0"}
[[nodiscard]] base::JsonValue error_reply(base::JsonValue id, int code, std::string_view message);

/// Serves lines from `in` until it ends (success). A line that is not UTF-8
/// and any read failure end the loop with a failure; a write failure ends it
/// with the output stream's stop.
[[nodiscard]] CommandOutcome serve_stdio(McpServer& server, std::FILE* in, OutputStream& out);

}  // namespace inkwright::cli::mcp
