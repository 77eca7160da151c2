// One main layout pass and the values that travel between passes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include <doc/document.h>

#include "cache.h"
#include "layout/layout_entry.h"

namespace inkwright::layout {

/// What a pass assumes about page numbers it cannot know yet.
struct PageCounts {
  std::vector<std::uint32_t> section_pages;
  std::uint32_t total = 1;
  friend bool operator==(const PageCounts&, const PageCounts&) = default;
};

/// Footnote part id to the first page showing its text.
using FootnotePageMap = std::unordered_map<std::uint32_t, std::uint64_t>;

struct PassDone {
  LaidOutDocument result;
};
struct RetryWithCounts {
  PageCounts counts;
};
using PassOutcome = std::variant<PassDone, RetryWithCounts>;

[[nodiscard]] PassOutcome layout_pass(const doc::Document& document, LayoutCache& cache, const LayoutOptions& options,
                                      const FootnotePageMap& footnote_pages, const PageCounts& counts,
                                      bool may_retry_counts);

/// The pages a result's footnote stories first show on.
[[nodiscard]] FootnotePageMap footnote_pages_of(const doc::Document& document, const LaidOutDocument& result);

}  // namespace inkwright::layout
