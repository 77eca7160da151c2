// Opens the 500-page generated DOCX through the DOCX reader and prints the
// time and peak memory beside pandoc (docx to JSON) and LibreOffice (docx to
// ODT) on the same file in the same run. Our open runs in a child process of
// this program so its peak resident size is its own; each figure is the
// median of three runs. A peer that is not installed, or fails, is reported
// and left out.
//
//   docx_open_bench [file.docx]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <docx/reader.h>

#include "process_timing.h"

namespace {

namespace fs = std::filesystem;
using bench::find_in_path;
using bench::kRuns;
using bench::Measure;
using bench::measure;
using bench::median;
using bench::run_process;

constexpr const char* kChildFlag = "--open-once";

// What one run of the child reports on its standard output.
struct ChildReport {
  double open_ms = 0;
  std::size_t blocks = 0;
};

// Child side: reads and opens the file once, prints the time of that alone.
int open_once(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(path, std::ios::binary);
  if (!in) return 2;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto document = inkwright::docx::docx_decode(bytes);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!document) {
    std::fprintf(stderr, "open failed: %s\n", document.error().display().c_str());
    return 1;
  }
  std::printf("%.3f %zu\n", took.count(), document->body.size());
  std::fflush(stdout);
  // The document is left to the process exit, as a program that ends after
  // one open would do.
  std::_Exit(0);
}


void print_row(const char* label, const Measure& m) {
  std::printf("  %-44s %9.1f ms  %8.1f MB peak RSS\n", label, m.ms, m.peak_mb);
}

std::string self_path() {
  std::error_code ec;
  const auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return open_once(argv[2]);

  const std::string path =
      argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  if (!fs::is_regular_file(path)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::string self = self_path();
  if (self.empty()) {
    std::fprintf(stderr, "cannot find this program's own path\n");
    return 1;
  }
  std::string tmp_template = (fs::temp_directory_path() / "docx-open-bench-XXXXXX").string();
  if (!::mkdtemp(tmp_template.data())) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  const fs::path tmp(tmp_template);

  std::printf("file: %s (%ju bytes)\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
  std::printf("median of %d runs each; times are whole processes unless noted\n", kRuns);

  // Ours: the in-process open time comes from the child's own report.
  const std::string report_path = (tmp / "ours.txt").string();
  std::vector<Measure> our_runs;
  std::vector<double> open_ms;
  ChildReport report;
  for (int i = 0; i < kRuns; ++i) {
    auto run = run_process({self, kChildFlag, path}, report_path);
    std::ifstream in(report_path);
    if (!run || !(in >> report.open_ms >> report.blocks)) {
      std::fprintf(stderr, "our open failed (run %s %s %s)\n", self.c_str(), kChildFlag, path.c_str());
      fs::remove_all(tmp);
      return 1;
    }
    our_runs.push_back(*run);
    open_ms.push_back(report.open_ms);
  }
  std::sort(open_ms.begin(), open_ms.end());
  const Measure ours = median(our_runs);
  std::printf("ours (%zu body blocks):\n", report.blocks);
  std::printf("  %-44s %9.1f ms\n", "open in process (read file + decode)", open_ms[open_ms.size() / 2]);
  print_row("process (start, open, exit)", ours);

  std::optional<Measure> pandoc;
  if (auto exe = find_in_path("pandoc")) {
    pandoc = measure({*exe, "-f", "docx", "-t", "json", path, "-o", (tmp / "pandoc.json").string()}, "", 0);
    if (pandoc) {
      print_row("pandoc -f docx -t json", *pandoc);
    } else {
      std::printf("  pandoc: failed (left out)\n");
    }
  } else {
    std::printf("  pandoc: not installed\n");
  }

  std::optional<Measure> office;
  if (auto office_exe = bench::find_office()) {
    office = measure(bench::office_convert_args(*office_exe, tmp, "odt", tmp / "office", path), "", 1);
    if (office) {
      print_row("libreoffice --headless --convert-to odt", *office);
    } else {
      std::printf("  libreoffice: failed (left out)\n");
    }
  } else {
    std::printf("  libreoffice: not installed\n");
  }

  if (pandoc) {
    std::printf("vs pandoc:      %.1fx faster (goal >= 20x), peak RSS %.2fx of pandoc's (goal < 1)\n",
                pandoc->ms / ours.ms, ours.peak_mb / pandoc->peak_mb);
  }
  if (office) {
    std::printf("vs libreoffice: %.1fx faster, peak RSS %.2fx of libreoffice's\n", office->ms / ours.ms,
                ours.peak_mb / office->peak_mb);
  }
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return 0;
}
