// Font catalog bench: cold build of the catalog (built-in tables ready) and a
// full system scan, beside fc-list and fc-match over the same folders.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fonts/catalog.h>
#include <fonts/scan.h>

namespace {

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double time_command(const std::string& cmd) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
  const double ms = ms_since(t0);
  return rc == 0 ? ms : -1;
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
  const double scan_ms = ms_since(t0);
  const auto faces = catalog->system_entries().size();
  std::printf("system scan: %.2f ms, %zu faces\n", scan_ms, faces);

  std::string dirs;
  for (const auto& d : catalog->system_dirs) dirs += " '" + d.string() + "'";
  // fontconfig with its caches, as users see it, and fc-scan reading the files.
  const double list_ms = time_command("fc-list");
  const double match_ms = time_command("fc-match 'Source Sans 3'");
  const double scan_peer_ms = time_command("find" + dirs + " -type f \\( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' -o -iname '*.otc' \\) -print0 2>/dev/null | xargs -0 -r fc-scan --format '%{family}\\n'");
  if (list_ms < 0) {
    std::printf("fc-list not available\n");
    return 0;
  }
  std::printf("fc-list: %.2f ms (scan / fc-list = %.2f)\n", list_ms, scan_ms / list_ms);
  if (match_ms >= 0) std::printf("fc-match: %.2f ms (catalog / fc-match = %.2f)\n", match_ms, build_ms / match_ms);
  if (scan_peer_ms >= 0)
    std::printf("fc-scan of every file: %.2f ms (scan / fc-scan = %.2f)\n", scan_peer_ms, scan_ms / scan_peer_ms);
  return 0;
}
