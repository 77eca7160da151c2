// The names of the formats that the conversion core reads and writes, for
// messages about readers and writers this build lacks.
#pragma once

#include <optional>
#include <string_view>

namespace inkwright::engine::detail {

/// The format's name when the extension is one the conversion core reads.
[[nodiscard]] std::optional<std::string_view> conversion_import_format(std::string_view ext);
/// The format's name when the extension is one the conversion core writes.
[[nodiscard]] std::optional<std::string_view> conversion_export_format(std::string_view ext);

}  // namespace inkwright::engine::detail
