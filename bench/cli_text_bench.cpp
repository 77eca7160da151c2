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

#include "process_timing.h"

namespace {

namespace fs = std::filesystem;
using bench::find_in_path;
using bench::kRuns;
using bench::Measure;
using bench::measure;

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
  if (auto office_exe = bench::find_office()) {
    const fs::path out_dir = tmp / "office";
    office = measure(bench::office_convert_args(*office_exe, tmp, "txt", out_dir, path), "", 1);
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
