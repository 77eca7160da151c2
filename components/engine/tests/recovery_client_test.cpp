// The recovery client: the `file.recover` command's arguments and replies,
// and full tick cycles against the worker thread.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <doc/paragraph.h>
#include <engine/dispatch.h>
#include <engine/recovery_client.h>
#include <engine/recovery_command.h>
#include <engine/session.h>

#include "recovery_test_support.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::kIdA;
using testing::kIdB;
using testing::StandInReader;
using testing::TempDir;

base::JsonValue parse(std::string_view text) { return *base::parse_json(text); }

// --- The command, against a client whose channels the test holds -------------

struct CommandFixture {
  Session session = session_new(doc::document_from_plain_text("text"));
  std::optional<base::Receiver<RecoveryRequest>> requests;
  std::optional<base::Sender<RecoveryReply>> replies;

  RecoveryClient& attach() {
    auto [request_sender, request_receiver] = base::bounded_channel<RecoveryRequest>(1);
    auto [reply_sender, reply_receiver] = base::channel<RecoveryReply>();
    requests.emplace(std::move(request_receiver));
    replies.emplace(std::move(reply_sender));
    auto client = std::make_shared<RecoveryClient>(std::move(request_sender), std::move(reply_receiver),
                                                   base::monotonic_now());
    client->ready = true;
    client->busy = false;
    client->copies = {{std::string(kIdA), "a.docx", "2024-05-01T10:00:00Z"}};
    put_recovery_client(session, client);
    return *client;
  }
  ~CommandFixture() { put_recovery_client(session, nullptr); }
};

TEST(RecoveryCommand, ArgumentErrors) {
  struct Case {
    const char* args;
    bool with_client;
    CommandError error;
  };
  const std::string upper(
      "0123456789ABCDEF0123456789ABCDEF");
  const Case cases[] = {
      {R"({"restore": "x", "discard": "y"})", false, CommandError::bad_parameters("choose restore or discard")},
      {R"({"restore": 5})", false, CommandError::not_available("local recovery requires the desktop host")},
      {R"({"discard": "x"})", false, CommandError::not_available("local recovery requires the desktop host")},
      {R"({"refresh": false})", false, CommandError::not_available("local recovery requires the desktop host")},
      {R"({"restore": 5})", true, CommandError::bad_parameters("restore must be a recovery id")},
      {R"({"discard": null})", true, CommandError::bad_parameters("discard must be a recovery id")},
      {R"({"refresh": false})", true, CommandError::bad_parameters("refresh must be true")},
      {R"({"refresh": "true"})", true, CommandError::bad_parameters("refresh must be true")},
      {R"({"restore": "0123456789ABCDEF0123456789ABCDEF"})", true, CommandError::failed("no such recovery copy")},
      {R"({"discard": "fedcba9876543210fedcba9876543210"})", true, CommandError::failed("no such recovery copy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CommandFixture f;
    if (c.with_client) f.attach();
    auto result = file_recover(f.session, parse(c.args));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), c.error);
    if (c.with_client) {
      EXPECT_FALSE(session_recovery_client(f.session)->busy);
      EXPECT_EQ(f.requests->try_recv().error(), base::RecvError::Empty);
    }
  }
}

TEST(RecoveryCommand, StatusAndRequests) {
  CommandFixture f;
  // Outside the desktop program the status is all off, through the dispatcher too.
  for (const char* args : {"null", "{}", R"({"other": 1})"}) {
    SCOPED_TRACE(args);
    auto result = session_execute(f.session, "file.recover", parse(args));
    ASSERT_TRUE(result) << result.error().display();
    EXPECT_EQ(base::to_json_text(*result), R"({"busy":false,"documents":[],"enabled":false,"error":null})");
  }

  RecoveryClient& client = f.attach();
  client.error = "earlier failure";
  auto status = file_recover(f.session, parse("{}"));
  ASSERT_TRUE(status);
  EXPECT_EQ(base::to_json_text(*status),
            R"({"busy":false,"documents":[{"id":"0123456789abcdef0123456789abcdef","name":"a.docx",)"
            R"("savedAt":"2024-05-01T10:00:00Z"}],"enabled":true,"error":"earlier failure"})");

  auto restore = file_recover(f.session, parse(R"({"restore": "0123456789abcdef0123456789abcdef"})"));
  ASSERT_TRUE(restore);
  EXPECT_EQ(*restore->find("busy"), base::JsonValue(true));
  EXPECT_TRUE(restore->find("error")->is_null());  // a successful send clears it
  auto sent = f.requests->try_recv();
  ASSERT_TRUE(sent);
  auto* load = std::get_if<RecoveryRequest::Load>(&sent->value);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->id, kIdA);
  EXPECT_EQ(load->document_generation, f.session.document_serial);
  EXPECT_EQ(load->edit_generation, f.session.generation);

  auto busy = file_recover(f.session, parse(R"({"refresh": true})"));
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error(), CommandError::failed("recovery is busy; try again when it finishes"));

  // Discarding the current document's own record counts its content as stored.
  client.busy = false;
  client.current_id = std::string(kIdA);
  f.session.generation += 3;
  ASSERT_TRUE(file_recover(f.session, parse(R"({"discard": "0123456789abcdef0123456789abcdef"})")));
  EXPECT_EQ(client.stored_edit_generation, f.session.generation);
  sent = f.requests->try_recv();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(std::holds_alternative<RecoveryRequest::Discard>(sent->value));

  client.busy = false;
  client.available = false;
  auto gone = file_recover(f.session, parse(R"({"refresh": true})"));
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error(), CommandError::failed("recovery worker is unavailable"));
}

TEST(RecoveryTick, WaitsForTheStartUpReply) {
  CommandFixture f;
  RecoveryClient& client = f.attach();
  client.ready = false;
  client.busy = true;
  f.session.modified = true;
  const auto later = base::monotonic_now() + 1h;
  recovery_tick_at(f.session, later);
  EXPECT_EQ(f.requests->try_recv().error(), base::RecvError::Empty);

  RecoveryReply scanned;
  scanned.outcome = RecoveryReply::Done{};
  ASSERT_TRUE(f.replies->send(std::move(scanned)));
  recovery_tick_at(f.session, later);
  EXPECT_TRUE(client.ready);
  auto sent = f.requests->try_recv();
  ASSERT_TRUE(sent);
  auto* store = std::get_if<RecoveryRequest::Store>(&sent->value);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->snapshot.version, 1u);
  EXPECT_EQ(store->snapshot.generation, 0u);
  EXPECT_EQ(store->snapshot.info.id, client.current_id);
  EXPECT_EQ(store->snapshot.document, f.session.document);

  // A failed store is tried again after ten seconds, unless it cannot succeed.
  for (const bool no_retry : {false, true}) {
    SCOPED_TRACE(no_retry);
    RecoveryReply failed;
    failed.outcome = RecoveryReply::Failed{"disk trouble"};
    failed.no_retry = no_retry;
    ASSERT_TRUE(f.replies->send(std::move(failed)));
    recovery_tick_at(f.session, later);
    EXPECT_EQ(f.session.notice, "disk trouble");
    EXPECT_FALSE(f.requests->try_recv());
    recovery_tick_at(f.session, later + 11s);
    EXPECT_EQ(f.requests->try_recv().has_value(), !no_retry);
    client.busy = false;
  }
}

// --- Tick cycles with the worker thread ----------------------------------------

// Counts the worker's wake-ups; the test waits on it with a time limit.
struct Waker {
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  std::function<void()> callback() const {
    return [s = state] {
      {
        std::lock_guard lock(s->mutex);
        ++s->count;
      }
      s->changed.notify_all();
    };
  }
};

struct TickFixture {
  TempDir dir;
  fs::path root = dir.path / "recovery";
  StandInReader stand_in;
  Waker waker;
  Session session = session_new(doc::document_from_plain_text("start"));
  base::MonotonicTime start = base::monotonic_now();

  void launch() {
    RecoveryStoreOptions options;
    options.read_snapshot = stand_in.reader();
    ASSERT_TRUE(recovery_start(session, root, waker.callback(), std::move(options)));
  }
  RecoveryClient& client() { return *session_recovery_client(session); }
  base::MonotonicTime at(std::chrono::seconds offset) const { return start + offset; }

  // Ticks until the request in flight has its reply, waiting for the worker
  // at most ten seconds in all.
  void settle(base::MonotonicTime now) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      int seen = 0;
      {
        std::lock_guard lock(waker.state->mutex);
        seen = waker.state->count;
      }
      recovery_tick_at(session, now);
      if (!client().busy) return;
      std::unique_lock lock(waker.state->mutex);
      if (!waker.state->changed.wait_until(lock, deadline, [&] { return waker.state->count != seen; })) {
        FAIL() << "the recovery worker did not answer";
        return;
      }
    }
  }
  // An edit as the dispatcher records it.
  void edit(std::string_view text) {
    session.document = doc::document_from_plain_text(text);
    stand_in.add(session.document);
    ++session.generation;
    session.modified = true;
  }
  ~TickFixture() { put_recovery_client(session, nullptr); }
};

TEST(RecoveryTick, StoresAtMostEveryTenSecondsAndDiscardsAfterSave) {
  TickFixture f;
  f.launch();
  EXPECT_TRUE(f.client().busy);
  f.edit("first edit");
  f.settle(f.at(1s));
  EXPECT_TRUE(f.client().ready);
  EXPECT_FALSE(f.client().current_id);  // not due yet: started less than 10 s ago

  recovery_tick_at(f.session, f.at(11s));
  ASSERT_TRUE(f.client().busy);
  ASSERT_TRUE(f.client().current_id);
  const std::string id = *f.client().current_id;
  f.settle(f.at(11s));
  ASSERT_EQ(f.client().copies.size(), 1u);
  EXPECT_EQ(f.client().copies[0].id, id);
  EXPECT_EQ(f.client().copies[0].name, "Untitled draft");
  EXPECT_TRUE(fs::exists(f.root / id / "snapshot-00000000000000000001.json"));

  // No edit, nothing sent; an edit waits for the interval.
  recovery_tick_at(f.session, f.at(30s));
  EXPECT_FALSE(f.client().busy);
  f.edit("second edit");
  recovery_tick_at(f.session, f.at(15s));
  EXPECT_FALSE(f.client().busy);
  f.session.path = "/work/letters/Letter.docx";
  recovery_tick_at(f.session, f.at(21s));
  ASSERT_TRUE(f.client().busy);
  f.settle(f.at(21s));
  ASSERT_EQ(f.client().copies.size(), 1u);
  EXPECT_EQ(f.client().copies[0].name, "Letter.docx");
  EXPECT_TRUE(fs::exists(f.root / id / "snapshot-00000000000000000002.json"));

  // Saved: the record goes.
  f.session.modified = false;
  recovery_tick_at(f.session, f.at(22s));
  ASSERT_TRUE(f.client().busy);
  f.settle(f.at(22s));
  EXPECT_TRUE(f.client().copies.empty());
  EXPECT_FALSE(f.client().current_id);
  EXPECT_FALSE(fs::exists(f.root / id));
  EXPECT_FALSE(f.client().error);
  recovery_shutdown(f.session);
}

TEST(RecoveryTick, RestoresACopyAndRefusesAStaleOne) {
  TickFixture f;
  f.launch();
  f.settle(f.at(0s));
  f.edit("saved in the copy");
  recovery_tick_at(f.session, f.at(11s));
  const std::string id = *f.client().current_id;
  f.settle(f.at(11s));

  // Another document: the old record stays listed, the new one starts afresh.
  session_replace_document(f.session, doc::document_from_plain_text("another"));
  recovery_tick_at(f.session, f.at(12s));
  EXPECT_FALSE(f.client().current_id);
  ASSERT_EQ(f.client().copies.size(), 1u);

  // A restore refused because the document changed while it loaded.
  ASSERT_TRUE(session_execute(f.session, "file.recover", parse(R"({"restore": ")" + id + R"("})")));
  ++f.session.generation;
  f.settle(f.at(13s));
  EXPECT_EQ(f.client().error, std::string(kRecoveryCancelledText));
  EXPECT_EQ(f.session.notice, std::string(kRecoveryCancelledText));
  EXPECT_EQ(f.session.document, doc::document_from_plain_text("another"));

  auto restored = session_execute(f.session, "file.recover", parse(R"({"restore": ")" + id + R"("})"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(*restored->find("busy"), base::JsonValue(true));
  f.session.path = "/somewhere/else.docx";
  f.settle(f.at(14s));
  EXPECT_EQ(f.session.document, doc::document_from_plain_text("saved in the copy"));
  EXPECT_FALSE(f.session.path);
  EXPECT_TRUE(f.session.modified);
  EXPECT_EQ(f.client().current_id, id);
  // Not written again until edited.
  recovery_tick_at(f.session, f.at(60s));
  EXPECT_FALSE(f.client().busy);

  // At exit with unsaved changes the record stays for the next start.
  recovery_shutdown(f.session);
  EXPECT_TRUE(fs::exists(f.root / id / "snapshot-00000000000000000001.json"));
}

TEST(RecoveryTick, ProtectionRemovesTheRecordFirst) {
  TickFixture f;
  f.launch();
  f.settle(f.at(0s));
  f.edit("to protect");
  recovery_tick_at(f.session, f.at(11s));
  const std::string id = *f.client().current_id;
  // The store is still in flight: the step waits for it, then discards.
  ASSERT_TRUE(recovery_discard_before_protect(f.session));
  EXPECT_FALSE(f.client().current_id);
  EXPECT_FALSE(fs::exists(f.root / id));

  // A restore still loading makes protection fail.
  f.edit("again");
  recovery_tick_at(f.session, f.at(30s));
  const std::string second = *f.client().current_id;
  f.settle(f.at(30s));
  ASSERT_TRUE(file_recover(f.session, parse(R"({"restore": ")" + second + R"("})")));
  auto refused = recovery_discard_before_protect(f.session);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), CommandError::failed(std::string(kRecoveryFinishFirstText)));
  EXPECT_EQ(f.session.document, doc::document_from_plain_text("again"));  // the copy was dropped
  recovery_shutdown(f.session);
}

TEST(RecoveryTick, UnopenableRootMakesTheWorkerUnavailable) {
  TickFixture f;
  testing::write_text(f.root, "a file where the folder should be");
  f.launch();
  f.settle(f.at(0s));
  EXPECT_TRUE(f.client().error);
  const std::string open_error = *f.client().error;
  // The worker ends right after its reply; the next ticks notice.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (f.client().available && std::chrono::steady_clock::now() < deadline) {
    recovery_tick_at(f.session, f.at(1s));
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(f.client().available);
  EXPECT_EQ(f.client().error, open_error);  // the first failure is kept
  EXPECT_EQ(f.session.notice, open_error);
  f.edit("x");
  recovery_tick_at(f.session, f.at(20s));
  EXPECT_FALSE(f.client().busy);
  recovery_shutdown(f.session);
}

}  // namespace
}  // namespace inkwright::engine
