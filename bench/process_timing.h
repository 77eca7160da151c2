// Timing whole processes for the benches that run peer programs: wall time
// and peak resident size of a run, and the median of several runs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

inline constexpr int kRuns = 3;

struct Measure {
  double ms = 0;
  double peak_mb = 0;
};

inline std::optional<std::string> find_in_path(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate = std::string(dir) + "/" + std::string(name);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Runs a program to its end with standard output to `out_path` (or nowhere)
// and standard error nowhere. The peak resident size is the largest of the
// process and the descendants it waited for.
inline std::optional<Measure> run_process(const std::vector<std::string>& argv, const std::string& out_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.empty() ? "/dev/null" : out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Measure{took.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

inline Measure median(std::vector<Measure> runs) {
  std::vector<double> ms;
  std::vector<double> mb;
  for (const auto& r : runs) {
    ms.push_back(r.ms);
    mb.push_back(r.peak_mb);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(mb.begin(), mb.end());
  return {ms[ms.size() / 2], mb[mb.size() / 2]};
}

// Median of kRuns runs, after `warmups` runs that are not counted.
inline std::optional<Measure> measure(const std::vector<std::string>& argv, const std::string& out_path, int warmups) {
  for (int i = 0; i < warmups; ++i) {
    if (!run_process(argv, out_path)) return std::nullopt;
  }
  std::vector<Measure> runs;
  for (int i = 0; i < kRuns; ++i) {
    auto run = run_process(argv, out_path);
    if (!run) return std::nullopt;
    runs.push_back(*run);
  }
  return median(runs);
}

// The office suite peer, under either of its program names.
inline std::optional<std::string> find_office() {
  if (auto exe = find_in_path("libreoffice")) return exe;
  return find_in_path("soffice");
}

// Arguments converting `path` to `format` into `out_dir`. A private profile
// under `tmp` keeps the run away from any running instance; the first run
// creates it and should not be counted.
inline std::vector<std::string> office_convert_args(const std::string& exe, const std::filesystem::path& tmp,
                                                    const char* format, const std::filesystem::path& out_dir,
                                                    const std::string& path) {
  return {exe, "-env:UserInstallation=file://" + (tmp / "office-profile").string(), "--headless", "--convert-to",
          format, "--outdir", out_dir.string(), path};
}

}  // namespace bench
