// Readers of one named command argument with the common conventions of every
// command family: a wrong JSON type counts as missing, and the two required
// readers give the standard bad-parameters texts.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <base/json.h>
#include <engine/command_error.h>

namespace inkwright::commands {

/// The string under `key`, viewing into `args`; none when `args` is no object
/// or the entry is missing or not a string.
[[nodiscard]] std::optional<std::string_view> json_get_str(const base::JsonValue& args, std::string_view key);
/// The boolean under `key`; "true", numbers and null count as missing.
[[nodiscard]] std::optional<bool> json_get_bool(const base::JsonValue& args, std::string_view key);
/// The number under `key` as a 32-bit float; none unless it is finite there.
[[nodiscard]] std::optional<float> json_get_f32(const base::JsonValue& args, std::string_view key);
/// A whole number: non-negative integers unchanged; finite floats not below
/// zero truncated (saturating at the largest value); none otherwise.
[[nodiscard]] std::optional<std::uint64_t> json_get_u64(const base::JsonValue& args, std::string_view key);
/// `json_get_f32`, or the text "`key` (number) is required".
[[nodiscard]] std::expected<float, std::string> json_require_f32(const base::JsonValue& args, std::string_view key);
/// `json_get_str`, or the text "`key` (string) is required".
[[nodiscard]] std::expected<std::string_view, std::string> json_require_str(const base::JsonValue& args,
                                                                            std::string_view key);

/// The text "`key` (number) is required".
[[nodiscard]] std::string required_number_text(std::string_view key);
/// The text "`key` (string) is required".
[[nodiscard]] std::string required_string_text(std::string_view key);

/// The same two readers with their failure as a bad-parameters error, ready
/// to return from a handler.
[[nodiscard]] std::expected<float, engine::CommandError> require_number(const base::JsonValue& args,
                                                                       std::string_view key);
[[nodiscard]] std::expected<std::string_view, engine::CommandError> require_string(const base::JsonValue& args,
                                                                                  std::string_view key);

/// `json_get_f32` clamped to [lo, hi].
[[nodiscard]] std::optional<float> json_get_clamped(const base::JsonValue& args, std::string_view key, float lo,
                                                    float hi);

/// The failure "the object isn't laid out" of commands on selected objects.
[[nodiscard]] engine::CommandError object_not_laid_out_error();

}  // namespace inkwright::commands
