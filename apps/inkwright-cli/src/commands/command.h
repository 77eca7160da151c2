// What a command handler receives and the table of the program's commands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "output.h"

namespace inkwright::cli {

/// Where a command's document argument stands among its arguments, found
/// by position before any option is read.
enum class DocumentArgument {
  None,
  FirstPlain,   ///< the first argument that does not look like an option
  SecondPlain,  ///< the second such argument (the first names a Zotero command)
  AfterFile,    ///< the argument after the first `--file`
};

struct CommandContext;
using CommandHandler = CommandOutcome (*)(CommandContext&);

struct CommandEntry {
  std::string_view name;
  OptionTable options;
  DocumentArgument document;
  CommandHandler handler;
};

/// The entry of a command, or null for a name that is no command.
[[nodiscard]] const CommandEntry* find_command(std::string_view name);

/// A path to open: its text, and the bytes the operating system delivered
/// when those were not valid Unicode.
struct DocumentPath {
  std::string text;
  std::optional<std::string> raw;
};

struct CommandContext {
  const CommandEntry& entry;
  /// The arguments after the command, as text.
  std::vector<std::string> args;
  /// Index in `args` of the document argument, when the command has one there.
  std::optional<std::size_t> document_index;
  /// The document argument as delivered, when it was not valid Unicode.
  std::optional<std::string> raw_document;
  /// The value of the first `--script` of `run` as delivered.
  std::optional<std::string> raw_script;
  CliStreams& streams;

  [[nodiscard]] std::string_view name() const { return entry.name; }
  /// The path at `index` in `args`, with its delivered bytes when it is the
  /// document argument and those were not valid Unicode.
  [[nodiscard]] DocumentPath path_at(std::size_t index) const;
};

/// "missing argument", two line feeds and the usage text.
[[nodiscard]] std::string missing_argument_text();

/// The failure of a command whose work is not available in this build.
[[nodiscard]] std::unexpected<CommandStop> not_implemented(std::string_view command);

/// Converts an argument routine's error text into a command failure.
template <typename T>
[[nodiscard]] std::expected<T, CommandStop> checked(std::expected<T, std::string> result) {
  if (!result) return fail(std::move(result.error()));
  return std::move(*result);
}

[[nodiscard]] inline CommandOutcome checked(std::expected<void, std::string> result) {
  if (!result) return fail(std::move(result.error()));
  return {};
}

// Handlers, one per command; each runs its own argument checks in order.
CommandOutcome convert_command(CommandContext& context);
CommandOutcome info_command(CommandContext& context);
CommandOutcome text_command(CommandContext& context);
CommandOutcome inspect_command(CommandContext& context);
CommandOutcome render_command(CommandContext& context);
CommandOutcome run_command(CommandContext& context);
CommandOutcome commands_command(CommandContext& context);
CommandOutcome parity_command(CommandContext& context);
CommandOutcome mcp_command(CommandContext& context);
CommandOutcome zotero_command(CommandContext& context);

}  // namespace inkwright::cli
