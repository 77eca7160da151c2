// Copying a large document and editing one paragraph of the copy: the copy
// shares every block, so its cost must not depend on how long paragraphs are.
#include <chrono>
#include <cstdio>
#include <string>

#include <doc/document.h>
#include <doc/story.h>

namespace {

using Clock = std::chrono::steady_clock;
using inkwright::doc::Document;

constexpr std::size_t kParagraphs = 100000;

Document build(std::size_t paragraph_bytes) {
  Document doc = inkwright::doc::document_new();
  doc.body.clear();
  doc.body.reserve(kParagraphs);
  const std::string text(paragraph_bytes, 'x');
  for (std::size_t i = 0; i < kParagraphs; ++i)
    doc.body.push_back(inkwright::doc::make_block(inkwright::doc::paragraph_with_text(text, {})));
  return doc;
}

struct Timing {
  double copy_ms = 0;
  double edit_ms = 0;
};

Timing measure(const Document& doc) {
  constexpr int kRounds = 20;
  Timing t;
  for (int i = 0; i < kRounds; ++i) {
    const auto t0 = Clock::now();
    Document copy = doc;
    const auto t1 = Clock::now();
    auto para = inkwright::doc::locate_paragraph(copy, inkwright::doc::StoryRef::body(),
                                                 inkwright::doc::Path{static_cast<std::uint32_t>(kParagraphs / 2)});
    if (para) (void)inkwright::doc::para_insert_text(**para, 0, "edit", {});
    const auto t2 = Clock::now();
    t.copy_ms += std::chrono::duration<double, std::milli>(t1 - t0).count() / kRounds;
    t.edit_ms += std::chrono::duration<double, std::milli>(t2 - t1).count() / kRounds;
  }
  return t;
}

}  // namespace

int main() {
  const Document short_doc = build(16);
  const Document long_doc = build(1024);
  const Timing s = measure(short_doc);
  const Timing l = measure(long_doc);
  std::printf("doc_copy_bench: %zu paragraphs, mean of 20 rounds\n", kParagraphs);
  std::printf("%-28s %14s %14s\n", "", "16 B paragraphs", "1 KB paragraphs");
  std::printf("%-28s %12.3f ms %12.3f ms\n", "copy document", s.copy_ms, l.copy_ms);
  std::printf("%-28s %12.3f ms %12.3f ms\n", "edit one paragraph of copy", s.edit_ms, l.edit_ms);
  return 0;
}
