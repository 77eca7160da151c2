// `convert`: one document written in another format.
#include "commands/command.h"
#include "password.h"

namespace inkwright::cli {

namespace {

struct ConvertRequest {
  DocumentPath input;
  std::string output;
  std::optional<std::string> format;
  bool markup = false;
  bool update_fields = false;
  std::optional<std::string> password;
};

CommandOutcome convert_document(CommandContext&, const ConvertRequest&) {
  // TODO: open the input, refresh fields when asked, then save or export.
  return not_implemented("convert");
}

}  // namespace

CommandOutcome convert_command(CommandContext& context) {
  const Args args = context.args;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return checked_options;
  }
  ConvertRequest request;
  request.format = option_value(args, "--format");
  const std::vector<std::size_t> positional = positional_indices(args, context.entry.options);
  if (positional.size() < 2) return fail(missing_argument_text());
  request.input = context.path_at(positional[0]);
  request.output = args[positional[1]];
  request.markup = has_flag(args, "--markup");
  request.update_fields = has_flag(args, "--update-fields");
  auto password = checked(resolve_password(args));
  if (!password) return std::unexpected(std::move(password.error()));
  request.password = std::move(*password);
  return convert_document(context, request);
}

}  // namespace inkwright::cli
