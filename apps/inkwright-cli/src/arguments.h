// The argument grammar every command shares: option tables, the option
// check, positional arguments, option values and the numeric options.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace inkwright::cli {

enum class OptionArity { Flag, Value };

/// One entry of a command's option table; `name` includes the leading "--".
struct CliOption {
  std::string_view name;
  OptionArity arity;
};

using Args = std::span<const std::string>;
using OptionTable = std::span<const CliOption>;

/// True when `arg` is two or more characters long and begins with "--".
[[nodiscard]] bool looks_like_option(std::string_view arg);

/// Fails with "<command>: unknown option --<name>" for the first argument
/// that looks like an option but is not in `table`. The value of a
/// value-taking option is stepped over unless it looks like an option.
[[nodiscard]] std::expected<void, std::string> check_options(std::string_view command, Args args,
                                                             OptionTable table);

/// The arguments that are neither options nor the values they take, in order.
[[nodiscard]] std::vector<std::string> positional_args(Args args, OptionTable table);

/// The indices in `args` of the positional arguments, in order.
[[nodiscard]] std::vector<std::size_t> positional_indices(Args args, OptionTable table);

/// The argument after the first occurrence of `name`, whatever it looks like;
/// nothing when `name` is absent or last.
[[nodiscard]] std::optional<std::string> option_value(Args args, std::string_view name);

/// True when any argument equals `name`.
[[nodiscard]] bool has_flag(Args args, std::string_view name);

/// `--page`: nothing when absent, else the page number (from 1) or the
/// error text naming `command`.
[[nodiscard]] std::expected<std::optional<std::uint64_t>, std::string> page_option(std::string_view command,
                                                                                   Args args);

/// `--scale`: nothing when absent, else a scale in pixels per point that is
/// positive and finite, or the error text naming `command`.
[[nodiscard]] std::expected<std::optional<double>, std::string> scale_option(std::string_view command,
                                                                             Args args);

/// A `--cmd` value split at its first "=": the command id and the JSON text
/// of its parameters (nothing when there is no "=").
struct CmdValue {
  std::string id;
  std::optional<std::string> params_json;
};

[[nodiscard]] CmdValue split_cmd_value(std::string_view value);

/// The parameters of a `--cmd` value: its JSON text read as one value, or
/// the empty object when there was no "="; fails with "<id>: bad JSON
/// params: " and the reader's message.
[[nodiscard]] std::expected<base::JsonValue, std::string> cmd_params(const CmdValue& value);

/// The `--cmd` values of `run`, in order: each `--cmd` takes the argument
/// after it whatever it is; a `--cmd` in last place fails with
/// "--cmd needs a value".
[[nodiscard]] std::expected<std::vector<CmdValue>, std::string> run_cmd_values(Args args);

/// The `--cmd` values of `zotero`, in order: each `--cmd` that is not last
/// takes the next argument, and the walk goes on with the very next one; a
/// trailing `--cmd` is ignored.
[[nodiscard]] std::vector<CmdValue> zotero_cmd_values(Args args);

/// A `--port` value: 0 to 65535 with an optional leading "+", else
/// "bad port `<value>`".
[[nodiscard]] std::expected<std::uint16_t, std::string> parse_port(std::string_view value);

}  // namespace inkwright::cli
