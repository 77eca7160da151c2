// Reading the native form back into the model, on the generated 500-page
// DOCX of the corpus written as pretty JSON (the `.json` file form):
// MB/s into the model on the slice road (.json files) and the stream road
// (recovery snapshots), beside Python's json.load of the same file, which
// builds only dicts and lists, timed inside Python in the same run. Also the
// DOCX open of the same document, which opening the .json should not lose to.
//
//   native_read_bench [file.docx] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <docx/reader.h>
#include <native/native_json.h>
#include <native/native_read.h>

namespace {

using namespace inkwright;

template <class F>
double median_seconds(F&& f, int rounds) {
  std::vector<double> seconds;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> docx_bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto opened = docx::docx_decode(docx_bytes);
  if (!opened) {
    std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), opened.error().display().c_str());
    return 1;
  }
  const std::string json = native::docjson_write_document_pretty(*opened);
  const std::filesystem::path json_path = std::filesystem::temp_directory_path() / "native_read_bench.json";
  std::ofstream(json_path, std::ios::binary) << json;
  const double mb = static_cast<double>(json.size()) / 1e6;

  bool ok = true;
  const double slice = median_seconds([&] { ok &= native::read_document_json(json).has_value(); }, rounds);
  const std::string envelope =
      R"({"version":1,"info":{"id":"0123456789abcdef0123456789abcdef","name":"n","savedAt":"s"},"generation":1,"document":)" +
      native::docjson_document_compact_text(*opened) + "}";
  const double stream = median_seconds(
      [&] {
        std::istringstream s(envelope);
        ok &= native::read_snapshot_json(base::JsonStreamSource::from_istream(s)).has_value();
      },
      rounds);
  const double docx_open = median_seconds([&] { ok &= docx::docx_decode(docx_bytes).has_value(); }, rounds);
  if (!ok) {
    std::fprintf(stderr, "a read failed\n");
    return 1;
  }

  const std::string py = run_command(
      "python3 -c 'import json,sys,time\n"
      "ts=[]\n"
      "for _ in range(" + std::to_string(rounds) + "):\n"
      "  t=time.perf_counter()\n"
      "  json.load(open(sys.argv[1],encoding=\"utf-8\"))\n"
      "  ts.append(time.perf_counter()-t)\n"
      "ts.sort(); print(ts[len(ts)//2])' " + json_path.string());
  const double python = py.empty() ? 0 : std::atof(py.c_str());

  std::printf("document: %s, pretty JSON %.1f MB, compact snapshot %.1f MB, median of %d\n", path.c_str(), mb,
              static_cast<double>(envelope.size()) / 1e6, rounds);
  std::printf("%-36s %9s %9s\n", "", "ms", "MB/s");
  std::printf("%-36s %9.1f %9.1f\n", "read .json into the model (slice)", slice * 1e3, mb / slice);
  std::printf("%-36s %9.1f %9.1f\n", "read snapshot into the model (stream)", stream * 1e3,
              static_cast<double>(envelope.size()) / 1e6 / stream);
  if (python > 0)
    std::printf("%-36s %9.1f %9.1f   ours %.2fx faster\n", "python3 json.load (dicts only)", python * 1e3, mb / python,
                python / slice);
  else
    std::printf("python3 did not run\n");
  std::printf("%-36s %9.1f %9s   .json open %.2fx the DOCX open's speed\n", "open the DOCX", docx_open * 1e3, "",
              docx_open / slice);
  std::filesystem::remove(json_path);
  return 0;
}
