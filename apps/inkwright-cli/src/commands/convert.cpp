// `convert`: one document written in another format.
#include <base/json.h>
#include <engine/dispatch.h>

#include "commands/command.h"
#include "engine_setup.h"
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

// A page picture is asked for by the ".png" ending, whatever its letter case.
bool is_png_path(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".png";
}

base::JsonValue object_of(std::vector<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

CommandOutcome run_engine(engine::Session& session, std::string_view id, const base::JsonValue& args) {
  auto result = engine::session_execute(session, id, args);
  if (!result) return fail(result.error().display());
  return {};
}

CommandOutcome convert_document(CommandContext& context, const ConvertRequest& request) {
  auto session = open_document_session(request.input.text, request.input.raw, request.password);
  if (!session) return fail(std::move(session.error()));
  if (request.update_fields) {
    if (auto updated = run_engine(*session, "references.updateFields", base::JsonValue::object()); !updated)
      return updated;
  }
  if (is_png_path(request.output)) {
    const base::JsonValue args =
        object_of({{"path", request.output}, {"page", std::uint64_t{1}}, {"markup", request.markup}});
    if (auto exported = run_engine(*session, "file.exportPng", args); !exported) return exported;
  } else {
    std::vector<base::JsonObject::Member> members{{"path", request.output}, {"markup", request.markup}};
    if (request.format) members.emplace_back("format", *request.format);
    if (auto saved = run_engine(*session, "file.save", object_of(std::move(members))); !saved) return saved;
  }
  return context.streams.err.write("wrote " + request.output + "\n");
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
