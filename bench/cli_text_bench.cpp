// Runs `quillet-cli text` on the 500-page generated DOCX beside pandoc (to
// plain text) and LibreOffice (to text) on the same file in the same run, and
// prints time and peak memory of each whole process (median of three runs).
// A peer that is not installed, or fails, is reported and left out.
//
//   cli_text_bench [file.docx] [path/to/quillet-cli]
//
// The console program is looked for, in order: the second argument, the
// QUILLET_CLI environment variable, the path compiled in as QUILLET_CLI_PATH
// (when the build defines it), then next to this program in the build folder
// (../apps/inkwright-cli/quillet-cli).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 3;

struct Measure {
  double ms = 0;
  double peak_mb = 0;
};

std::optional<std::string> find_in_path(std::string_view name) {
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

std::optional<std::string> find_cli(int argc, char** argv) {
  if (argc > 2) return std::string(argv[2]);
  if (const char* env = std::getenv("QUILLET_CLI"); env && *env) return std::string(env);
#ifdef QUILLET_CLI_PATH
  if (::access(QUILLET_CLI_PATH, X_OK) == 0) return std::string(QUILLET_CLI_PATH);
#endif
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path beside = self.parent_path().parent_path() / "apps" / "inkwright-cli" / "quillet-cli";
  if (::access(beside.c_str(), X_OK) == 0) return beside.string();
  return std::nullopt;
}

// Runs a program to its end with standard output to `out_path` (or nowhere)
// and standard error nowhere. The peak resident size is the largest of the
// process and the descendants it waited for.
std::optional<Measure> run_process(const std::vector<std::string>& argv, const std::string& out_path) {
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

// Median of kRuns runs, after `warmups` runs that are not counted.
std::optional<Measure> measure(const std::vector<std::string>& argv, const std::string& out_path, int warmups) {
  for (int i = 0; i < warmups; ++i) {
    if (!run_process(argv, out_path)) return std::nullopt;
  }
  std::vector<double> ms;
  std::vector<double> mb;
  for (int i = 0; i < kRuns; ++i) {
    auto run = run_process(argv, out_path);
    if (!run) return std::nullopt;
    ms.push_back(run->ms);
    mb.push_back(run->peak_mb);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(mb.begin(), mb.end());
  return Measure{ms[ms.size() / 2], mb[mb.size() / 2]};
}

void print_row(const char* label, const Measure& m, std::uintmax_t out_bytes) {
  std::printf("  %-44s %9.1f ms  %8.1f MB peak RSS  (%ju bytes of text)\n", label, m.ms, m.peak_mb, out_bytes);
}

std::uintmax_t size_of(const fs::path& p) {
  std::error_code ec;
  const auto n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  if (!fs::is_regular_file(path)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const auto cli = find_cli(argc, argv);
  if (!cli) {
    std::fprintf(stderr,
                 "quillet-cli not found: build it (ninja quillet-cli), or pass its path as the second argument "
                 "or in QUILLET_CLI\n");
    return 1;
  }
  std::string tmp_template = (fs::temp_directory_path() / "cli-text-bench-XXXXXX").string();
  if (!::mkdtemp(tmp_template.data())) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  const fs::path tmp(tmp_template);
  std::printf("file: %s (%ju bytes)\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
  std::printf("median of %d runs each, whole processes\n", kRuns);

  const fs::path our_out = tmp / "ours.txt";
  const auto ours = measure({*cli, "text", path}, our_out.string(), 0);
  if (!ours) {
    std::fprintf(stderr, "%s text %s failed\n", cli->c_str(), path.c_str());
    fs::remove_all(tmp);
    return 1;
  }
  print_row("quillet-cli text", *ours, size_of(our_out));

  std::optional<Measure> pandoc;
  if (auto exe = find_in_path("pandoc")) {
    const fs::path out = tmp / "pandoc.txt";
    pandoc = measure({*exe, "-f", "docx", "-t", "plain", path, "-o", out.string()}, "", 0);
    if (pandoc) {
      print_row("pandoc -t plain", *pandoc, size_of(out));
    } else {
      std::printf("  pandoc: failed (left out)\n");
    }
  } else {
    std::printf("  pandoc: not installed\n");
  }

  std::optional<Measure> office;
  std::optional<std::string> office_exe = find_in_path("libreoffice");
  if (!office_exe) office_exe = find_in_path("soffice");
  if (office_exe) {
    // A private profile keeps the run away from any running instance; the
    // first run, which creates the profile, is not counted.
    const std::string profile = "-env:UserInstallation=file://" + (tmp / "office-profile").string();
    const fs::path out_dir = tmp / "office";
    office = measure({*office_exe, profile, "--headless", "--convert-to", "txt", "--outdir", out_dir.string(), path},
                     "", 1);
    if (office) {
      print_row("libreoffice --headless --convert-to txt", *office,
                size_of(out_dir / (fs::path(path).stem().string() + ".txt")));
    } else {
      std::printf("  libreoffice: failed (left out)\n");
    }
  } else {
    std::printf("  libreoffice: not installed\n");
  }

  if (pandoc) std::printf("vs pandoc:      %.1fx faster (goal >= 20x)\n", pandoc->ms / ours->ms);
  if (office) std::printf("vs libreoffice: %.1fx faster (goal >= 10x)\n", office->ms / ours->ms);
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return 0;
}
