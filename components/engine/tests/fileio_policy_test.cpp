// The automation file-access policy: containment by whole components, links
// resolved on the disk, and opens that cannot be redirected after the check.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_policy.h"
#include "engine/safe_save.h"
#include "fileio/open_beneath.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

using testing::TempDir;
using testing::write_text;

std::string read_fd(int fd) {
  std::string out;
  char buffer[256];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

// Grants a policy to this thread for the life of the object.
struct Granted {
  SharedFileAccessPolicy previous;
  explicit Granted(SharedFileAccessPolicy policy)
      : previous(replace_thread_file_access(std::move(policy))) {}
  ~Granted() { set_thread_file_access(std::move(previous)); }
};

// tmp/root/{a.txt, sub/b.txt, link_in -> sub, link_out -> ../outside,
//           dangling -> missing}, tmp/outside/secret.txt, tmp/rootshop/a.txt
struct Tree {
  TempDir tmp;
  fs::path root = tmp.path / "root";
  fs::path outside = tmp.path / "outside";
  Tree() {
    fs::create_directories(root / "sub");
    fs::create_directories(outside);
    fs::create_directories(tmp.path / "rootshop");
    write_text(root / "a.txt", "inside");
    write_text(root / "sub" / "b.txt", "deeper");
    write_text(outside / "secret.txt", "secret");
    write_text(tmp.path / "rootshop" / "a.txt", "neighbour");
    fs::create_directory_symlink("sub", root / "link_in");
    fs::create_directory_symlink("../outside", root / "link_out");
    fs::create_symlink("missing", root / "dangling");
  }
  [[nodiscard]] SharedFileAccessPolicy policy(bool read, bool write) const {
    auto p = new_file_access_policy(read ? std::optional<std::string>(root.string()) : std::nullopt,
                                    write ? std::optional<std::string>(root.string()) : std::nullopt);
    EXPECT_TRUE(p) << p.error();
    return p ? *p : nullptr;
  }
};

TEST(FileAccessPolicy, ResolvesOnTheDiskAndComparesWholeComponents) {
  Tree t;
  const auto policy = t.policy(true, true);
  ASSERT_TRUE(policy);
  const std::string root = t.root.string();
  const std::string r = "automation path rejected: ";
  struct Case {
    std::string path;
    AccessKind kind;
    std::string failure;  // empty: allowed
  };
  const std::vector<Case> kCases = {
      {root, AccessKind::Read, ""},
      {root + "/a.txt", AccessKind::Read, ""},
      {root + "/sub/../a.txt", AccessKind::Read, ""},
      {root + "/link_in/b.txt", AccessKind::Read, ""},
      {root + "/new/deeper/a.docx", AccessKind::Write, ""},
      {root + "//sub///b.txt", AccessKind::Read, ""},
      // ".." after a link leaves the root, although as text it stays inside.
      {root + "/link_out/../a.txt", AccessKind::Read,
       r + "outside the read root " + root + ": " + root + "/link_out/../a.txt"},
      {root + "/link_out/secret.txt", AccessKind::Write,
       r + "outside the write root " + root + ": " + root + "/link_out/secret.txt"},
      {root + "/../outside/secret.txt", AccessKind::Read,
       r + "outside the read root " + root + ": " + root + "/../outside/secret.txt"},
      // Names compare byte for byte: another case is another folder here.
      {t.tmp.path.string() + "/ROOT/a.txt", AccessKind::Read,
       r + "outside the read root " + root + ": " + t.tmp.path.string() + "/ROOT/a.txt"},
      {t.tmp.path.string() + "/rootshop/a.txt", AccessKind::Read,
       r + "outside the read root " + root + ": " + t.tmp.path.string() + "/rootshop/a.txt"},
      {root + "/dangling", AccessKind::Read, r + "a link that leads nowhere: " + root + "/dangling"},
      {root + "/missing/../a.txt", AccessKind::Write,
       r + "parent traversal below a folder that doesn't exist: " + root + "/missing/../a.txt"},
      {root + "/a.txt/x", AccessKind::Read,
       r + "cannot resolve " + root + "/a.txt/x: Not a directory"},
      {"", AccessKind::Read, r + "path is empty"},
      {root + "/CON", AccessKind::Read, r + "reserved device names are not allowed: " + root + "/CON"},
      {root + "/con.txt", AccessKind::Write,
       r + "reserved device names are not allowed: " + root + "/con.txt"},
      {root + "/aux.tar.gz/x", AccessKind::Read,
       r + "reserved device names are not allowed: " + root + "/aux.tar.gz/x"},
      {root + "/Con .txt", AccessKind::Read,
       r + "reserved device names are not allowed: " + root + "/Con .txt"},
      {root + "/lpt9", AccessKind::Read, r + "reserved device names are not allowed: " + root + "/lpt9"},
      {root + "/CONOUT$", AccessKind::Read,
       r + "reserved device names are not allowed: " + root + "/CONOUT$"},
      {root + "/COM0", AccessKind::Write, ""},
      {root + "/COM10", AccessKind::Write, ""},
      {root + "/CONSOLE", AccessKind::Write, ""},
      {root + "/ CON", AccessKind::Write, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const auto checked = resolve_automation_path(*policy, c.path, c.kind);
    if (c.failure.empty()) {
      EXPECT_TRUE(checked) << checked.error();
    } else {
      ASSERT_FALSE(checked);
      EXPECT_EQ(checked.error(), c.failure);
    }
  }
}

TEST(FileAccessPolicy, AuthorityComesFirst) {
  Tree t;
  const auto write_only = t.policy(false, true);
  auto read = resolve_automation_path(*write_only, "", AccessKind::Read);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "automation filesystem access is not granted: read authority is absent: ");
  const auto read_only = t.policy(true, false);
  const std::string path = (t.root / "a.txt").string();
  auto write = resolve_automation_path(*read_only, path, AccessKind::Write);
  ASSERT_FALSE(write);
  EXPECT_EQ(write.error(),
            "automation filesystem access is not granted: write authority is absent: " + path);
}

TEST(FileAccessPolicy, RootsMustBeExistingFolders) {
  Tree t;
  const std::string missing = (t.tmp.path / "nope").string();
  auto no_root = new_file_access_policy(missing, std::nullopt);
  ASSERT_FALSE(no_root);
  EXPECT_EQ(no_root.error(),
            "cannot open the automation read root `" + missing + "`: No such file or directory");
  const std::string file = (t.root / "a.txt").string();
  auto file_root = new_file_access_policy(t.root.string(), file);
  ASSERT_FALSE(file_root);
  EXPECT_EQ(file_root.error(), "cannot open the automation write root `" + file + "`: not a directory");
  auto none = new_file_access_policy(std::nullopt, std::nullopt);
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, nullptr);
  // A root reached through a link is the folder the link leads to.
  auto linked = new_file_access_policy((t.root / "link_in").string(), std::nullopt);
  ASSERT_TRUE(linked);
  EXPECT_EQ((*linked)->read_root->canonical_path, (t.root / "sub").string());
}

TEST(FileAccessPolicy, RelativePathsAreJudgedFromTheCurrentFolder) {
  Tree t;
  const auto policy = t.policy(true, false);
  const fs::path before = fs::current_path();
  fs::current_path(t.root / "sub");
  const auto inside = resolve_automation_path(*policy, "b.txt", AccessKind::Read);
  const auto outside = resolve_automation_path(*policy, "../../outside/secret.txt", AccessKind::Read);
  fs::current_path(before);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
}

TEST(FileAccessPolicy, NoPolicyPassesEverything) {
  ASSERT_EQ(current_file_access_policy(), nullptr);
  EXPECT_TRUE(check_automation_read(""));
  EXPECT_TRUE(check_automation_write("CON"));
}

TEST(FileAccessPolicy, ThreadGrantsNestAndRestore) {
  Tree t;
  const auto outer = t.policy(true, false);
  const auto inner = t.policy(false, true);
  {
    Granted g1(outer);
    EXPECT_TRUE(check_automation_read((t.root / "a.txt").string()));
    {
      Granted g2(inner);
      EXPECT_FALSE(check_automation_read((t.root / "a.txt").string()));
      EXPECT_TRUE(check_automation_write((t.root / "a.txt").string()));
    }
    EXPECT_EQ(current_file_access_policy(), outer);
  }
  EXPECT_EQ(current_file_access_policy(), nullptr);
}

TEST(AutomationOpen, OpensWhatWasChecked) {
  Tree t;
  Granted g(t.policy(true, true));
  auto inside = open_automation_read((t.root / "link_in" / "b.txt").string(), O_RDONLY);
  ASSERT_TRUE(inside) << inside.error().message;
  EXPECT_EQ(read_fd(inside->get()), "deeper");

  const std::string escape = (t.root / "link_out" / "secret.txt").string();
  auto refused = open_automation_read(escape, O_RDONLY);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().refused());
  EXPECT_EQ(file_error_text(escape, refused.error()),
            "automation path rejected: outside the read root " + t.root.string() + ": " + escape);

  auto missing = open_automation_read((t.root / "nothing.txt").string(), O_RDONLY);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ENOENT);

  auto folder = open_automation_read(t.root.string(), O_RDONLY | O_DIRECTORY);
  EXPECT_TRUE(folder);
}

TEST(AutomationOpen, WriteTargetIsTheFolderInsideTheRoot) {
  Tree t;
  Granted g(t.policy(true, true));
  auto target = open_automation_write_target((t.root / "link_in" / "new.txt").string());
  ASSERT_TRUE(target) << target.error().message;
  EXPECT_EQ(target->name, "new.txt");
  ASSERT_TRUE(safe_save_at(target->dir.get(), target->name, [](int fd) -> std::expected<void, SaveError> {
    if (::write(fd, "v", 1) != 1) return std::unexpected(save_error_from_errno(errno));
    return {};
  }));
  EXPECT_TRUE(fs::exists(t.root / "sub" / "new.txt"));

  auto escape = open_automation_write_target((t.root / "link_out" / "x.txt").string());
  ASSERT_FALSE(escape);
  EXPECT_TRUE(escape.error().refused());
  auto root_itself = open_automation_write_target(t.root.string());
  ASSERT_FALSE(root_itself);
  EXPECT_EQ(root_itself.error().code, EISDIR);
  auto deeper = open_automation_write_target((t.root / "new" / "deeper" / "a.docx").string());
  ASSERT_FALSE(deeper);
  EXPECT_EQ(deeper.error().code, ENOENT);

  EXPECT_FALSE(write_file_safely((t.root / "link_out" / "x.txt").string(), "x"));
  EXPECT_FALSE(fs::exists(t.outside / "x.txt"));
}

// A folder swapped for a link after the path was resolved: the open below the
// root refuses the link instead of following it out.
TEST(OpenBeneath, RefusesLinksSwappedInAfterTheCheck) {
  for (const auto mode : {detail::BeneathMode::Auto, detail::BeneathMode::Walk}) {
    SCOPED_TRACE(mode == detail::BeneathMode::Auto ? "auto" : "walk");
    Tree t;
    const int root_fd = ::open(t.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(root_fd, 0);
    UniqueFd root(root_fd);
    const std::vector<std::string> parts = {"sub", "b.txt"};
    auto before = detail::open_beneath(root.get(), parts, O_RDONLY, mode);
    ASSERT_TRUE(before);
    EXPECT_EQ(read_fd(before->get()), "deeper");

    // The race: "sub" becomes a link to the outside folder.
    fs::rename(t.root / "sub", t.tmp.path / "old-sub");
    fs::create_directory_symlink(t.outside, t.root / "sub");
    write_text(t.outside / "b.txt", "escaped");
    auto after = detail::open_beneath(root.get(), parts, O_RDONLY, mode);
    ASSERT_FALSE(after);
    EXPECT_EQ(after.error(), ELOOP);

    // The file itself becomes a link.
    fs::create_symlink(t.outside / "secret.txt", t.root / "swapped.txt");
    auto last = detail::open_beneath(root.get(), {"swapped.txt"}, O_RDONLY, mode);
    ASSERT_FALSE(last);
    EXPECT_EQ(last.error(), ELOOP);

    auto dotdot = detail::open_beneath(root.get(), {"..", "outside", "secret.txt"}, O_RDONLY, mode);
    ASSERT_FALSE(dotdot);
    EXPECT_EQ(dotdot.error(), EINVAL);
  }
}

TEST(AutomationOpen, SwapDuringUseIsRefusedThroughThePublicOpen) {
  Tree t;
  Granted g(t.policy(true, false));
  const std::string path = (t.root / "sub" / "b.txt").string();
  ASSERT_TRUE(check_automation_read(path));
  // The check passed for the path text; now the folder is swapped.
  fs::rename(t.root / "sub", t.tmp.path / "old-sub");
  fs::create_directory_symlink(t.outside, t.root / "sub");
  write_text(t.outside / "b.txt", "escaped");
  // Opening resolves again and checks what it opens.
  auto opened = open_automation_read(path, O_RDONLY);
  ASSERT_FALSE(opened);
  EXPECT_TRUE(opened.error().refused());
}

}  // namespace
}  // namespace inkwright::engine
