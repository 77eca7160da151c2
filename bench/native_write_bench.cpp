// Throughput of the native document writers, pretty (.json files) and
// compact (recovery snapshots, streamed to a sink), on two documents of about
// 500 pages: the generated DOCX of the corpus opened through the DOCX reader,
// and one built through the model (20,000 paragraphs with mixed formatting
// and some tables). Prints the best and the median of several rounds.
//
//   native_write_bench [file.docx] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <base/json_writer.h>
#include <doc/block.h>
#include <doc/document.h>
#include <docx/reader.h>
#include <native/native_json.h>

namespace {

using namespace inkwright;

doc::Document build_document() {
  doc::Document d;
  doc::CharProps bold;
  bold.bold = true;
  doc::CharProps styled;
  styled.font = "Aptos";
  styled.size = 11.5f;
  styled.color = doc::Color::from_rgb({31, 56, 100});
  doc::CharProps linked;
  linked.link = "https://example.com/a";
  linked.underline = doc::Underline::Single;
  const std::string sentence = "The quick brown fox jumps over the lazy dog, again and again; ";
  for (int i = 0; i < 20000; ++i) {
    doc::Paragraph p;
    for (int s = 0; s < 4; ++s) p.text += sentence;
    const auto n = static_cast<std::uint64_t>(sentence.size());
    p.runs = {doc::Run{n, {}}, doc::Run{n, bold}, doc::Run{n, styled}, doc::Run{n, linked}};
    if (i % 10 == 0) {
      p.props.style = "Heading2";
      p.props.keep_next = true;
    } else {
      p.props.space_after = 8;
      p.props.line_spacing = doc::LineSpacing::multiple(1.15f);
    }
    d.body.push_back(doc::make_block(std::move(p)));
    if (i % 400 == 399) {
      doc::Table t;
      t.grid = {120, 120, 120, 108};
      for (int r = 0; r < 6; ++r) {
        doc::Row row;
        for (int c = 0; c < 4; ++c) {
          doc::Cell cell;
          doc::Paragraph cp;
          cp.text = "cell " + std::to_string(r) + "," + std::to_string(c);
          cp.runs = {doc::Run{cp.text.size(), {}}};
          cell.blocks.push_back(doc::make_block(std::move(cp)));
          row.cells.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
      }
      d.body.push_back(doc::make_block(std::move(t)));
    }
  }
  return d;
}

std::optional<doc::Document> open_docx(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto read = docx::docx_decode(bytes);
  if (!read) {
    std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), read.error().display().c_str());
    return std::nullopt;
  }
  return std::move(*read);
}

struct Timing {
  double best = 0;
  double median = 0;
};

template <class F>
Timing time_rounds(F&& f, int rounds) {
  std::vector<double> seconds;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds.front(), seconds[seconds.size() / 2]};
}

void print_line(const char* form, std::size_t bytes, Timing t, const char* goal) {
  std::printf("  %-8s %8.2f MB  best %7.2f ms = %7.1f MB/s  median %7.2f ms = %7.1f MB/s%s\n", form, bytes / 1e6,
              t.best * 1e3, bytes / 1e6 / t.best, t.median * 1e3, bytes / 1e6 / t.median, goal);
}

void bench(const char* title, const doc::Document& d, int rounds) {
  std::size_t pretty_bytes = 0;
  std::size_t compact_bytes = 0;
  // One unmeasured round of each warms the allocator and the caches.
  pretty_bytes = native::docjson_write_document_pretty(d).size();
  Timing pretty = time_rounds([&] { pretty_bytes = native::docjson_write_document_pretty(d).size(); }, rounds);
  auto compact_once = [&] {
    std::size_t total = 0;
    auto r = native::docjson_write_document_compact(
        d, [&](std::string_view chunk) -> std::expected<void, base::JsonWriteError> {
          total += chunk.size();
          return {};
        });
    if (!r) std::fprintf(stderr, "write failed: %s\n", r.error().message.c_str());
    compact_bytes = total;
  };
  compact_once();
  Timing compact = time_rounds(compact_once, rounds);
  std::printf("native_write: %s, %zu body blocks, %d rounds\n", title, d.body.size(), rounds);
  print_line("pretty", pretty_bytes, pretty, "");
  print_line("compact", compact_bytes, compact, " (goal >= 300 MB/s)");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path =
      argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

  if (auto opened = open_docx(path)) {
    const std::string title = path.substr(path.find_last_of('/') + 1) + " (DOCX reader)";
    bench(title.c_str(), *opened, rounds);
  }
  bench("built document (20000 paragraphs)", build_document(), rounds);
  return 0;
}
