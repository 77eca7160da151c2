// Bounded reads, folder listings and renames.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_policy.h"
#include "engine/file_read.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

using testing::TempDir;
using testing::write_text;

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string text_of(const FileBytes& b) { return std::string(b.begin(), b.end()); }

TEST(ReadDocumentFile, RefusesWhatIsNotARegularFile) {
  TempDir dir;
  write_text(dir.path / "a.docx", "PK");
  write_text(dir.path / "empty.txt", "");
  fs::create_directory(dir.path / "book.docx");
  ASSERT_EQ(::mkfifo((dir.path / "pipe.docx").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    std::string result;  // bytes, or the whole message when `fails`
    bool fails;
  };
  const std::vector<Case> kCases = {
      {dir.path / "a.docx", "PK", false},
      {dir.path / "empty.txt", "", false},
      {dir.path / "book.docx", (dir.path / "book.docx").string() + ": not a file", true},
      // A pipe would block a read forever; it is not a file.
      {dir.path / "pipe.docx", (dir.path / "pipe.docx").string() + ": not a file", true},
      {dir.path / "none.docx", (dir.path / "none.docx").string() + ": No such file or directory", true},
      {"/dev/zero", "/dev/zero: not a file", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path.string());
    const auto read = read_document_file(c.path.string());
    if (c.fails) {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error(), c.result);
    } else {
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ(text_of(*read), c.result);
    }
  }
  EXPECT_TRUE(is_empty_regular_file((dir.path / "empty.txt").string()));
  EXPECT_FALSE(is_empty_regular_file((dir.path / "a.docx").string()));
  EXPECT_FALSE(is_empty_regular_file((dir.path / "book.docx").string()));
  EXPECT_FALSE(is_empty_regular_file((dir.path / "pipe.docx").string()));
}

TEST(ReadCapped, ReadsAtMostOneByteBeyondTheCap) {
  TempDir dir;
  write_text(dir.path / "ten", "0123456789");
  struct Case {
    std::uint64_t cap;
    std::string bytes;
  };
  const Case kCases[] = {{10, "0123456789"}, {9, "0123456789"}, {4, "01234"}, {0, "0"}, {100, "0123456789"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cap);
    const auto read = read_regular_file_capped((dir.path / "ten").string(), c.cap);
    ASSERT_TRUE(read);
    EXPECT_EQ(text_of(*read), c.bytes);
  }
  EXPECT_FALSE(read_regular_file_capped(dir.path.string(), 10));
  EXPECT_FALSE(read_regular_file_capped((dir.path / "none").string(), 10));
}

TEST(ReadInputFileLimited, NamesTheKindOfFileInTheSizeMessage) {
  TempDir dir;
  write_text(dir.path / "pic.png", std::string(3 * 1048576 + 5, 'x'));
  const std::string path = (dir.path / "pic.png").string();
  auto big = read_input_file_limited(path, 2 * 1048576 + 1000, "picture");
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error(), path + ": the picture is larger than 2 MB");
  auto fits = read_input_file_limited(path, 4 * 1048576, "picture");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->size(), 3u * 1048576 + 5);
  auto folder = read_input_file_limited(dir.path.string(), 10, "font");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), dir.path.string() + ": not a file");
}

TEST(ReadFilePrefix, StopsAfterNBytes) {
  TempDir dir;
  write_text(dir.path / "a.xml", "<?xml version='1.0'?><root/>");
  auto prefix = read_file_prefix((dir.path / "a.xml").string(), 5);
  ASSERT_TRUE(prefix);
  EXPECT_EQ(text_of(*prefix), "<?xml");
  auto whole = read_file_prefix((dir.path / "a.xml").string(), 1000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 28u);
}

TEST(ListFolder, TruncatesOnlyBeyondMost) {
  TempDir dir;
  for (int i = 0; i < 5; ++i) write_text(dir.path / ("f" + std::to_string(i)), std::string(i, 'x'));
  fs::create_directory(dir.path / "sub");
  fs::create_symlink("missing", dir.path / "dangling");
  struct Case {
    std::size_t most;
    bool truncated;
  };
  // Seven entries, the dangling link among them.
  const Case kCases[] = {{7, false}, {8, false}, {6, true}, {0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.most);
    const auto listing = list_folder(dir.path.string(), c.most);
    ASSERT_TRUE(listing) << listing.error();
    EXPECT_EQ(listing->truncated, c.truncated);
    EXPECT_LE(listing->entries.size(), c.most);
  }
  const auto all = list_folder(dir.path.string(), 100);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->entries.size(), 6u);  // the dangling link is skipped
  for (const auto& e : all->entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.path, (dir.path / e.name).string());
    if (e.name == "sub") {
      EXPECT_TRUE(e.is_dir);
      EXPECT_EQ(e.size, 0u);
    } else {
      EXPECT_EQ(e.size, static_cast<std::uint64_t>(e.name[1] - '0'));
    }
    EXPECT_TRUE(e.modified.has_value());
  }
  auto missing = list_folder((dir.path / "none").string(), 10);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), (dir.path / "none").string() + ": No such file or directory");
}

TEST(ListFolder, SkipsEntriesThePolicyRefuses) {
  TempDir dir;
  fs::create_directories(dir.path / "root");
  fs::create_directories(dir.path / "outside");
  write_text(dir.path / "root" / "a.dotx", "a");
  fs::create_symlink(dir.path / "outside", dir.path / "root" / "out");
  auto policy = new_file_access_policy((dir.path / "root").string(), std::nullopt);
  ASSERT_TRUE(policy);
  const auto previous = replace_thread_file_access(*policy);
  const auto listing = list_folder((dir.path / "root").string(), 10);
  const auto outside = list_folder((dir.path / "outside").string(), 10);
  set_thread_file_access(previous);
  ASSERT_TRUE(listing);
  ASSERT_EQ(listing->entries.size(), 1u);
  EXPECT_EQ(listing->entries[0].name, "a.dotx");
  ASSERT_FALSE(outside);
  EXPECT_TRUE(outside.error().starts_with("automation path rejected: outside the read root "));
}

TEST(RenameDocumentFile, NeverReplacesAndNeverLosesBothNames) {
  TempDir dir;
  write_text(dir.path / "a.docx", "A");
  write_text(dir.path / "b.docx", "B");
  const std::string a = (dir.path / "a.docx").string();
  const std::string b = (dir.path / "b.docx").string();
  const std::string c = (dir.path / "c.docx").string();
  auto clash = rename_document_file(a, b);
  ASSERT_FALSE(clash);
  EXPECT_EQ(clash.error(), "Could not rename document: File exists");
  EXPECT_EQ(read_text(a), "A");
  EXPECT_EQ(read_text(b), "B");

  ASSERT_TRUE(rename_document_file(a, c));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(read_text(c), "A");

  auto missing = rename_document_file(a, (dir.path / "d.docx").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Could not rename document: No such file or directory");

  // Letter case only: a new name on this file system.
  ASSERT_TRUE(rename_document_file(c, (dir.path / "C.docx").string()));
  EXPECT_EQ(read_text(dir.path / "C.docx"), "A");
  EXPECT_FALSE(fs::exists(c));
}

TEST(IsCaseOnlyRename, SameFolderSameLettersNoClash) {
  TempDir dir;
  write_text(dir.path / "report.docx", "r");
  write_text(dir.path / "Taken.docx", "t");
  const std::string d = dir.path.string();
  struct Case {
    std::string from, to;
    bool result;
  };
  const std::vector<Case> kCases = {
      {d + "/report.docx", d + "/REPORT.docx", true},
      {d + "/report.docx", d + "//./REPORT.DOCX", true},
      {d + "/report.docx", d + "/report.docx", false},
      {d + "/report.docx", d + "/other.docx", false},
      {d + "/taken.docx", d + "/Taken.docx", false},  // the new name exists
      {d + "/report.docx", d + "/sub/REPORT.docx", false},
      {d + "/\xC3\xA9t\xC3\xA9.docx", d + "/\xC3\x89T\xC3\x89.docx", true},
      {"/", "/", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    EXPECT_EQ(is_case_only_rename(c.from, c.to), c.result);
  }
}

}  // namespace
}  // namespace inkwright::engine
