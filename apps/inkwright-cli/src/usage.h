// The help and version texts of quillet-cli.
#pragma once

#include <string_view>

namespace inkwright::cli {

/// The whole usage text, 50 lines, each ending with a line feed.
[[nodiscard]] std::string_view usage_text();

/// "quillet-cli 1.0.0" and a line feed.
[[nodiscard]] std::string_view version_text();

}  // namespace inkwright::cli
