// The commands of quillet-cli with their option tables.
#include <algorithm>
#include <array>

#include "commands/command.h"
#include "usage.h"

namespace inkwright::cli {

namespace {

using enum OptionArity;

constexpr std::array kConvertOptions{
    CliOption{"--markup", Flag},    CliOption{"--format", Value},        CliOption{"--update-fields", Flag},
    CliOption{"--password", Value}, CliOption{"--password-file", Value},
};

constexpr std::array kDocumentOptions{
    CliOption{"--password", Value},
    CliOption{"--password-file", Value},
};

constexpr std::array kRenderOptions{
    CliOption{"--page", Value},
    CliOption{"--scale", Value},
    CliOption{"--password", Value},
    CliOption{"--password-file", Value},
};

constexpr std::array kRunOptions{
    CliOption{"--file", Value},     CliOption{"--password", Value}, CliOption{"--password-file", Value},
    CliOption{"--template", Value}, CliOption{"--cmd", Value},      CliOption{"--script", Value},
    CliOption{"--save", Value},     CliOption{"--page", Value},     CliOption{"--scale", Value},
    CliOption{"--print", Flag},     CliOption{"--author", Value},
};

constexpr std::array kCommandsOptions{CliOption{"--json", Flag}};

constexpr std::array kParityOptions{CliOption{"--markdown", Flag}};

// The two automation-root options of mcp are taken out before this table is
// consulted.
constexpr std::array kMcpOptions{
    CliOption{"--connect", Value},
    CliOption{"--author", Value},
};

constexpr std::array kZoteroOptions{
    CliOption{"--cmd", Value},
    CliOption{"--save", Value},
    CliOption{"--trace", Flag},
    CliOption{"--port", Value},
};

using enum DocumentArgument;

const std::array kCommands{
    CommandEntry{"convert", kConvertOptions, FirstPlain, &convert_command},
    CommandEntry{"info", kDocumentOptions, FirstPlain, &info_command},
    CommandEntry{"text", kDocumentOptions, FirstPlain, &text_command},
    CommandEntry{"inspect", kDocumentOptions, FirstPlain, &inspect_command},
    CommandEntry{"render", kRenderOptions, FirstPlain, &render_command},
    CommandEntry{"run", kRunOptions, AfterFile, &run_command},
    CommandEntry{"commands", kCommandsOptions, None, &commands_command},
    CommandEntry{"parity", kParityOptions, None, &parity_command},
    CommandEntry{"mcp", kMcpOptions, None, &mcp_command},
    CommandEntry{"zotero", kZoteroOptions, SecondPlain, &zotero_command},
};

}  // namespace

const CommandEntry* find_command(std::string_view name) {
  auto it = std::ranges::find(kCommands, name, &CommandEntry::name);
  return it == kCommands.end() ? nullptr : &*it;
}

DocumentPath CommandContext::path_at(std::size_t index) const {
  DocumentPath path{args.at(index), std::nullopt};
  // Only the document argument keeps its delivered bytes; any other
  // argument that was not valid Unicode has been refused before.
  if (document_index == index) path.raw = raw_document;
  return path;
}

std::string missing_argument_text() {
  std::string text = "missing argument\n\n";
  text += usage_text();
  return text;
}

std::unexpected<CommandStop> not_implemented(std::string_view command) {
  std::string text(command);
  text += ": not implemented yet";
  return fail(std::move(text));
}

}  // namespace inkwright::cli
