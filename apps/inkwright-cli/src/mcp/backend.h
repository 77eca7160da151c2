// The interface every MCP back end follows: the server hands each request to
// one of these and never touches a document itself.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <base/json.h>

namespace inkwright::cli::mcp {

/// A back end's answer: a JSON value, or an error text the agent sees.
using BackendResult = std::expected<base::JsonValue, std::string>;

class McpBackend {
public:
  virtual ~McpBackend() = default;
  /// Answers one request; every failure is an error text, never a throw.
  [[nodiscard]] virtual BackendResult call(std::string_view method, base::JsonValue params) = 0;
  /// One line naming the back end, for the `initialize` instructions.
  [[nodiscard]] virtual std::string describe() const = 0;
};

}  // namespace inkwright::cli::mcp
