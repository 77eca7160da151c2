// Safe save: the old file stays whole on every failure and no temporary
// file is left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/safe_save.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "fileio-safe-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_text(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

TEST(SafeSave, ReplacesTheTargetAndKeepsItsPermissions) {
  TempDir dir;
  const fs::path target = dir.path / "doc.txt";
  write_text(target, "old content");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(safe_save(target.string(), "new"));
  EXPECT_EQ(read_text(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"doc.txt"});

  const fs::path fresh = dir.path / "fresh.bin";
  ASSERT_TRUE(safe_save(fresh.string(), std::string_view("\0\1\2", 3)));
  EXPECT_EQ(read_text(fresh), std::string("\0\1\2", 3));
}

TEST(SafeSave, FailureMidWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const fs::path target = dir.path / "doc.txt";
  write_text(target, "old content");
  const SaveWriter failing = [](int fd) -> std::expected<void, SaveError> {
    if (::write(fd, "partial", 7) != 7) return std::unexpected(save_error_from_errno(errno));
    return std::unexpected(SaveError{SaveErrorKind::Other, "writer gave up"});
  };
  auto saved = safe_save_with(target.string(), failing);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, "writer gave up");
  EXPECT_EQ(read_text(target), "old content");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"doc.txt"});

  // A new target is not created either.
  auto fresh = safe_save_with((dir.path / "new.txt").string(), failing);
  ASSERT_FALSE(fresh);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"doc.txt"});
}

TEST(SafeSave, WritesThroughTheWriterIntoATemporaryInTheSameFolder) {
  TempDir dir;
  const fs::path target = dir.path / "doc.txt";
  std::string seen;
  const SaveWriter peek = [&](int fd) -> std::expected<void, SaveError> {
    seen = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
    if (::write(fd, "x", 1) != 1) return std::unexpected(save_error_from_errno(errno));
    return {};
  };
  ASSERT_TRUE(safe_save_with(target.string(), peek));
  const fs::path temp(seen);
  EXPECT_EQ(temp.parent_path(), dir.path);
  const std::string prefix = ".quillet-save-" + std::to_string(::getpid()) + "-";
  EXPECT_TRUE(temp.filename().string().starts_with(prefix)) << temp;
  EXPECT_TRUE(temp.filename().string().ends_with(".tmp")) << temp;
  EXPECT_EQ(read_text(target), "x");
}

TEST(SafeSave, GivesUpAfter128TakenTemporaryNames) {
  TempDir dir;
  const fs::path target = dir.path / "doc.txt";
  write_text(target, "old");
  // Learn the counter from one save, then take the next 128 names.
  std::string seen;
  ASSERT_TRUE(safe_save_with(target.string(), [&](int fd) -> std::expected<void, SaveError> {
    seen = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
    if (::write(fd, "old", 3) != 3) return std::unexpected(save_error_from_errno(errno));
    return {};
  }));
  const std::string prefix = ".quillet-save-" + std::to_string(::getpid()) + "-";
  const std::uint64_t used = std::stoull(seen.substr(prefix.size()));
  for (std::uint64_t n = used + 1; n <= used + 128; ++n)
    write_text(dir.path / (prefix + std::to_string(n) + ".tmp"), "taken");
  auto saved = safe_save(target.string(), "new");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().kind, SaveErrorKind::AlreadyExists);
  EXPECT_EQ(saved.error().message, "could not create a save temporary file");
  EXPECT_EQ(read_text(target), "old");
  // The next name is free again.
  ASSERT_TRUE(safe_save(target.string(), "new"));
  EXPECT_EQ(read_text(target), "new");
  EXPECT_EQ(dir.names().size(), 129u);
}

TEST(SafeSave, PathErrors) {
  TempDir dir;
  write_text(dir.path / "plain", "file");
  struct Case {
    std::string path;
    SaveErrorKind kind;
    std::string message;
  };
  const std::vector<Case> kCases = {
      {(dir.path / "missing" / "a.txt").string(), SaveErrorKind::NotFound,
       "No such file or directory"},
      {(dir.path / "plain" / "a.txt").string(), SaveErrorKind::Other, "Not a directory"},
      {"/", SaveErrorKind::InvalidInput, "save destination needs a file name"},
      {(dir.path / "..").string(), SaveErrorKind::InvalidInput,
       "save destination needs a file name"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    auto saved = safe_save(c.path, "x");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, c.kind);
    EXPECT_EQ(saved.error().message, c.message);
  }
  EXPECT_EQ(read_text(dir.path / "plain"), "file");
}

TEST(SafeSave, FolderAsTargetFailsAndStaysAFolder) {
  TempDir dir;
  fs::create_directory(dir.path / "sub");
  write_text(dir.path / "sub" / "keep", "k");
  auto saved = safe_save((dir.path / "sub").string(), "x");
  ASSERT_FALSE(saved);
  EXPECT_TRUE(fs::is_directory(dir.path / "sub"));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"});
}

TEST(SafeSave, AdviceWrapsTheErrorKeepingItsKind) {
  const SaveError advice = safe_save_advice(
      SaveError{SaveErrorKind::PermissionDenied, "Permission denied"},
      "Quillet AI can't create files in this folder.");
  EXPECT_EQ(advice.kind, SaveErrorKind::PermissionDenied);
  EXPECT_EQ(advice.message,
            "Permission denied. Quillet AI can't create files in this folder. Use Save As to "
            "save the document in another folder, or get write access to this folder, then "
            "save again.");
}

TEST(WriteFileSafely, PrefixesThePath) {
  TempDir dir;
  const std::string path = (dir.path / "none" / "x.pdf").string();
  auto written = write_file_safely(path, "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), path + ": No such file or directory");
  ASSERT_TRUE(write_file_safely((dir.path / "x.pdf").string(), "pdf"));
  EXPECT_EQ(read_text(dir.path / "x.pdf"), "pdf");
}

}  // namespace
}  // namespace inkwright::engine
