// The message texts that readers of JSON records build from parts: invalid
// type, value and length, missing and duplicate fields, unknown variants, and
// how the offending value is described in them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"

namespace inkwright::base {

// --- Descriptions of the value found ----------------------------------------
inline constexpr std::string_view kJsonFoundNull = "null";
inline constexpr std::string_view kJsonFoundSequence = "sequence";
inline constexpr std::string_view kJsonFoundMap = "map";

/// "boolean `true`"
[[nodiscard]] std::string json_found_bool(bool value);
/// "integer `-5`"
[[nodiscard]] std::string json_found_integer(std::uint64_t value);
[[nodiscard]] std::string json_found_integer(std::int64_t value);
/// "floating point `1.0`": shortest digits that read back as the same double.
[[nodiscard]] std::string json_found_float(double value);
/// "string \"a\\\"b\"": the text quoted, with quotes, backslashes and control
/// characters escaped.
[[nodiscard]] std::string json_found_string(std::string_view text);
/// The description of a parsed value.
[[nodiscard]] std::string json_found(const JsonValue& value);

// --- Messages ------------------------------------------------------------------
/// "invalid type: {found}, expected {what}"
[[nodiscard]] std::string json_invalid_type(std::string_view found, std::string_view what);
/// "invalid value: {found}, expected {what}"
[[nodiscard]] std::string json_invalid_value(std::string_view found, std::string_view what);
/// "invalid length {n}, expected {what}"
[[nodiscard]] std::string json_invalid_length(std::uint64_t n, std::string_view what);
/// "missing field `{key}`"
[[nodiscard]] std::string json_missing_field(std::string_view key);
/// "duplicate field `{key}`"
[[nodiscard]] std::string json_duplicate_field(std::string_view key);
/// "unknown variant `{text}`, expected {names}" with the names as "`a`",
/// "`a` or `b`" or "one of `a`, `b`, `c`"; with no names, "unknown variant
/// `{text}`, there are no variants".
[[nodiscard]] std::string json_unknown_variant(std::string_view text,
                                               std::span<const std::string_view> names);
/// "struct {name} with {count} elements" (" element" for one).
[[nodiscard]] std::string json_struct_expectation(std::string_view name, std::uint64_t field_count);

}  // namespace inkwright::base
