// Running the real program with chosen arguments and environment, for the
// tests of whole commands.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "pipe_drain.h"
#include <inkwright/cli_path.h>
#include <inkwright/test_paths.h>

extern char** environ;

namespace inkwright::cli::testing {

struct Ran {
  int status = -1;  ///< the exit status; -1 when the program did not exit normally
  int signal = 0;   ///< the signal that ended it, if one did
  std::string out;
  std::string err;
};

/// Runs the program with standard input from /dev/null. The password
/// variable of whoever runs the tests is removed, so only `env` (entries
/// "NAME=value") can set it.
inline Ran run_program(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  Ran run;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    close(out_pipe[0]);
    close(out_pipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> storage{QUILLET_CLI_PATH};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_storage(env);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "INKWRIGHT_PASSWORD=", 19) != 0) envp.push_back(*e);
  for (std::string& entry : env_storage) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QUILLET_CLI_PATH, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << QUILLET_CLI_PATH;
    close(out_pipe[0]);
    close(err_pipe[0]);
    return run;
  }
  drain_pipes(out_pipe[0], err_pipe[0], run.out, run.err, 120'000);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) run.signal = WTERMSIG(wait_status);
  return run;
}

}  // namespace inkwright::cli::testing
