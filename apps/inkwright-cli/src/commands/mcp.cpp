// `mcp`: the MCP server on standard input and output.
#include "commands/mcp.h"

#include "commands/command.h"

namespace inkwright::cli {

namespace {

constexpr std::string_view kReadRoot = "--automation-read-root";
constexpr std::string_view kWriteRoot = "--automation-write-root";

struct McpRequest {
  AutomationRoots roots;
  std::optional<std::string> author;
  std::optional<std::string> connect;
};

std::unexpected<std::string> root_error(std::string_view name, std::string_view what) {
  std::string text = "mcp: ";
  text += name;
  text += what;
  return std::unexpected(std::move(text));
}

// One argument of the walk: whether it was a root option (recording its
// folder and consuming a separate value), or the error it makes.
std::expected<bool, std::string> automation_root_option(Args args, std::size_t& index,
                                                        AutomationRoots& roots) {
  const std::string_view arg = args[index];
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  std::optional<std::string>* root = nullptr;
  if (name == kReadRoot) {
    root = &roots.read;
  } else if (name == kWriteRoot) {
    root = &roots.write;
  } else {
    return false;
  }
  if (root->has_value()) return root_error(name, " given twice");
  if (equals != std::string_view::npos) {
    const std::string_view joined = arg.substr(equals + 1);
    // The joined form is the way to name a folder that begins with "-".
    if (joined.empty()) return root_error(name, " needs a non-empty folder");
    *root = std::string(joined);
    return true;
  }
  if (index + 1 >= args.size()) return root_error(name, " needs a folder");
  const std::string& value = args[++index];
  if (value.empty()) return root_error(name, " needs a non-empty folder");
  if (value.starts_with('-')) {
    std::string what = " needs a folder; use ";
    what += name;
    what += "=<dir> for a folder starting with '-'";
    return root_error(name, what);
  }
  *root = value;
  return true;
}

std::expected<void, std::string> resolve_automation_roots(const AutomationRoots&) {
  // TODO: resolve the roots into the file-access policy; a root that is no
  // existing folder fails here, before the other arguments are examined.
  return {};
}

CommandOutcome serve_mcp(CommandContext&, const McpRequest&) {
  // TODO: build the back end and serve until standard input ends.
  return not_implemented("mcp");
}

}  // namespace

std::expected<TakenRoots, std::string> take_automation_roots(Args args) {
  TakenRoots taken;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto was_root = automation_root_option(args, i, taken.roots);
    if (!was_root) return std::unexpected(std::move(was_root.error()));
    if (!*was_root) taken.remaining.push_back(args[i]);
  }
  return taken;
}

CommandOutcome mcp_command(CommandContext& context) {
  auto taken = checked(take_automation_roots(context.args));
  if (!taken) return std::unexpected(std::move(taken.error()));
  if (auto resolved = checked(resolve_automation_roots(taken->roots)); !resolved) return resolved;
  const Args args = taken->remaining;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  McpRequest request{taken->roots, option_value(args, "--author"), option_value(args, "--connect")};
  if (request.connect && request.roots.any()) {
    return fail(
        "mcp: --automation-read-root and --automation-write-root confine the headless server; a "
        "running app is not confined by them");
  }
  if (request.connect && request.author) {
    return fail("mcp: --author applies to the headless server; with --connect, run file.setAuthor");
  }
  return serve_mcp(context, request);
}

}  // namespace inkwright::cli
