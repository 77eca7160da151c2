// Entry and dispatch of quillet-cli: argument text, the choice of the
// command, help and version, and the outcome as an exit status.
#include "cli.h"

#include <algorithm>
#include <cstdio>

#include "base/unicode.h"
#include "commands/command.h"

namespace inkwright::cli {

namespace {

bool is_help_argument(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// The index among `args` (the arguments after the command) of the document
// argument, found by position alone.
std::optional<std::size_t> locate_document_argument(DocumentArgument where, Args args) {
  std::size_t plain_to_skip = 0;
  switch (where) {
    case DocumentArgument::None:
      return std::nullopt;
    case DocumentArgument::AfterFile: {
      const auto it = std::ranges::find(args, "--file");
      if (it == args.end() || it + 1 == args.end()) return std::nullopt;
      return static_cast<std::size_t>(it - args.begin()) + 1;
    }
    case DocumentArgument::FirstPlain:
      plain_to_skip = 0;
      break;
    case DocumentArgument::SecondPlain:
      plain_to_skip = 1;
      break;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (looks_like_option(args[i])) continue;
    if (plain_to_skip == 0) return i;
    --plain_to_skip;
  }
  return std::nullopt;
}

std::optional<std::size_t> locate_script_argument(const CommandEntry& entry, Args args) {
  if (entry.name != "run") return std::nullopt;
  const auto it = std::ranges::find(args, "--script");
  if (it == args.end() || it + 1 == args.end()) return std::nullopt;
  return static_cast<std::size_t>(it - args.begin()) + 1;
}

// The process arguments as text, with where the command's file names stand.
struct ConvertedArguments {
  std::vector<std::string> texts;
  std::vector<bool> valid;
  const CommandEntry* entry = nullptr;
  /// Indices among the arguments after the command.
  std::optional<std::size_t> document_index;
  std::optional<std::size_t> script_index;
};

ConvertedArguments convert_arguments(std::span<const std::string> os_args) {
  ConvertedArguments converted;
  converted.texts.reserve(os_args.size());
  converted.valid.reserve(os_args.size());
  for (const std::string& os_arg : os_args) {
    ArgumentText text = argument_text(os_arg);
    converted.texts.push_back(std::move(text.text));
    converted.valid.push_back(text.valid);
  }
  if (converted.texts.empty()) return converted;
  converted.entry = find_command(converted.texts.front());
  if (converted.entry) {
    const Args after = std::span(converted.texts).subspan(1);
    converted.document_index = locate_document_argument(converted.entry->document, after);
    converted.script_index = locate_script_argument(*converted.entry, after);
  }
  return converted;
}

// Only the document argument and the script path may be any bytes: they
// name files. Everything else must be text.
CommandOutcome check_unicode(const ConvertedArguments& converted) {
  for (std::size_t i = 0; i < converted.texts.size(); ++i) {
    if (converted.valid[i]) continue;
    const bool names_file = i > 0 && (converted.document_index == i - 1 || converted.script_index == i - 1);
    if (names_file) continue;
    return fail("argument " + std::to_string(i + 1) + " is not valid Unicode: " + converted.texts[i]);
  }
  return {};
}

CommandOutcome run_command_line(std::span<const std::string> os_args, CliStreams& streams) {
  ConvertedArguments converted = convert_arguments(os_args);
  if (auto checked_unicode = check_unicode(converted); !checked_unicode) return checked_unicode;
  const std::vector<std::string>& texts = converted.texts;
  const CommandEntry* entry = converted.entry;

  if (texts.empty() || texts.front().empty()) return streams.out.write(usage_text());
  const std::string& first = texts.front();
  if (first == "-h" || first == "--help" || first == "help") return streams.out.write(usage_text());
  if (first == "--version" || first == "-V") return streams.out.write(version_text());
  if (!entry) {
    std::string text = "unknown command `" + first + "`\n\n";
    text += usage_text();
    return fail(std::move(text));
  }

  std::vector<std::string> args(texts.begin() + 1, texts.end());
  if (std::ranges::any_of(args, is_help_argument)) return streams.out.write(usage_text());

  CommandContext context{*entry,       std::move(args), converted.document_index,
                         std::nullopt, std::nullopt,    streams};
  if (const auto index = converted.document_index; index && !converted.valid[*index + 1]) {
    context.raw_document = os_args[*index + 1];
  }
  if (const auto index = converted.script_index) context.raw_script = os_args[*index + 1];
  return entry->handler(context);
}

}  // namespace

ArgumentText argument_text(std::string_view os_arg) {
  return ArgumentText{base::sanitize_utf8(os_arg), base::is_valid_utf8(os_arg)};
}

CliResult cli_run(std::span<const std::string> os_args, CliStreams& streams) {
  CommandOutcome outcome = run_command_line(os_args, streams);
  if (outcome) return {};
  // A reader of standard output that went away ends the command quietly.
  if (outcome.error().kind == CommandStop::Kind::OutputClosed) return {};
  return std::unexpected(std::move(outcome.error().message));
}

CliResult cli_run(std::span<const std::string> os_args) {
  StdioOutput out(stdout);
  StdioOutput err(stderr);
  CliStreams streams{out, err, stdin};
  return cli_run(os_args, streams);
}

int cli_main(std::span<const std::string> os_args, CliStreams& streams) {
  const CliResult result = cli_run(os_args, streams);
  if (result) return 0;
  // Nothing more can be reported when standard error itself fails.
  (void)streams.err.write("quillet-cli: " + result.error() + "\n");
  return 1;
}

}  // namespace inkwright::cli
