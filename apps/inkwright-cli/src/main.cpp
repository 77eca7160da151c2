// quillet-cli: the console program's process entry.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "base/log.h"
#include "cli.h"
#include "docx/package.h"

int main(int argc, char** argv) {
  // A reader of standard output that goes away must show up as a failed
  // write (EPIPE) that the program treats as success, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // The console program keeps no log file: its log lines go to standard error.
  if (auto* logger = inkwright::base::logging_init()) logger->close_log_file();
  inkwright::docx::set_warning_sink(inkwright::base::log_warn);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  inkwright::cli::StdioOutput out(stdout);
  inkwright::cli::StdioOutput err(stderr);
  inkwright::cli::CliStreams streams{out, err, stdin};
  return inkwright::cli::cli_main(args, streams);
}
