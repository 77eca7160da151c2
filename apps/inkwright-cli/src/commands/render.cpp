// `render`: one page of a document drawn as a PNG picture.
#include "commands/command.h"
#include "password.h"

namespace inkwright::cli {

namespace {

struct RenderRequest {
  DocumentPath document;
  std::string output;
  std::optional<std::string> password;
  std::optional<std::uint64_t> page;
  std::optional<double> scale;
};

CommandOutcome render_page(CommandContext&, const RenderRequest&) {
  // TODO: open the document, export the page and print the result.
  return not_implemented("render");
}

}  // namespace

CommandOutcome render_command(CommandContext& context) {
  const Args args = context.args;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  const std::vector<std::size_t> positional = positional_indices(args, context.entry.options);
  auto password = checked(resolve_password(args));
  if (!password) return std::unexpected(std::move(password.error()));
  if (positional.size() < 2) return fail(missing_argument_text());
  auto page = checked(page_option("render", args));
  if (!page) return std::unexpected(std::move(page.error()));
  auto scale = checked(scale_option("render", args));
  if (!scale) return std::unexpected(std::move(scale.error()));
  const RenderRequest request{context.path_at(positional[0]), args[positional[1]], std::move(*password),
                              *page, *scale};
  return render_page(context, request);
}

}  // namespace inkwright::cli
