// Snapshot names, orders, ids, the capped writer and reading one snapshot file.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/recovery_files.h>
#include <engine/recovery_writer.h>

#include "recovery_test_support.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

using testing::StandInReader;
using testing::TempDir;

TEST(RecoveryFiles, SnapshotGenerationFromName) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> generation;
  };
  const Case cases[] = {
      {"snapshot-007.json", 7},
      {"snapshot-+7.json", 7},
      {"snapshot-00000000000000000001.json", 1},
      {"snapshot-18446744073709551615.json", 18446744073709551615ull},
      {"snapshot-18446744073709551616.json", std::nullopt},
      {"snapshot-.json", std::nullopt},
      {"snapshot-+.json", std::nullopt},
      {"snapshot--1.json", std::nullopt},
      {"snapshot-1.JSON", std::nullopt},
      {"snapshot-1a.json", std::nullopt},
      {"snapshot-++1.json", std::nullopt},
      {"pending-1.json", std::nullopt},
      {"dir/snapshot-12.json", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(snapshot_generation(c.name), c.generation);
  }
  EXPECT_EQ(snapshot_file_name(1), "snapshot-00000000000000000001.json");
  EXPECT_EQ(snapshot_generation(snapshot_file_name(18446744073709551615ull)), 18446744073709551615ull);
}

TEST(RecoveryFiles, PendingNamesAndIds) {
  auto pending = new_pending_file_name();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->size(), 44u);
  EXPECT_TRUE(is_pending_file_name(*pending));
  EXPECT_TRUE(is_pending_file_name("pending-0123456789ABCDEF0123456789abcdef.tmp"));
  EXPECT_FALSE(is_pending_file_name("pending-0123456789abcdef0123456789abcde.tmp"));
  EXPECT_FALSE(is_pending_file_name("pending-0123456789abcdef0123456789abcdeg.tmp"));

  auto id = new_recovery_id();
  ASSERT_TRUE(id);
  EXPECT_TRUE(is_recovery_id(*id));
  EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(*id, *new_recovery_id());
  EXPECT_TRUE(is_recovery_id("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_FALSE(is_recovery_id("0123456789abcdef0123456789abcde"));
  EXPECT_FALSE(is_recovery_id("../456789abcdef0123456789abcdef01"));
}

TEST(RecoveryFiles, Orderings) {
  std::vector<std::filesystem::path> files = {"r/snapshot-2.json", "r/other.json", "r/snapshot-10.json",
                                              "r/snapshot-9.json", "r/notes.json"};
  snapshot_newest_first(files);
  const std::vector<std::filesystem::path> expected = {"r/other.json", "r/notes.json", "r/snapshot-10.json",
                                                       "r/snapshot-9.json", "r/snapshot-2.json"};
  EXPECT_EQ(files, expected);

  std::vector<RecoveryInfo> copies = {{"b", "x", "2024-04-30T23:59:59Z"},
                                      {"c", "x", "2024-05-01T10:00:00Z"},
                                      {"a", "x", "2024-04-30T23:59:59Z"}};
  recovery_copies_order(copies);
  EXPECT_EQ(copies[0].id, "c");
  EXPECT_EQ(copies[1].id, "a");
  EXPECT_EQ(copies[2].id, "b");
}

// The envelope of a snapshot as the writer produces it.
std::string envelope(std::string_view id, std::uint32_t version) {
  return "{\"version\":" + std::to_string(version) + ",\"info\":{\"id\":\"" + std::string(id) +
         "\",\"name\":\"n\",\"savedAt\":\"2024-01-01T00:00:00Z\"},\"generation\":1,\"document\":" +
         native::docjson_document_compact_text(doc::document_from_plain_text("x")) + "}";
}

TEST(RecoveryFiles, ReadSnapshotChecksEnvelope) {
  TempDir dir;
  StandInReader stand_in;
  stand_in.add(doc::document_from_plain_text("x"));
  struct Case {
    const char* label;
    std::string text;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"valid", envelope(testing::kIdA, 1), std::nullopt},
      {"upper-case id", envelope("0123456789ABCDEF0123456789ABCDEF", 1), std::nullopt},
      {"version 2", envelope(testing::kIdA, 2), "unsupported recovery file"},
      {"short id", envelope("0123456789abcdef0123456789abcde", 1), "unsupported recovery file"},
      {"long id", envelope("0123456789abcdef0123456789abcdef0", 1), "unsupported recovery file"},
      {"id not hex", envelope("0123456789abcdef0123456789abcdeg", 1), "unsupported recovery file"},
      {"damaged", "{\"version\":1,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto path = dir.path / "snapshot-1.json";
    testing::write_text(path, c.text);
    auto read = read_recovery_snapshot_file(path, stand_in.reader());
    if (c.error) {
      ASSERT_FALSE(read);
      // A damaged file gives the JSON reader's own text.
      if (c.error->empty()) {
        EXPECT_FALSE(read.error().empty());
      } else {
        EXPECT_EQ(read.error(), *c.error);
      }
    } else {
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ(read->document, doc::document_from_plain_text("x"));
    }
  }
}

TEST(RecoveryFiles, ReadSnapshotRefusesOddFilesAndSizes) {
  TempDir dir;
  const std::string too_big_or_odd = "not a regular recovery file, or it exceeds 256 MiB";
  const auto sized = [&](const char* name, std::uint64_t size) {
    const auto path = dir.path / name;
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return path;
  };
  // The reader is reached only when the file passes the checks.
  const SnapshotStreamReader refusing = [](base::JsonStreamSource) -> std::expected<Snapshot, std::string> {
    return std::unexpected(std::string("reached the reader"));
  };
  std::filesystem::create_directory(dir.path / "folder");
  std::filesystem::create_symlink(sized("target", 10), dir.path / "link");
  struct Case {
    const char* label;
    std::filesystem::path path;
    std::string error;
  };
  const Case cases[] = {
      {"exactly 256 MiB", sized("full", kRecoverySnapshotLimit), "reached the reader"},
      {"one byte more", sized("over", kRecoverySnapshotLimit + 1), too_big_or_odd},
      {"folder", dir.path / "folder", too_big_or_odd},
      {"link", dir.path / "link", too_big_or_odd},
      {"missing", dir.path / "missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto read = read_recovery_snapshot_file(c.path, refusing);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
}

// --- The capped writer ------------------------------------------------------

struct WrittenFile {
  TempDir dir;
  std::filesystem::path path = dir.path / "out";
  int open() const { return ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600); }
  std::string text() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(RecoveryCappedWriter, RefusesPastTheBudget) {
  struct Case {
    const char* label;
    std::uint64_t budget;
    std::vector<std::string> writes;
    std::size_t accepted;  // writes that succeed before the first refusal
  };
  const Case cases[] = {
      {"zero budget, empty write", 0, {""}, 1},
      {"zero budget", 0, {"a"}, 0},
      {"exact fit, then one more", 5, {"hello", "!"}, 1},
      {"12 bytes with 10 left", 10, {"0123456789ab"}, 0},
      {"small pieces", 6, {"ab", "cd", "ef", ""}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WrittenFile file;
    std::string expected;
    {
      CappedWriter writer(file.open(), c.budget);
      std::size_t accepted = 0;
      for (const std::string& piece : c.writes) {
        auto written = capped_write_all(writer, piece);
        if (!written) {
          EXPECT_EQ(written.error(), kRecoverySizeLimitText);
          break;
        }
        expected += piece;
        ++accepted;
      }
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(writer.limit_hit(), c.accepted < c.writes.size());
      EXPECT_EQ(writer.remaining(), c.budget - expected.size());
      // A refusal is sticky, but later writes are still judged by the budget.
      if (writer.limit_hit()) {
        EXPECT_TRUE(capped_write_all(writer, ""));
        EXPECT_TRUE(writer.limit_hit());
      }
    }
    EXPECT_EQ(file.text(), expected);
  }
}

TEST(RecoveryCappedWriter, LongWritesGoStraightToTheFile) {
  WrittenFile file;
  const std::string small = "head:";
  const std::string big(CappedWriter::kBufferSize * 3 + 17, 'x');
  {
    CappedWriter writer(file.open(), 1 << 20);
    ASSERT_TRUE(capped_write_all(writer, small));
    ASSERT_TRUE(capped_write_all(writer, big));
    EXPECT_EQ(writer.remaining(), (1u << 20) - small.size() - big.size());
    // Both are with the file before any flush: the buffer was emptied first.
    EXPECT_EQ(file.text(), small + big);
    ASSERT_TRUE(writer.sync_and_close());
  }
  EXPECT_EQ(file.text(), small + big);
}

TEST(RecoveryCappedWriter, InfoFieldAndValue) {
  const RecoveryInfo info{std::string(testing::kIdA), "My \"quoted\"\\ name\n", "2024-05-01T10:00:00Z"};
  WrittenFile file;
  {
    CappedWriter writer(file.open(), 1 << 16);
    bool has_member = false;
    ASSERT_TRUE(write_recovery_info_field(writer, has_member, "info", info));
    EXPECT_TRUE(has_member);
    ASSERT_TRUE(write_recovery_info_field(writer, has_member, "again", info));
  }
  const std::string object = "{\"id\":\"0123456789abcdef0123456789abcdef\",\"name\":\"My \\\"quoted\\\"\\\\ name\\n\","
                             "\"savedAt\":\"2024-05-01T10:00:00Z\"}";
  EXPECT_EQ(file.text(), "\"info\":" + object + ",\"again\":" + object);
  EXPECT_EQ(base::to_json_text(recovery_info_to_value(info)), object);

  // A refused member reports the size error through the JSON writer's error.
  WrittenFile small;
  CappedWriter writer(small.open(), 10);
  bool has_member = false;
  auto refused = write_recovery_info_field(writer, has_member, "info", info);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, kRecoverySizeLimitText);
  EXPECT_TRUE(writer.limit_hit());
}

TEST(RecoveryCappedWriter, EnvelopeForm) {
  WrittenFile file;
  const doc::Document document = doc::document_from_plain_text("body");
  {
    CappedWriter writer(file.open(), 1 << 20);
    ASSERT_TRUE(write_snapshot_envelope(writer, RecoveryInfo{"i", "n", "s"}, 42, document));
  }
  EXPECT_EQ(file.text(), "{\"version\":1,\"info\":{\"id\":\"i\",\"name\":\"n\",\"savedAt\":\"s\"},\"generation\":42,"
                         "\"document\":" +
                             native::docjson_document_compact_text(document) + "}");
}

}  // namespace
}  // namespace inkwright::engine
