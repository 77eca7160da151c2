// The automation-root options of `mcp`, taken out before its option check.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"

namespace inkwright::cli {

/// The folders given to `--automation-read-root` and `--automation-write-root`,
/// as written.
struct AutomationRoots {
  std::optional<std::string> read;
  std::optional<std::string> write;

  [[nodiscard]] bool any() const { return read || write; }
};

struct TakenRoots {
  /// The other arguments, in their order.
  std::vector<std::string> remaining;
  AutomationRoots roots;
};

/// Takes both root options out of `args`, each followed by its folder or
/// joined to it by "="; fails with a text that begins with "mcp: ".
[[nodiscard]] std::expected<TakenRoots, std::string> take_automation_roots(Args args);

}  // namespace inkwright::cli
