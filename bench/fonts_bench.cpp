// Font catalog bench: cold build of the catalog (built-in tables ready) and a
// full system scan, beside fc-list and fc-match over the same folders.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fonts/catalog.h>
#include <fonts/scan.h>

namespace {

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

constexpr int kRuns = 7;

double time_command(const std::string& cmd) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) return -1;
    runs.push_back(ms_since(t0));
  }
  return median(runs);
}

// Lines of the command's output that name a file under one of the folders.
long count_lines_under(const std::string& cmd, const std::vector<std::filesystem::path>& dirs) {
  std::FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  long count = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    const std::string text(line);
    if (std::any_of(dirs.begin(), dirs.end(), [&](const auto& d) { return text.starts_with(d.string() + "/"); }))
      ++count;
  }
  return pclose(pipe) == 0 ? count : -1;
}

}  // namespace

int main() {
  using namespace inkwright::fonts;
  auto t0 = std::chrono::steady_clock::now();
  auto catalog = build_catalog(system_font_dirs());
  const double build_ms = ms_since(t0);
  std::printf("catalog ready: %.2f ms, %zu faces (goal: under 20 ms)\n", build_ms, catalog->face_count());

  t0 = std::chrono::steady_clock::now();
  ensure_system_index(*catalog);
  const double first_scan_ms = ms_since(t0);
  const auto faces = catalog->system_entries().size();
  std::vector<double> scans;
  for (int i = 0; i < kRuns; ++i) {
    t0 = std::chrono::steady_clock::now();
    (void)scan_font_dirs(catalog->system_dirs);
    scans.push_back(ms_since(t0));
  }
  const double scan_ms = median(scans);
  std::printf("system scan: first %.2f ms, median of %d %.2f ms, %zu faces\n", first_scan_ms, kRuns, scan_ms, faces);

  std::string dirs;
  for (const auto& d : catalog->system_dirs) dirs += " '" + d.string() + "'";
  // fontconfig with its caches, as users see it, and fc-scan reading the files.
  const double list_ms = time_command("fc-list");
  const double match_ms = time_command("fc-match 'Source Sans 3'");
  if (list_ms < 0) {
    std::printf("fc-list not available\n");
    return 0;
  }
  const long fc_faces = count_lines_under("fc-list --format '%{file}\\n'", catalog->system_dirs);
  std::printf("fc-list: median %.2f ms, %ld faces in the same folders (scan / fc-list = %.2f)\n", list_ms, fc_faces,
              scan_ms / list_ms);
  if (match_ms >= 0) std::printf("fc-match: median %.2f ms (catalog / fc-match = %.2f)\n", match_ms, build_ms / match_ms);
  const auto t_scan = std::chrono::steady_clock::now();
  const int rc = std::system(("find" + dirs + " -type f \\( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' -o -iname '*.otc' \\) -print0 2>/dev/null | xargs -0 -r fc-scan --format '%{family}\\n' >/dev/null 2>&1").c_str());
  const double scan_peer_ms = ms_since(t_scan);
  if (rc == 0) std::printf("fc-scan of every file: %.2f ms (scan / fc-scan = %.2f)\n", scan_peer_ms, scan_ms / scan_peer_ms);
  return 0;
}
