// The recovery store on disk: records, generations, budgets, locks shared
// between two stores, and damaged files.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <doc/table_ops.h>
#include <engine/recovery_files.h>
#include <engine/recovery_store.h>
#include <engine/recovery_writer.h>

#include "recovery_test_support.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;
using testing::kIdA;
using testing::kIdB;
using testing::make_snapshot;
using testing::StandInReader;
using testing::TempDir;

struct StoreFixture {
  TempDir dir;
  fs::path root = dir.path / "profile" / "recovery";
  StandInReader stand_in;

  RecoveryStore open(RecoveryStoreOptions options = {}) {
    options.read_snapshot = stand_in.reader();
    auto store = recovery_open_store(root, std::move(options));
    EXPECT_TRUE(store) << store.error();
    return std::move(*store);
  }
  Snapshot snapshot(std::string_view id, std::string_view text, std::string saved_at = "2024-05-01T10:00:00Z") {
    doc::Document document = doc::document_from_plain_text(text);
    stand_in.add(document);
    return make_snapshot(std::string(id), "draft.docx", std::move(saved_at), std::move(document));
  }
  std::vector<std::string> names(std::string_view id) const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(root / std::string(id))) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
};

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(RecoveryStore, StoresGenerationsAndKeepsThePreviousOne) {
  StoreFixture f;
  RecoveryStore store = f.open();
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "one")));
  EXPECT_EQ(f.names(kIdA), (std::vector<std::string>{"owner.lock", "snapshot-00000000000000000001.json"}));
  EXPECT_EQ(mode_of(f.root), 0700u);
  EXPECT_EQ(mode_of(f.root / std::string(kIdA)), 0700u);
  EXPECT_EQ(mode_of(f.root / std::string(kIdA) / "owner.lock"), 0600u);
  EXPECT_EQ(mode_of(f.root / std::string(kIdA) / "snapshot-00000000000000000001.json"), 0600u);

  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "two")));
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "three")));
  EXPECT_EQ(f.names(kIdA), (std::vector<std::string>{"owner.lock", "snapshot-00000000000000000002.json",
                                                      "snapshot-00000000000000000003.json"}));
  auto loaded = recovery_load(store, kIdA);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->generation, 3u);
  EXPECT_EQ(loaded->document, doc::document_from_plain_text("three"));
  EXPECT_EQ(loaded->info.name, "draft.docx");
}

TEST(RecoveryStore, ScanListsLoadsAndDiscards) {
  StoreFixture f;
  {
    RecoveryStore first = f.open();
    ASSERT_TRUE(recovery_store(first, f.snapshot(kIdA, "older", "2024-04-30T23:59:59Z")));
    ASSERT_TRUE(recovery_store(first, f.snapshot(kIdB, "newer", "2024-05-01T10:00:00Z")));
  }
  // A crash left a pending file in one record, and a record with nothing
  // but its lock and a pending file.
  const std::string stale = "pending-00000000000000000000000000000000.tmp";
  testing::write_text(f.root / std::string(kIdA) / stale, "{");
  const std::string empty_id = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  fs::create_directory(f.root / empty_id);
  testing::write_text(f.root / empty_id / "owner.lock", "");
  testing::write_text(f.root / empty_id / stale, "{");
  testing::write_text(f.root / "notes.txt", "ignored");

  RecoveryStore store = f.open();
  ASSERT_TRUE(recovery_scan(store));
  const auto list = recovery_list(store);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, kIdB);  // newest first
  EXPECT_EQ(list[1].id, kIdA);
  EXPECT_FALSE(fs::exists(f.root / std::string(kIdA) / stale));
  EXPECT_FALSE(fs::exists(f.root / empty_id));

  auto loaded = recovery_load(store, kIdA);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->document, doc::document_from_plain_text("older"));
  EXPECT_EQ(recovery_load(store, empty_id).error(), "no such recovery copy");

  ASSERT_TRUE(recovery_discard(store, kIdA));
  EXPECT_FALSE(fs::exists(f.root / std::string(kIdA)));
  ASSERT_EQ(recovery_list(store).size(), 1u);
  EXPECT_TRUE(recovery_discard(store, kIdA));  // already gone
  EXPECT_EQ(recovery_discard(store, "../escape").error(), "invalid recovery id");
}

TEST(RecoveryStore, TwoStoresShareOneRoot) {
  StoreFixture f;
  RecoveryStore mine = f.open();
  RecoveryStore other = f.open();
  ASSERT_TRUE(recovery_store(mine, f.snapshot(kIdA, "mine")));
  ASSERT_TRUE(recovery_store(other, f.snapshot(kIdB, "theirs")));

  // Each store lists only what it can lock: its own records.
  ASSERT_TRUE(recovery_scan(other));
  ASSERT_EQ(recovery_list(other).size(), 1u);
  EXPECT_EQ(recovery_list(other)[0].id, kIdB);

  auto refused = recovery_store(other, f.snapshot(kIdA, "taken"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            "recovery copy is in use or cannot be locked: lock acquisition failed because the operation would block");
  EXPECT_FALSE(refused.error().no_retry);
  EXPECT_EQ(recovery_discard(other, kIdA).error(), refused.error().message);
  EXPECT_EQ(f.names(kIdA), (std::vector<std::string>{"owner.lock", "snapshot-00000000000000000001.json"}));

  // Once the owner is gone its record is free.
  mine = RecoveryStore{};
  ASSERT_TRUE(recovery_scan(other));
  EXPECT_EQ(recovery_list(other).size(), 2u);
}

TEST(RecoveryStore, SizeBudgets) {
  StoreFixture f;
  {
    RecoveryStoreOptions small;
    small.snapshot_limit = 64;
    RecoveryStore store = f.open(std::move(small));
    auto refused = recovery_store(store, f.snapshot(kIdA, "too large for sixty-four bytes"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, kRecoverySizeLimitText);
    EXPECT_TRUE(refused.error().no_retry);
    // A failed first store leaves no folder behind.
    EXPECT_FALSE(fs::exists(f.root / std::string(kIdA)));
  }
  // The folder budget counts the snapshots already there.
  RecoveryStore store = f.open();
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "first")));
  const auto used = fs::file_size(f.root / std::string(kIdA) / "snapshot-00000000000000000001.json");
  store.options.folder_limit = used + 10;
  auto refused = recovery_store(store, f.snapshot(kIdB, "second"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, kRecoverySizeLimitText);
  EXPECT_FALSE(fs::exists(f.root / std::string(kIdB)));
  // A refused next generation never costs the last valid one.
  refused = recovery_store(store, f.snapshot(kIdA, "grown"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(f.names(kIdA), (std::vector<std::string>{"owner.lock", "snapshot-00000000000000000001.json"}));
}

TEST(RecoveryStore, DamagedSnapshotsAreSkippedAndReplaced) {
  StoreFixture f;
  RecoveryStore store = f.open();
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "valid")));
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdB, "other")));
  const fs::path folder = f.root / std::string(kIdA);
  testing::write_text(folder / "snapshot-00000000000000000002.json", "{\"version\":1,\"info\":");
  // Generation 1's content under the name of generation 5: mismatched.
  fs::copy_file(folder / "snapshot-00000000000000000001.json", folder / "snapshot-5.json");

  ASSERT_TRUE(recovery_scan(store).error().starts_with("Some recovery files could not be read."));
  const auto list = recovery_list(store);
  ASSERT_EQ(list.size(), 2u);
  auto loaded = recovery_load(store, kIdA);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->generation, 1u);
  EXPECT_EQ(loaded->document, doc::document_from_plain_text("valid"));

  // The next store keeps the new generation and the valid one the list
  // pointed at, and drops the damaged ones.
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "next")));
  EXPECT_EQ(f.names(kIdA), (std::vector<std::string>{"owner.lock", "snapshot-00000000000000000001.json",
                                                      "snapshot-00000000000000000006.json"}));
}

// The store on the real reader of the native form: what it writes reads back
// as the same document, and a damaged file is refused with the reader's words.
TEST(RecoveryStore, RealReaderReadsBackWhatTheStoreWrote) {
  TempDir dir;
  const fs::path root = dir.path / "recovery";
  RecoveryStoreOptions options;
  options.read_snapshot = native_snapshot_stream_reader();
  auto store = recovery_open_store(root, std::move(options));
  ASSERT_TRUE(store) << store.error();

  doc::Document document = doc::document_from_plain_text("Caf\xC3\xA9 \"quoted\"\nsecond line\n\ttab");
  document.core.title = "Recovered";
  document.settings.trackChanges = true;
  document.body.push_back(doc::make_block(doc::table_new(2, 3, 432.0f)));
  auto stored = recovery_store(*store, make_snapshot(std::string(kIdA), "draft.docx", "2024-05-01T10:00:00Z", document));
  ASSERT_TRUE(stored) << stored.error().message;

  const fs::path file = root / std::string(kIdA) / "snapshot-00000000000000000001.json";
  auto read = read_recovery_snapshot_file(file, native_snapshot_stream_reader());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->generation, 1u);
  EXPECT_EQ(read->info.id, kIdA);
  EXPECT_TRUE(read->document == document);

  testing::write_text(file, "{\"version\":1,\"info\":{\"id\":\"x\"");
  auto damaged = read_recovery_snapshot_file(file, native_snapshot_stream_reader());
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error(), "EOF while parsing an object at line 1 column 29");
}

TEST(RecoveryStore, RefusalsOfStore) {
  StoreFixture f;
  RecoveryStore store = f.open();

  // A snapshot that does not read back whole is not kept.
  Snapshot unknown = make_snapshot(std::string(kIdA), "n", "s", doc::document_from_plain_text("never registered"));
  auto lost = recovery_store(store, unknown);
  ASSERT_FALSE(lost);
  EXPECT_EQ(lost.error().message, "unknown document");
  EXPECT_TRUE(lost.error().no_retry);
  doc::Document other = doc::document_from_plain_text("other");
  f.stand_in.add(other);
  RecoveryStore lying = f.open();
  lying.options.read_snapshot = [&](base::JsonStreamSource) -> std::expected<Snapshot, std::string> {
    return make_snapshot(std::string(kIdA), "n", "s", other);
  };
  lost = recovery_store(lying, f.snapshot(kIdA, "mine"));
  ASSERT_FALSE(lost);
  EXPECT_EQ(lost.error().message, kRecoveryFormatLostText);
  EXPECT_TRUE(lost.error().no_retry);
  EXPECT_FALSE(fs::exists(f.root / std::string(kIdA)));

  // An id that is not 32 hex digits never becomes a folder name.
  auto invalid = recovery_store(store, f.snapshot("../../outside", "x"));
  ASSERT_FALSE(invalid);
  EXPECT_EQ(invalid.error().message, "invalid recovery id");

  // A full root takes no new record, but existing records still store.
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "kept")));
  for (int i = 1; i < 128; ++i) {
    std::string id(32, '0');
    const std::string n = std::to_string(i);
    id.replace(32 - n.size(), n.size(), n);
    fs::create_directory(f.root / id);
  }
  auto full = recovery_store(store, f.snapshot(kIdB, "new"));
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().message, "recovery folder is full; discard an older copy");
  EXPECT_TRUE(full.error().no_retry);
  EXPECT_TRUE(recovery_store(store, f.snapshot(kIdA, "still")));
  fs::create_directory(f.root / std::string(kIdB));
  EXPECT_EQ(recovery_list_record_dirs(f.root).error(), "recovery folder has too many records");
}

TEST(RecoveryStore, DiscardKeepsFoldersWithForeignFiles) {
  StoreFixture f;
  RecoveryStore store = f.open();
  ASSERT_TRUE(recovery_store(store, f.snapshot(kIdA, "text")));
  const fs::path folder = f.root / std::string(kIdA);
  testing::write_text(folder / "my notes.txt", "keep me");
  EXPECT_EQ(recovery_discard(store, kIdA).error(), "recovery folder contains an unexpected entry");
  EXPECT_EQ(f.names(kIdA),
            (std::vector<std::string>{"my notes.txt", "owner.lock", "snapshot-00000000000000000001.json"}));
  ASSERT_TRUE(recovery_scan(store));
  EXPECT_EQ(recovery_list(store).size(), 1u);
}

}  // namespace
}  // namespace inkwright::engine
