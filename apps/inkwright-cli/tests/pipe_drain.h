// Reading a child process's standard output and error to their ends, for the
// tests that run the real program.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace inkwright::cli::testing {

/// Reads both pipes until each reaches its end and closes them; a descriptor
/// of -1 counts as already closed. Fails the test when the program writes
/// nothing for `quiet_ms`.
inline void drain_pipes(int out_fd, int err_fd, std::string& out, std::string& err, int quiet_ms) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 0;
  for (const pollfd& fd : fds) open += fd.fd >= 0 ? 1 : 0;
  while (open > 0) {
    if (poll(fds, 2, quiet_ms) <= 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "the program wrote nothing for " << quiet_ms << " ms";
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[8192];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace inkwright::cli::testing
