// The `file.recover` handler.
#include <engine/recovery_command.h>

#include <algorithm>
#include <string>
#include <utility>

#include <engine/recovery_client.h>
#include <engine/recovery_writer.h>
#include <engine/session.h>

namespace inkwright::engine {

namespace {

constexpr std::string_view kNoDesktopHost = "local recovery requires the desktop host";

base::JsonValue status(const RecoveryClient* client) {
  base::JsonValue documents = base::JsonValue::array();
  if (client)
    for (const RecoveryInfo& info : client->copies) documents.push_back(recovery_info_to_value(info));
  base::JsonObject object;
  object.insert_or_assign("busy", client != nullptr && client->busy);
  object.insert_or_assign("documents", std::move(documents));
  object.insert_or_assign("enabled", client != nullptr && client->ready);
  object.insert_or_assign("error", client && client->error ? base::JsonValue(*client->error) : base::JsonValue());
  return base::JsonValue(std::move(object));
}

bool is_listed(const RecoveryClient& client, const std::string& id) {
  return std::any_of(client.copies.begin(), client.copies.end(),
                     [&](const RecoveryInfo& info) { return info.id == id; });
}

// The id of a restore or discard: the client must run, the value must be a
// text, and the copy must be listed now (exact letter case).
std::expected<std::string, CommandError> listed_id(const RecoveryClient* client, const base::JsonValue& value,
                                                   std::string_view type_error) {
  if (!client) return std::unexpected(CommandError::not_available(std::string(kNoDesktopHost)));
  const std::string* id = value.as_string();
  if (!id) return std::unexpected(CommandError::bad_parameters(std::string(type_error)));
  if (!is_listed(*client, *id)) return std::unexpected(CommandError::failed("no such recovery copy"));
  return *id;
}

}  // namespace

CommandResult file_recover(Session& session, const base::JsonValue& args) {
  RecoveryClient* client = session_recovery_client(session);
  const base::JsonObject* object = args.as_object();
  const base::JsonValue* restore = object ? object->find("restore") : nullptr;
  const base::JsonValue* discard = object ? object->find("discard") : nullptr;
  const base::JsonValue* refresh = object ? object->find("refresh") : nullptr;

  if (restore && discard) return std::unexpected(CommandError::bad_parameters("choose restore or discard"));
  if (restore) {
    auto id = listed_id(client, *restore, "restore must be a recovery id");
    if (!id) return std::unexpected(std::move(id.error()));
    RecoveryRequest::Load load{std::move(*id), session.document_serial, session.generation};
    if (auto sent = recovery_send(*client, RecoveryRequest{std::move(load)}); !sent)
      return std::unexpected(CommandError::failed(std::move(sent.error())));
  } else if (discard) {
    auto id = listed_id(client, *discard, "discard must be a recovery id");
    if (!id) return std::unexpected(std::move(id.error()));
    if (auto sent = recovery_send(*client, RecoveryRequest{RecoveryRequest::Discard{*id}}); !sent)
      return std::unexpected(CommandError::failed(std::move(sent.error())));
    // The current content counts as stored, so it is not written again
    // until the next edit; that snapshot then starts a new record.
    if (client->current_id == *id) client->stored_edit_generation = session.generation;
  } else if (refresh) {
    if (!client) return std::unexpected(CommandError::not_available(std::string(kNoDesktopHost)));
    if (refresh->as_bool() != std::optional<bool>(true))
      return std::unexpected(CommandError::bad_parameters("refresh must be true"));
    if (auto sent = recovery_send(*client, RecoveryRequest{RecoveryRequest::Scan{}}); !sent)
      return std::unexpected(CommandError::failed(std::move(sent.error())));
  }
  return status(client);
}

}  // namespace inkwright::engine
