// The layout entry: repeats the main pass until the values it assumed hold.
#include <chrono>

#include "pass.h"

namespace inkwright::layout {

namespace {

constexpr int kMaxRetries = 3;

bool footnotes_restart_each_page(const doc::Document& document, const LayoutOptions& options) {
  if (options.view_mode != static_cast<std::uint8_t>(ViewMode::Print)) return false;
  for (const auto& section : doc::document_sections(document)) {
    auto restart = section.props->footnote_pr.num_restart;
    if (!restart) restart = document.settings.footnotePr.num_restart;
    if (restart == doc::NoteRestart::EachPage) return true;
  }
  return false;
}

}  // namespace

FootnotePageMap footnote_pages_of(const doc::Document& document, const LaidOutDocument& result) {
  FootnotePageMap map;
  for (std::uint64_t p = 0; p < result.pages.size(); ++p) {
    for (const auto& item : result.pages[p].body_items) {
      StoryRef story;
      if (const auto* f = std::get_if<ParaFragment>(&item.v)) story = f->story;
      else if (const auto* t = std::get_if<TableBox>(&item.v)) story = t->story;
      else continue;
      if (story.tag != 1) continue;
      auto part = document.parts.find(story.id);
      if (part == document.parts.end() || part->second.kind != doc::PartKind::Footnote) continue;
      map.try_emplace(story.id, p);
    }
  }
  return map;
}

LaidOutDocument layout_document(const doc::Document& document, LayoutCache& cache, const LayoutOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  const bool restart_each_page = footnotes_restart_each_page(document, options);
  FootnotePageMap footnotes;
  PageCounts counts;
  counts.section_pages.assign(doc::document_sections(document).size(), 1);
  int done_passes = 1, count_retries = 0;
  LaidOutDocument result;
  // At most three finished results and three count retries: the loop ends.
  for (;;) {
    auto outcome = layout_pass(document, cache, options, footnotes, counts, count_retries < kMaxRetries);
    if (auto* retry = std::get_if<RetryWithCounts>(&outcome)) {
      counts = std::move(retry->counts);
      ++count_retries;
      continue;
    }
    result = std::move(std::get<PassDone>(outcome).result);
    if (!(done_passes < kMaxRetries && restart_each_page)) break;
    auto found = footnote_pages_of(document, result);
    if (found == footnotes) break;
    footnotes = std::move(found);
    ++done_passes;
  }
  const auto end = std::chrono::steady_clock::now();
  result.layout_ms = std::chrono::duration<double, std::milli>(end - start).count();
  return result;
}

}  // namespace inkwright::layout
