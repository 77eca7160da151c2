// The UI side of crash recovery: a client in the session that talks to the
// recovery worker thread through two channels, a per-frame tick that sends
// snapshots and discards, and the blocking steps at exit and before a
// document gets a password.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <base/channel.h>
#include <base/platform.h>
#include <engine/command_error.h>
#include <engine/recovery_files.h>
#include <engine/recovery_store.h>

namespace inkwright::engine {

struct Session;

/// Earliest gap between two snapshots, and the delay before the first.
inline constexpr std::chrono::seconds kRecoveryInterval{10};

inline constexpr std::string_view kRecoveryUnavailableText = "recovery worker is unavailable";
inline constexpr std::string_view kRecoveryBusyText = "recovery is busy; try again when it finishes";
inline constexpr std::string_view kRecoveryClosedReceiveText = "receiving on a closed channel";
inline constexpr std::string_view kRecoveryCancelledText =
    "Recovery cancelled: the document changed while the copy was loading.";
inline constexpr std::string_view kRecoveryFinishFirstText = "finish recovery before protecting this document";

/// A request from the UI thread; each gets exactly one reply.
struct RecoveryRequest {
  struct Store {
    Snapshot snapshot;  ///< generation 0: the store assigns it
  };
  struct Scan {};
  struct Load {
    std::string id;
    std::uint64_t document_generation = 0;  ///< the session's, when asked
    std::uint64_t edit_generation = 0;
  };
  struct Discard {
    std::string id;
  };
  std::variant<Store, Scan, Load, Discard> value;
};

/// The worker's answer, with the list of copies after the operation.
struct RecoveryReply {
  struct Failed {
    std::string text;
  };
  struct Done {};
  struct Discarded {
    std::string id;
  };
  struct Loaded {
    std::uint64_t document_generation = 0;  ///< as the request gave them
    std::uint64_t edit_generation = 0;
    Snapshot snapshot;
  };
  std::variant<Failed, Done, Discarded, Loaded> outcome;
  std::vector<RecoveryInfo> copies;
  bool no_retry = false;  ///< a failed store whose content cannot be stored
};

/// The session's end of recovery. UI thread only.
struct RecoveryClient {
  RecoveryClient(base::Sender<RecoveryRequest> request_sender, base::Receiver<RecoveryReply> reply_receiver,
                 base::MonotonicTime first_due)
      : requests(std::move(request_sender)), replies(std::move(reply_receiver)), next_due(first_due) {}

  /// The session's document generation that `current_id` and
  /// `stored_edit_generation` belong to.
  std::optional<std::uint64_t> document_generation;
  /// The edit generation last sent for storing, or that counts as stored.
  std::optional<std::uint64_t> stored_edit_generation;
  base::Sender<RecoveryRequest> requests;  ///< capacity 1
  base::Receiver<RecoveryReply> replies;   ///< unbounded
  std::vector<RecoveryInfo> copies;        ///< from the latest reply
  std::optional<std::string> error;        ///< the latest failure, shown to the user
  std::optional<std::string> current_id;   ///< the current document's record
  base::MonotonicTime next_due;
  bool ready = false;     ///< the start-up scan has replied
  bool busy = true;       ///< a request is in flight
  bool available = true;  ///< the worker is alive
};

/// Starts the worker thread "inkwright-recovery" on `root` and puts a new
/// client into the session (dropping any earlier one). `wake` runs on the
/// worker after each reply. Fails with the system's text when the thread
/// cannot start; the session is then unchanged.
[[nodiscard]] std::expected<void, std::string> recovery_start(Session& session, std::filesystem::path root,
                                                              std::function<void()> wake,
                                                              RecoveryStoreOptions options = {});
/// Queues a request without waiting; fails when the worker is gone, a request
/// is in flight or the channel refuses it. Success clears `error`.
[[nodiscard]] std::expected<void, std::string> recovery_send(RecoveryClient& client, RecoveryRequest request);
/// Once per frame: takes one reply, then sends a due snapshot or a discard.
/// Never waits.
void recovery_tick(Session& session);
/// The same at a given monotonic time.
void recovery_tick_at(Session& session, base::MonotonicTime now);
/// At exit: waits for a request in flight, then removes the current record
/// unless the document still has unsaved changes. Failures are logged.
void recovery_shutdown(Session& session);
/// Before a document gets a password: removes its record and waits for the
/// worker. Fails (as Failed) when that fails or a restore is still loading.
[[nodiscard]] std::expected<void, CommandError> recovery_discard_before_protect(Session& session);

/// The worker thread's body: opens the store, answers with the start-up
/// scan, then answers each request in order until the request channel closes
/// or a reply cannot be delivered.
void recovery_worker_loop(base::Receiver<RecoveryRequest> requests, base::Sender<RecoveryReply> replies,
                          std::filesystem::path root, std::function<void()> wake, RecoveryStoreOptions options);

/// The display name of a copy of the session's document: its file's name
/// (invalid UTF-8 replaced), else "Untitled draft".
[[nodiscard]] std::string recovery_display_name(const Session& session);

/// The session's client, or null when recovery is not running.
[[nodiscard]] RecoveryClient* session_recovery_client(Session& session);
[[nodiscard]] const RecoveryClient* session_recovery_client(const Session& session);
/// Takes the client out of the session (null when there is none).
[[nodiscard]] std::shared_ptr<RecoveryClient> take_recovery_client(Session& session);
/// Puts a client into the session, dropping the one there; null removes it.
void put_recovery_client(Session& session, std::shared_ptr<RecoveryClient> client);

}  // namespace inkwright::engine
