// The recovery client on the UI thread, the per-frame tick and the worker
// thread that owns the store.
#include <engine/recovery_client.h>

#include <exception>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <base/log.h>
#include <base/unicode.h>
#include <engine/edit_primitives.h>
#include <engine/session.h>

namespace inkwright::engine {

namespace fs = std::filesystem;

namespace {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

std::string lossy_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t good = base::valid_utf8_prefix(text);
    out.append(text.substr(0, good));
    text.remove_prefix(good);
    if (text.empty()) break;
    const base::Utf8Char bad = base::decode_utf8(text, 0);
    base::append_utf8(out, base::kReplacementChar);
    text.remove_prefix(bad.length == 0 ? 1 : bad.length);
  }
  return out;
}

std::string saved_at_now() {
  const auto since_epoch = base::system_now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  return format_utc_timestamp(seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds));
}

RecoveryReply answer(RecoveryStore& store, RecoveryRequest request) {
  RecoveryReply reply;
  std::visit(Overloaded{
                 [&](RecoveryRequest::Store& store_request) {
                   auto stored = recovery_store(store, store_request.snapshot);
                   if (stored) {
                     reply.outcome = RecoveryReply::Done{};
                   } else {
                     reply.outcome = RecoveryReply::Failed{std::move(stored.error().message)};
                     reply.no_retry = stored.error().no_retry;
                   }
                 },
                 [&](RecoveryRequest::Scan&) {
                   auto scanned = recovery_scan(store);
                   if (scanned)
                     reply.outcome = RecoveryReply::Done{};
                   else
                     reply.outcome = RecoveryReply::Failed{std::move(scanned.error())};
                 },
                 [&](RecoveryRequest::Load& load) {
                   auto loaded = recovery_load(store, load.id);
                   if (loaded)
                     reply.outcome =
                         RecoveryReply::Loaded{load.document_generation, load.edit_generation, std::move(*loaded)};
                   else
                     reply.outcome = RecoveryReply::Failed{std::move(loaded.error())};
                 },
                 [&](RecoveryRequest::Discard& discard) {
                   auto discarded = recovery_discard(store, discard.id);
                   if (discarded)
                     reply.outcome = RecoveryReply::Discarded{std::move(discard.id)};
                   else
                     reply.outcome = RecoveryReply::Failed{std::move(discarded.error())};
                 },
             },
             request.value);
  reply.copies = recovery_list(store);
  return reply;
}

// A reply moves the client from waiting to idle and refreshes the list.
void take_reply_state(RecoveryClient& client, RecoveryReply& reply) {
  client.ready = true;
  client.busy = false;
  client.copies = std::move(reply.copies);
}

void restore(Session& session, RecoveryClient& client, Snapshot snapshot, base::MonotonicTime now) {
  session_replace_document(session, std::move(snapshot.document));
  // The copy has no file of its own and has unsaved changes by definition.
  session.path.reset();
  session.modified = true;
  client.current_id = std::move(snapshot.info.id);
  client.document_generation = session.document_serial;
  client.stored_edit_generation = session.generation;
  client.next_due = now + kRecoveryInterval;
}

void handle_reply(Session& session, RecoveryClient& client, RecoveryReply reply, base::MonotonicTime now) {
  take_reply_state(client, reply);
  std::visit(Overloaded{
                 [&](RecoveryReply::Failed& failed) {
                   client.error = std::move(failed.text);
                   if (!reply.no_retry) client.stored_edit_generation.reset();
                   client.next_due = now + kRecoveryInterval;
                 },
                 [&](RecoveryReply::Done&) {},
                 [&](RecoveryReply::Discarded& discarded) {
                   if (client.current_id == discarded.id) client.current_id.reset();
                 },
                 [&](RecoveryReply::Loaded& loaded) {
                   if (!session.password && session.document_serial == loaded.document_generation &&
                       session.generation == loaded.edit_generation) {
                     restore(session, client, std::move(loaded.snapshot), now);
                   } else {
                     client.error = std::string(kRecoveryCancelledText);
                   }
                 },
             },
             reply.outcome);
}

void send_snapshot(Session& session, RecoveryClient& client, base::MonotonicTime now) {
  std::string id;
  if (client.current_id) {
    id = *client.current_id;
  } else {
    auto fresh = new_recovery_id();
    if (!fresh) {
      client.error = std::move(fresh.error());
      return;
    }
    id = std::move(*fresh);
  }
  RecoveryRequest::Store request;
  request.snapshot.version = 1;
  request.snapshot.generation = 0;
  request.snapshot.info = RecoveryInfo{id, recovery_display_name(session), saved_at_now()};
  // Shares the story blocks with the session's document; the worker only reads it.
  request.snapshot.document = session.document;
  auto sent = recovery_send(client, RecoveryRequest{std::move(request)});
  if (!sent) {
    client.error = std::move(sent.error());
    return;
  }
  client.current_id = std::move(id);
  client.stored_edit_generation = session.generation;
  client.next_due = now + kRecoveryInterval;
}

void tick(Session& session, RecoveryClient& client, base::MonotonicTime now) {
  auto reply = client.replies.try_recv();
  if (reply) {
    handle_reply(session, client, std::move(*reply), now);
  } else if (reply.error() == base::RecvError::Disconnected) {
    client.busy = false;
    client.available = false;
    if (!client.error) client.error = std::string(kRecoveryUnavailableText);
  }

  if (client.document_generation != session.document_serial) {
    // Another document was installed: its first snapshot starts a new
    // record, and the old record stays listed.
    client.document_generation = session.document_serial;
    client.current_id.reset();
    client.stored_edit_generation.reset();
  }

  if (!client.busy && client.ready && client.available) {
    if (session.modified && !session.password) {
      if (client.stored_edit_generation != session.generation && now >= client.next_due)
        send_snapshot(session, client, now);
    } else if (client.current_id) {
      auto sent = recovery_send(client, RecoveryRequest{RecoveryRequest::Discard{*client.current_id}});
      if (!sent) client.error = std::move(sent.error());
    }
  }
  if (client.error) session.notice = *client.error;
}

// Waits for one reply; none when the worker is gone.
std::optional<RecoveryReply> wait_reply(RecoveryClient& client) {
  auto reply = client.replies.recv();
  if (!reply) return std::nullopt;
  return std::move(*reply);
}

std::expected<void, std::string> discard_before_protect(Session& session, RecoveryClient& client) {
  if (client.document_generation != session.document_serial || !client.current_id) return {};
  if (client.busy) {
    auto reply = wait_reply(client);
    if (!reply) return std::unexpected(std::string(kRecoveryClosedReceiveText));
    take_reply_state(client, *reply);
    if (std::holds_alternative<RecoveryReply::Loaded>(reply->outcome))
      return std::unexpected(std::string(kRecoveryFinishFirstText));
  }
  if (auto sent = recovery_send(client, RecoveryRequest{RecoveryRequest::Discard{*client.current_id}}); !sent)
    return std::unexpected(std::move(sent.error()));
  auto reply = wait_reply(client);
  if (!reply) return std::unexpected(std::string(kRecoveryClosedReceiveText));
  client.busy = false;
  client.copies = std::move(reply->copies);
  if (auto* failed = std::get_if<RecoveryReply::Failed>(&reply->outcome))
    return std::unexpected(std::move(failed->text));
  client.current_id.reset();
  client.stored_edit_generation.reset();
  return {};
}

std::optional<std::string> shutdown(Session& session, RecoveryClient& client) {
  std::optional<std::string> failure;
  if (client.busy) {
    auto reply = wait_reply(client);
    if (!reply) return std::string(kRecoveryClosedReceiveText);
    take_reply_state(client, *reply);
    // A copy still loading is not installed at exit.
    if (auto* failed = std::get_if<RecoveryReply::Failed>(&reply->outcome)) failure = std::move(failed->text);
  }
  if (client.document_generation != session.document_serial || !client.current_id) return failure;
  // Unsaved changes keep their copy for the next start.
  if (session.modified && !session.password) return failure;
  if (auto sent = recovery_send(client, RecoveryRequest{RecoveryRequest::Discard{*client.current_id}}); !sent)
    return std::move(sent.error());
  auto reply = wait_reply(client);
  if (!reply) return std::string(kRecoveryClosedReceiveText);
  client.busy = false;
  client.copies = std::move(reply->copies);
  if (auto* failed = std::get_if<RecoveryReply::Failed>(&reply->outcome)) return std::move(failed->text);
  client.current_id.reset();
  client.stored_edit_generation.reset();
  return failure;
}

}  // namespace

std::string recovery_display_name(const Session& session) {
  if (!session.path) return std::string(kUntitledDraftName);
  const std::string name = fs::path(*session.path).filename().string();
  if (name.empty()) return std::string(kUntitledDraftName);
  return lossy_utf8(name);
}

std::expected<void, std::string> recovery_send(RecoveryClient& client, RecoveryRequest request) {
  if (!client.available) return std::unexpected(std::string(kRecoveryUnavailableText));
  if (client.busy) return std::unexpected(std::string(kRecoveryBusyText));
  auto sent = client.requests.try_send(std::move(request));
  if (!sent) {
    using Kind = base::TrySendError<RecoveryRequest>::Kind;
    return std::unexpected(std::string(sent.error().kind == Kind::Full ? "sending on a full channel"
                                                                       : "sending on a closed channel"));
  }
  client.busy = true;
  client.error.reset();
  return {};
}

void recovery_worker_loop(base::Receiver<RecoveryRequest> requests, base::Sender<RecoveryReply> replies,
                          fs::path root, std::function<void()> wake, RecoveryStoreOptions options) {
  auto deliver = [&](RecoveryReply reply) {
    if (!replies.send(std::move(reply))) return false;
    if (wake) wake();
    return true;
  };
  auto opened = recovery_open_store(std::move(root), std::move(options));
  if (!opened) {
    RecoveryReply failed;
    failed.outcome = RecoveryReply::Failed{std::move(opened.error())};
    (void)deliver(std::move(failed));
    return;
  }
  RecoveryStore& store = *opened;
  {
    RecoveryReply first;
    if (auto scanned = recovery_scan(store); scanned)
      first.outcome = RecoveryReply::Done{};
    else
      first.outcome = RecoveryReply::Failed{std::move(scanned.error())};
    first.copies = recovery_list(store);
    if (!deliver(std::move(first))) return;
  }
  for (;;) {
    auto request = requests.recv();
    if (!request) return;
    if (!deliver(answer(store, std::move(*request)))) return;
  }
}

std::expected<void, std::string> recovery_start(Session& session, fs::path root, std::function<void()> wake,
                                                RecoveryStoreOptions options) {
  auto [request_sender, request_receiver] = base::bounded_channel<RecoveryRequest>(1);
  auto [reply_sender, reply_receiver] = base::channel<RecoveryReply>();
  auto body = [requests = std::move(request_receiver), replies = std::move(reply_sender), root = std::move(root),
               wake = std::move(wake), options = std::move(options)]() mutable {
    base::set_current_thread_name("inkwright-recovery");
    // Nothing may escape a detached thread; a fault ends the worker, which
    // the client sees as a closed channel.
    try {
      recovery_worker_loop(std::move(requests), std::move(replies), std::move(root), std::move(wake),
                           std::move(options));
    } catch (...) {
      base::report_panic(std::nullopt, base::exception_message(std::current_exception()));
    }
  };
  try {
    std::thread(std::move(body)).detach();
  } catch (const std::system_error& error) {
    return std::unexpected(error.code().message());
  }
  put_recovery_client(session, std::make_shared<RecoveryClient>(std::move(request_sender), std::move(reply_receiver),
                                                                base::monotonic_now() + kRecoveryInterval));
  return {};
}

void recovery_tick(Session& session) { recovery_tick_at(session, base::monotonic_now()); }

void recovery_tick_at(Session& session, base::MonotonicTime now) {
  // The client is out of the session while the tick runs, so a restore that
  // installs another document cannot touch it.
  std::shared_ptr<RecoveryClient> client = take_recovery_client(session);
  if (!client) return;
  tick(session, *client, now);
  put_recovery_client(session, std::move(client));
}

void recovery_shutdown(Session& session) {
  std::shared_ptr<RecoveryClient> client = take_recovery_client(session);
  if (!client) return;
  if (auto failure = shutdown(session, *client))
    base::log_warn(kRecoveryLogTarget, "recovery: " + *failure);
  put_recovery_client(session, std::move(client));
}

std::expected<void, CommandError> recovery_discard_before_protect(Session& session) {
  std::shared_ptr<RecoveryClient> client = take_recovery_client(session);
  if (!client) return {};
  auto discarded = discard_before_protect(session, *client);
  put_recovery_client(session, std::move(client));
  if (!discarded) return std::unexpected(CommandError::failed(std::move(discarded.error())));
  return {};
}

}  // namespace inkwright::engine
