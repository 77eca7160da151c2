// Unzips the 500-page generated DOCX and parses every XML part, beside a
// python3 zipfile + xml.dom.minidom run doing the same on the same file.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docx/xml.h"
#include "docx/zip.h"

namespace {

using inkwright::docx::Bytes;

bool is_xml_part(std::string_view name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

// Runs python3 on the file; it prints the best wall time (seconds) of its own runs and the XML byte count.
bool python_peer(const std::string& path, int runs, double& seconds, double& xml_bytes) {
  const std::string script =
      "import sys, time, zipfile, xml.dom.minidom\n"
      "path, runs = sys.argv[1], int(sys.argv[2])\n"
      "best, total = None, 0\n"
      "for _ in range(runs):\n"
      "    t = time.perf_counter()\n"
      "    total = 0\n"
      "    with zipfile.ZipFile(path) as z:\n"
      "        for n in z.namelist():\n"
      "            if n.endswith('.xml') or n.endswith('.rels'):\n"
      "                data = z.read(n)\n"
      "                total += len(data)\n"
      "                xml.dom.minidom.parseString(data)\n"
      "    d = time.perf_counter() - t\n"
      "    best = d if best is None or d < best else best\n"
      "print(best, total)\n";
  const std::string script_path = "/tmp/docx_unzip_parse_bench_peer.py";
  {
    std::ofstream out(script_path);
    out << script;
  }
  const std::string command = "python3 " + script_path + " '" + path + "' " + std::to_string(runs);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::array<char, 256> line{};
  const bool read = std::fgets(line.data(), line.size(), pipe) != nullptr;
  pclose(pipe);
  return read && std::sscanf(line.data(), "%lf %lf", &seconds, &xml_bytes) == 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr int kRuns = 5;

  double best = 1e30;
  std::size_t xml_bytes = 0;
  std::size_t elements = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    auto parts = inkwright::docx::read_zip_parts(file);
    if (!parts) {
      std::fprintf(stderr, "read failed: %s\n", parts.error().display().c_str());
      return 1;
    }
    xml_bytes = 0;
    for (const auto& [name, data] : *parts) {
      if (!is_xml_part(name)) continue;
      xml_bytes += data->size();
      auto root = inkwright::docx::xml_parse(std::span<const std::uint8_t>(*data));
      if (!root) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), root.error().display().c_str());
        return 1;
      }
      elements += root->children.size();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  const double ours = static_cast<double>(xml_bytes) / 1e6 / best;
  std::printf("file: %s (%zu bytes, %zu bytes of XML)\n", path.c_str(), file.size(), xml_bytes);
  std::printf("ours:   unzip + parse %.4f s  %.1f MB/s of XML (best of %d)\n", best, ours, kRuns);

  double peer_seconds = 0;
  double peer_bytes = 0;
  if (!python_peer(path, 3, peer_seconds, peer_bytes) || peer_seconds <= 0) {
    std::printf("python3 zipfile + xml.dom.minidom: could not run\n");
    return elements == 0 ? 1 : 0;
  }
  const double peer = peer_bytes / 1e6 / peer_seconds;
  std::printf("python3 zipfile + xml.dom.minidom: %.4f s  %.1f MB/s of XML (best of 3)\n", peer_seconds, peer);
  std::printf("ratio: %.1fx (goal >= 5x)\n", ours / peer);
  return 0;
}
