// `info`, `text` and `inspect`: one document described on standard output.
#include "commands/command.h"
#include "commands/info.h"
#include "engine_setup.h"
#include "password.h"

namespace inkwright::cli {

namespace {

struct DocumentRequest {
  DocumentPath document;
  std::optional<std::string> password;
};

// The checks the three commands share, in their order: options, positional
// arguments, the password (whose failure comes first), the document.
std::expected<DocumentRequest, CommandStop> read_document_request(CommandContext& context) {
  const Args args = context.args;
  if (auto checked_options = checked(check_options(context.name(), args, context.entry.options));
      !checked_options) {
    return std::unexpected(std::move(checked_options.error()));
  }
  const std::vector<std::size_t> positional = positional_indices(args, context.entry.options);
  auto password = checked(resolve_password(args));
  if (!password) return std::unexpected(std::move(password.error()));
  if (positional.empty()) return fail(missing_argument_text());
  return DocumentRequest{context.path_at(positional[0]), std::move(*password)};
}

CommandOutcome print_info(CommandContext& context, const DocumentRequest& request) {
  auto session = open_document_session(request.document.text, request.document.raw, request.password);
  if (!session) return fail(std::move(session.error()));
  return context.streams.out.write(document_info_text(*session));
}

CommandOutcome print_text(CommandContext& context, const DocumentRequest& request) {
  auto session = open_document_session(request.document.text, request.document.raw, request.password);
  if (!session) return fail(std::move(session.error()));
  auto text = document_plain_text(session->document);
  if (!text) return fail(std::move(text.error()));
  *text += '\n';
  return context.streams.out.write(*text);
}

CommandOutcome print_inspection(CommandContext&, const DocumentRequest&) {
  // TODO: open the document and print its `document.inspect` result.
  return not_implemented("inspect");
}

}  // namespace

CommandOutcome info_command(CommandContext& context) {
  auto request = read_document_request(context);
  if (!request) return std::unexpected(std::move(request.error()));
  return print_info(context, *request);
}

CommandOutcome text_command(CommandContext& context) {
  auto request = read_document_request(context);
  if (!request) return std::unexpected(std::move(request.error()));
  return print_text(context, *request);
}

CommandOutcome inspect_command(CommandContext& context) {
  auto request = read_document_request(context);
  if (!request) return std::unexpected(std::move(request.error()));
  return print_inspection(context, *request);
}

}  // namespace inkwright::cli
