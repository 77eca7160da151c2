// Word count of a long document: the time per paragraph must stay the same
// whether the document has 10,000 or 100,000 paragraphs.
#include <chrono>
#include <cstdio>
#include <string>

#include <doc/document.h>
#include <doc/word_count.h>

namespace {

using Clock = std::chrono::steady_clock;
using inkwright::doc::Document;

// Prose with accented words and numbers; every seventh paragraph is styled,
// so style lookups are part of the cost.
Document build(std::size_t paragraphs) {
  namespace d = inkwright::doc;
  Document doc = d::document_new();
  doc.body.clear();
  doc.body.reserve(paragraphs);
  const std::string prose = "The quick brown fox jumps over the lazy dog, caf\xC3\xA9 na\xC3\xAFve 3.14 well-known.";
  for (std::size_t i = 0; i < paragraphs; ++i) {
    d::Paragraph p = d::paragraph_with_text(prose, {});
    if (i % 7 == 0) p.props.style = "Heading1";
    doc.body.push_back(d::make_block(std::move(p)));
  }
  return doc;
}

double measure_ms(const Document& doc, std::uint64_t& words) {
  constexpr int kRounds = 5;
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto t0 = Clock::now();
    words = inkwright::doc::document_word_count(doc);
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  return total / kRounds;
}

}  // namespace

int main() {
  const Document small = build(10000);
  const Document large = build(100000);
  std::uint64_t small_words = 0, large_words = 0;
  const double small_ms = measure_ms(small, small_words);
  const double large_ms = measure_ms(large, large_words);
  std::printf("doc_wordcount_bench: document_word_count, mean of 5 rounds\n");
  std::printf("%-20s %12s %12s %16s\n", "paragraphs", "words", "ms", "us per paragraph");
  std::printf("%-20d %12llu %12.2f %16.3f\n", 10000, static_cast<unsigned long long>(small_words), small_ms,
              small_ms * 1000.0 / 10000);
  std::printf("%-20d %12llu %12.2f %16.3f\n", 100000, static_cast<unsigned long long>(large_words), large_ms,
              large_ms * 1000.0 / 100000);
  std::printf("per-paragraph ratio (100,000 / 10,000): %.2f\n", (large_ms / 100000) / (small_ms / 10000));
  return 0;
}
