// The command-line program's dispatch, callable without a process.
#pragma once

#include <expected>
#include <span>
#include <string>

#include "arguments.h"
#include "output.h"
#include "usage.h"

namespace inkwright::cli {

/// Success, or the one error text of a failed run.
using CliResult = std::expected<void, std::string>;

/// Runs one command. `os_args` are the process arguments without the program
/// name, as the operating system delivered them (any bytes). Output goes to
/// `streams`; a reader of standard output that went away counts as success.
[[nodiscard]] CliResult cli_run(std::span<const std::string> os_args, CliStreams& streams);

/// The same on the process's standard streams.
[[nodiscard]] CliResult cli_run(std::span<const std::string> os_args);

/// The entry point: runs `cli_run` and returns the exit status, 0 on success
/// and 1 on failure, after writing "quillet-cli: ", the error text and a line
/// feed to the error stream.
[[nodiscard]] int cli_main(std::span<const std::string> os_args, CliStreams& streams);

/// Text of a process argument: each invalid UTF-8 sequence becomes U+FFFD.
/// `valid` tells whether the bytes were valid UTF-8.
struct ArgumentText {
  std::string text;
  bool valid;
};

[[nodiscard]] ArgumentText argument_text(std::string_view os_arg);

}  // namespace inkwright::cli
