// Line layout of every paragraph of the 500-page document at its column
// width, with an empty shaping cache (cold) and a filled one (warm), beside
// LibreOffice converting the same file to PDF in the same run.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <docx/reader.h>
#include <layout/para_layout.h>
#include <layout/shaping.h>

#include "../components/layout/tests/corpus_paragraphs.h"
#include "process_timing.h"

namespace {

using inkwright::layout::testing_support::WidthParagraph;

double lay_out_all(const inkwright::doc::Document& document, const std::vector<WidthParagraph>& paras,
                   std::size_t& lines) {
  const auto start = std::chrono::steady_clock::now();
  lines = 0;
  for (const auto& [para, width] : paras) {
    inkwright::layout::ParaLayoutContext ctx;
    ctx.document = &document;
    ctx.width = width;
    lines += inkwright::layout::layout_paragraph(*para, ctx).lines.size();
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_peer = !(argc > 1 && std::string_view(argv[1]) == "--no-peer");
  const std::filesystem::path file = std::filesystem::path(INKWRIGHT_CORPUS_DIR) / "generated" / "bench-500p.docx";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::printf("layout_lines_bench: %s not found\n", file.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  auto document = inkwright::docx::docx_decode(bytes);
  if (!document) {
    std::printf("layout_lines_bench: the document does not open\n");
    return 1;
  }
  const auto paras = inkwright::layout::testing_support::document_paragraphs(*document);
  std::size_t lines = 0;
  const double first = lay_out_all(*document, paras, lines);
  std::vector<double> cold, warm;
  for (int i = 0; i < bench::kRuns; ++i) {
    inkwright::layout::clear_shape_cache();
    cold.push_back(lay_out_all(*document, paras, lines));
    warm.push_back(lay_out_all(*document, paras, lines));
  }
  const double cold_ms = median_of(cold), warm_ms = median_of(warm);
  const double n = static_cast<double>(paras.size());
  std::printf("layout_lines_bench: %zu paragraphs, %zu lines, single thread\n", paras.size(), lines);
  std::printf("  first pass (fonts loaded): %9.1f ms\n", first);
  std::printf("  cold (empty shaping cache): %8.1f ms  %10.0f paragraphs/s\n", cold_ms, n / (cold_ms / 1000.0));
  std::printf("  warm (shaping cache full):  %8.1f ms  %10.0f paragraphs/s\n", warm_ms, n / (warm_ms / 1000.0));

  if (!with_peer) return 0;
  const auto soffice = bench::find_in_path("soffice");
  if (!soffice) {
    std::printf("  LibreOffice: soffice not installed, peer skipped\n");
    return 0;
  }
  std::random_device rd;
  const auto tmp = std::filesystem::temp_directory_path() / ("layout-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(tmp);
  std::vector<bench::Measure> peer;
  for (int i = 0; i < bench::kRuns; ++i) {
    auto m = bench::run_process({*soffice, "--headless", "-env:UserInstallation=file://" + (tmp / "profile").string(),
                                 "--convert-to", "pdf", "--outdir", (tmp / "out").string(), file.string()},
                                "");
    if (m) peer.push_back(*m);
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  if (peer.empty()) {
    std::printf("  LibreOffice: conversion failed, peer skipped\n");
    return 0;
  }
  const auto lo = bench::median(peer);
  std::printf("  LibreOffice docx -> pdf:    %8.1f ms (median of %zu)\n", lo.ms, peer.size());
  std::printf("  cold line layout / LibreOffice = %.3f (goal: below 0.050)\n", cold_ms / lo.ms);
  return 0;
}
