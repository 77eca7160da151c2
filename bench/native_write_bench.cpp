// Throughput of the native document writers: a document of about 500 pages
// (20,000 paragraphs with mixed formatting and some tables) written in the
// pretty form (.json files) and the compact form (recovery snapshots).
#include <chrono>
#include <cstdio>
#include <string>

#include <base/json_writer.h>
#include <doc/block.h>
#include <doc/document.h>
#include <engine/native_json.h>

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

template <class F>
double best_seconds(F&& f, int rounds) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

}  // namespace

int main() {
  const auto d = build_document();
  std::size_t pretty_bytes = 0;
  std::size_t compact_bytes = 0;
  double pretty_s = best_seconds([&] { pretty_bytes = engine::docjson_write_document_pretty(d).size(); }, 15);
  double compact_s = best_seconds(
      [&] {
        std::size_t total = 0;
        auto r = engine::docjson_write_document_compact(
            d, [&](std::string_view chunk) -> std::expected<void, base::JsonWriteError> {
              total += chunk.size();
              return {};
            });
        if (!r) std::fprintf(stderr, "write failed: %s\n", r.error().message.c_str());
        compact_bytes = total;
      },
      15);
  std::printf("native_write: 20000 paragraphs, %zu blocks\n", d.body.size());
  std::printf("  pretty : %8.2f MB in %7.2f ms = %7.1f MB/s\n", pretty_bytes / 1e6, pretty_s * 1e3,
              pretty_bytes / 1e6 / pretty_s);
  std::printf("  compact: %8.2f MB in %7.2f ms = %7.1f MB/s (goal >= 300 MB/s)\n", compact_bytes / 1e6,
              compact_s * 1e3, compact_bytes / 1e6 / compact_s);
  return 0;
}
