// The real quillet-cli process: its standard streams, exit status and the
// reader of standard output going away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "expected_usage.h"
#include "pipe_drain.h"
#include <inkwright/cli_path.h>
#include <inkwright/test_paths.h>

extern char** environ;

namespace {

using inkwright::cli::testing::kExpectedUsage;

struct Outcome {
  int status = -1;  // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Where standard output goes: a pipe read by the test, a pipe whose reader
// is closed, or a device that is always full.
enum class StdoutReader { Present, Gone, FullDevice };

Outcome run_cli(const std::vector<std::string>& args, StdoutReader reader = StdoutReader::Present) {
  Outcome outcome;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return outcome;
  }
  if (reader == StdoutReader::Gone) {
    close(out_pipe[0]);
    out_pipe[0] = -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (reader == StdoutReader::FullDevice) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  }
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> storage{QUILLET_CLI_PATH};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QUILLET_CLI_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << QUILLET_CLI_PATH;
    if (out_pipe[0] >= 0) close(out_pipe[0]);
    close(err_pipe[0]);
    return outcome;
  }
  inkwright::cli::testing::drain_pipes(out_pipe[0], err_pipe[0], outcome.out, outcome.err, 10'000);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
  return outcome;
}

const std::string kUsage(kExpectedUsage);

TEST(Process, HelpPrintsTheUsageTextExactly) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"--help"}, {"help", "x"}, {"info", "-h"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome outcome = run_cli(args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, kUsage);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Process, Version) {
  for (const char* flag : {"--version", "-V"}) {
    const Outcome outcome = run_cli({flag});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "quillet-cli 1.0.0\n");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Process, UnknownCommandEndsWithTheUsageAndAnEmptyLine) {
  const Outcome outcome = run_cli({"--password", "pw", "info", "a.docx"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "quillet-cli: unknown command `--password`\n\n" + kUsage + "\n");
}

TEST(Process, ArgumentsThatAreNotValidUnicode) {
  const Outcome refused = run_cli({"conv\xE9rt"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "quillet-cli: argument 1 is not valid Unicode: conv\xEF\xBF\xBDrt\n");

  // A document path may be any bytes; the command goes on past the check.
  const Outcome accepted = run_cli({"info", "caf\xE9.docx"});
  EXPECT_EQ(accepted.status, 1);
  EXPECT_EQ(accepted.err, "quillet-cli: caf\xE9.docx: No such file or directory\n");
}

TEST(Process, ReaderOfStandardOutputGoneIsQuietSuccess) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"--version"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome outcome = run_cli(args, StdoutReader::Gone);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Process, OtherWriteFailuresAreReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const Outcome outcome = run_cli({"--version"}, StdoutReader::FullDevice);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "quillet-cli: No space left on device\n");
}

TEST(Process, FailedChecksWriteNothingToStandardOutput) {
  const Outcome outcome = run_cli({"render", "a.docx", "b.png", "--page", "0"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "quillet-cli: render: invalid --page `0`: page numbers start at 1\n");
}

}  // namespace
