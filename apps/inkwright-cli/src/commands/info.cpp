// The layout engine behind the sessions, and the `info` report of a document.
#include "commands/info.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include <engine/session_layout.h>
#include <layout/layout_entry.h>

namespace inkwright::cli {

namespace {

layout::LayoutOptions layout_options(const engine::LayoutOptions& from) {
  layout::LayoutOptions o;
  if (from.typing_stamp) o.caret_stamp = std::tuple{*from.typing_stamp, from.typing_start, from.typing_end};
  o.read_line_spacing = from.read_line_spacing;
  if (from.outline_collapsed) {
    layout::OutlineView outline;
    outline.collapsed.insert(from.outline_collapsed->begin(), from.outline_collapsed->end());
    outline.show_level = from.outline_level;
    outline.first_line_only = from.outline_first_line_only;
    outline.hide_formatting = from.outline_hide_formatting;
    o.outline = std::move(outline);
  }
  o.view_width = from.width;
  o.view_height = from.height;
  o.hide_deletions = from.hide_deletions;
  o.hide_moved_from = from.hide_moved_from;
  o.show_hidden_text = from.show_hidden;
  o.markup_off = from.final_view;
  o.changes_in_balloons = from.revision_balloons;
  o.check_spelling = from.proofing;
  o.show_comments = from.print_comments;
  o.show_field_codes = from.field_codes;
  o.numeral_mode = layout::resolve_numeral_mode(from.digits, std::nullopt);
  o.view_mode = from.mode <= 4 ? from.mode : 0;
  return o;
}

std::shared_ptr<const engine::LaidOutDocument> lay_out(const doc::Document& document, engine::LayoutCache& cache,
                                                       const engine::LayoutOptions& options) {
  // The session's cache slot holds our paragraph cache; it is emptied when
  // fonts or views change.
  if (!cache.entries) {
    std::shared_ptr<layout::LayoutCache> fresh(layout::layout_cache_new().release(), layout::LayoutCacheDeleter{});
    cache.entries = std::move(fresh);
  }
  auto& ours = *static_cast<layout::LayoutCache*>(cache.entries.get());
  auto result = std::make_shared<engine::LaidOutDocument>();
  result->pages = std::make_shared<const layout::LaidOutDocument>(
      layout::layout_document(document, ours, layout_options(options)));
  return result;
}

std::string number_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace

void install_layout_engine() {
  static std::once_flag once;
  std::call_once(once, [] { engine::set_layout_function(&lay_out); });
}

std::string document_info_text(engine::Session& session) {
  install_layout_engine();
  auto laid_out = engine::session_relayout(session, false);
  std::uint64_t pages = 0;
  double ms = 0;
  if (laid_out && laid_out->pages) {
    const auto& result = *std::static_pointer_cast<const layout::LaidOutDocument>(laid_out->pages);
    pages = result.pages.size();
    ms = result.layout_ms;
  }
  std::uint64_t paragraphs = 0, tables = 0;
  for (const auto& block : session.document.body) {
    if (!block) continue;
    if (block->paragraph()) ++paragraphs;
    else ++tables;
  }
  const auto sections = doc::document_sections(session.document).size();
  return "{\"pages\":" + std::to_string(pages) + ",\"sections\":" + std::to_string(sections) +
         ",\"paragraphs\":" + std::to_string(paragraphs) + ",\"tables\":" + std::to_string(tables) +
         ",\"layoutMs\":" + number_text(ms) + "}\n";
}

}  // namespace inkwright::cli
