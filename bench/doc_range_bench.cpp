// Deleting and copying a 10,000-paragraph span in documents of 10k and 100k
// paragraphs: the cost per paragraph of the span must not grow with the
// document (the range walk starts at the range, not at the story's start).
#include <chrono>
#include <cstdio>
#include <string>

#include <doc/document.h>
#include <doc/fragments.h>
#include <doc/range_edit.h>
#include <doc/story.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace inkwright::doc;

constexpr std::uint32_t kSpan = 10000;
constexpr int kRounds = 5;

Document build(std::size_t paragraphs) {
  Document doc = document_new();
  doc.body.clear();
  doc.body.reserve(paragraphs);
  for (std::size_t i = 0; i < paragraphs; ++i)
    doc.body.push_back(make_block(paragraph_with_text("paragraph " + std::to_string(i) + " of the bench", {})));
  return doc;
}

struct Timing {
  double delete_us = 0;  ///< per paragraph of the span
  double copy_us = 0;
};

Timing measure(const Document& doc) {
  // The span sits at the end of the document, where a walk from the start
  // would cost the most.
  const auto last = static_cast<std::uint32_t>(doc.body.size() - 1);
  const Pos a{StoryRef::body(), {last - kSpan + 1}, 3};
  const Pos b{StoryRef::body(), {last}, 5};
  Timing t;
  for (int i = 0; i < kRounds; ++i) {
    Document copy = doc;
    const auto t0 = Clock::now();
    auto r = delete_range(copy, a, b);
    const auto t1 = Clock::now();
    const BlockFragment f = copy_range(doc, a, b);
    const auto t2 = Clock::now();
    if (!r || f.blocks.size() != kSpan) std::printf("unexpected result\n");
    t.delete_us += std::chrono::duration<double, std::micro>(t1 - t0).count() / kSpan / kRounds;
    t.copy_us += std::chrono::duration<double, std::micro>(t2 - t1).count() / kSpan / kRounds;
  }
  return t;
}

}  // namespace

int main() {
  const Document small = build(10000);
  const Document large = build(100000);
  const Timing s = measure(small);
  const Timing l = measure(large);
  std::printf("doc_range_bench: span of %u paragraphs, mean of %d rounds, time per paragraph of the span\n", kSpan,
              kRounds);
  std::printf("%-16s %16s %16s\n", "", "10k paragraphs", "100k paragraphs");
  std::printf("%-16s %13.3f us %13.3f us\n", "delete_range", s.delete_us, l.delete_us);
  std::printf("%-16s %13.3f us %13.3f us\n", "copy_range", s.copy_us, l.copy_us);
  return 0;
}
