// Saving the 500-page generated document as DOCX in-process: the package
// parts written, then zipped. Prints the median of five runs of each step and
// the throughput in MB of the finished package per second.
//
//   docx_save_bench [file.docx]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <doc/document.h>
#include <docx/reader.h>
#include <docx/writer.h>

namespace {

constexpr int kRuns = 5;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.empty()) {
    std::fprintf(stderr, "docx_save_bench: cannot read %s\n", path.c_str());
    return 1;
  }
  auto document = inkwright::docx::docx_decode(bytes);
  if (!document) {
    std::fprintf(stderr, "docx_save_bench: %s: %s\n", path.c_str(), document.error().display().c_str());
    return 1;
  }
  std::vector<double> parts_times;
  std::vector<double> package_times;
  std::size_t parts_bytes = 0;
  std::size_t package_bytes = 0;
  for (int i = 0; i < kRuns; ++i) {
    parts_times.push_back(seconds([&] {
      const inkwright::docx::PartList parts =
          inkwright::docx::write_docx_package(*document, inkwright::docx::PackageKind::Document);
      parts_bytes = 0;
      for (const auto& part : parts) parts_bytes += part.data.size();
    }));
    bool failed = false;
    package_times.push_back(seconds([&] {
      auto zipped = inkwright::docx::docx_encode(*document, inkwright::docx::PackageKind::Document);
      if (!zipped) {
        failed = true;
        return;
      }
      package_bytes = zipped->size();
    }));
    if (failed) {
      std::fprintf(stderr, "docx_save_bench: the package could not be written\n");
      return 1;
    }
  }
  const double parts_s = median(parts_times);
  const double package_s = median(package_times);
  std::printf("%s (%zu bytes read)\n", path.c_str(), bytes.size());
  std::printf("%-36s %8.3f s  %8.1f MB/s of part bytes (%zu bytes)\n", "write_docx_package", parts_s,
              static_cast<double>(parts_bytes) / 1e6 / parts_s, parts_bytes);
  std::printf("%-36s %8.3f s  %8.1f MB/s of package bytes (%zu bytes)\n", "write_docx_package + zip", package_s,
              static_cast<double>(package_bytes) / 1e6 / package_s, package_bytes);
  return 0;
}
