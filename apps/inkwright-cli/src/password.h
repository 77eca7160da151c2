// The document password of the commands that open a Word file.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "arguments.h"

namespace inkwright::cli {

/// The password from `--password`, `--password-file` or the environment;
/// nothing when none is given, or the error text of an unreadable password
/// file.
[[nodiscard]] std::expected<std::optional<std::string>, std::string> resolve_password(Args args);

}  // namespace inkwright::cli
