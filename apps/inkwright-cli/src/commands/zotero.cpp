// `zotero`: one Zotero integration command run on a document.
#include <algorithm>
#include <array>

#include "commands/command.h"
#include "usage.h"

namespace inkwright::cli {

namespace {

constexpr std::array<std::string_view, 6> kZoteroCommands{
    "addEditCitation", "addEditBibliography", "addNote", "refresh", "removeCodes", "setDocPrefs",
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_zotero_command(std::string_view name) {
  return std::ranges::any_of(kZoteroCommands, [&](std::string_view known) {
    return std::ranges::equal(known, name, {}, ascii_lower, ascii_lower);
  });
}

struct ZoteroRequest {
  std::string command_name;
  DocumentPath document;
};

CommandOutcome run_zotero(CommandContext&, const ZoteroRequest&) {
  // TODO: open the document, run the `--cmd` commands (`zotero_cmd_values`,
  // `cmd_params`), read `--port` (`parse_port`) and serve Zotero's calls.
  return not_implemented("zotero");
}

}  // namespace

CommandOutcome zotero_command(CommandContext& context) {
  const Args args = context.args;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  const std::vector<std::size_t> positional = positional_indices(args, context.entry.options);
  if (positional.size() < 2) return fail(missing_argument_text());
  const std::string& name = args[positional[0]];
  if (!is_zotero_command(name)) {
    std::string text = "unknown Zotero command `";
    text += name;
    text += "`\n\n";
    text += usage_text();
    return fail(std::move(text));
  }
  return run_zotero(context, ZoteroRequest{name, context.path_at(positional[1])});
}

}  // namespace inkwright::cli
