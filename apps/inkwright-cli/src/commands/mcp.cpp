// `mcp`: the MCP server on standard input and output.
#include "commands/mcp.h"

#include <engine/file_policy.h>

#include "commands/command.h"
#include "engine_setup.h"
#include "mcp/connected_backend.h"
#include "mcp/headless_backend.h"
#include "mcp/server.h"

namespace inkwright::cli {

namespace {

constexpr std::string_view kReadRoot = "--automation-read-root";
constexpr std::string_view kWriteRoot = "--automation-write-root";

struct McpRequest {
  AutomationRoots roots;
  engine::SharedFileAccessPolicy policy;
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

// Every given root must be an existing folder; this runs before the other
// arguments are examined.
std::expected<engine::SharedFileAccessPolicy, std::string> resolve_automation_roots(const AutomationRoots& roots) {
  auto policy = engine::new_file_access_policy(roots.read, roots.write);
  if (!policy) return std::unexpected("mcp: " + policy.error());
  return std::move(*policy);
}

std::string_view root_display(const std::optional<engine::AccessRoot>& root) {
  return root ? std::string_view(root->display_path) : std::string_view("none");
}

std::expected<std::unique_ptr<mcp::McpBackend>, CommandStop> headless_backend(CommandContext& context,
                                                                             const McpRequest& request) {
  auto backend = std::make_unique<mcp::HeadlessBackend>();
  if (request.policy) {
    engine::install_file_access_policy(request.policy);
    std::string notice = "quillet-cli: files confined: read root ";
    notice += root_display(request.policy->read_root);
    notice += ", write root ";
    notice += root_display(request.policy->write_root);
    notice += '\n';
    if (auto written = context.streams.err.write(notice); !written) return std::unexpected(written.error());
    backend->set_policy(request.policy);
  }
  if (request.author) {
    if (auto applied = apply_author(backend->session(), *request.author); !applied) {
      return std::unexpected(CommandStop::failed(std::move(applied.error())));
    }
  }
  return backend;
}

std::expected<std::unique_ptr<mcp::McpBackend>, CommandStop> connected_backend(CommandContext& context,
                                                                              const std::string& address) {
  auto backend = mcp::ConnectedBackend::connect(address);
  if (!backend) {
    return std::unexpected(
        CommandStop::failed("can't reach the Quillet AI app at " + address + ": " + backend.error()));
  }
  if (auto warning = (*backend)->loopback_warning()) {
    // Only a notice: the server still starts, and the app will refuse its requests.
    if (auto written = context.streams.err.write("quillet-cli: " + *warning + "\n"); !written) {
      return std::unexpected(written.error());
    }
  }
  return std::move(*backend);
}

CommandOutcome serve_mcp(CommandContext& context, const McpRequest& request) {
  // Checked before any back end is made, so nothing is connected or opened in vain.
  if (!context.streams.in) return fail("mcp: standard input is not available");
  auto backend = request.connect ? connected_backend(context, *request.connect) : headless_backend(context, request);
  if (!backend) return std::unexpected(std::move(backend.error()));
  mcp::McpServer server(std::move(*backend));
  return mcp::serve_stdio(server, context.streams.in, context.streams.out);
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
  auto policy = checked(resolve_automation_roots(taken->roots));
  if (!policy) return std::unexpected(std::move(policy.error()));
  const Args args = taken->remaining;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  McpRequest request{taken->roots, std::move(*policy), option_value(args, "--author"), option_value(args, "--connect")};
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
