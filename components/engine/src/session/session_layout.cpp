// The lazily built, shared view layout and its key; layouts for printing
// that no cache holds; the cached find highlights.
#include <engine/session_layout.h>

#include <algorithm>
#include <mutex>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <engine/session.h>

#include "../dispatch/neighbour_services.h"

namespace inkwright::engine {

namespace {

// Page width of the print, draft and outline views.
constexpr float kViewWidth = 800.0f;

std::mutex g_layout_lock;
LayoutFunction g_layout;

std::shared_ptr<const LaidOutDocument> lay_out(const doc::Document& document, LayoutCache& cache,
                                               const LayoutOptions& options, std::uint64_t generation) {
  LayoutFunction layout;
  {
    std::lock_guard guard(g_layout_lock);
    layout = g_layout;
  }
  if (layout) return layout(document, cache, options);
  auto empty = std::make_shared<LaidOutDocument>();
  empty->generation = generation;
  return empty;
}

std::uint8_t numeral_code(const std::string& numeral) {
  if (numeral == "hindi") return 1;
  if (numeral == "context") return 2;
  if (numeral == "system") return 3;
  return 0;
}

struct TypingIdentity {
  std::uint64_t stamp = 0;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

std::optional<TypingIdentity> typing_identity(Session& session) {
  if (!session.typing_hint) return std::nullopt;
  const TypingHint& hint = *session.typing_hint;
  const doc::Paragraph* para = doc::paragraph_at(session.document, hint.pos.story, hint.pos.path);
  std::optional<TypingIdentity> identity;
  if (session.selection.is_caret() && session.selection.focus == hint.pos && para) {
    auto word = word_range_at(para->text, hint.pos.off);
    if (word && word->first == hint.start && word->second == hint.end)
      identity = TypingIdentity{para->rev, hint.start, hint.end};
  }
  if (!identity) session.typing_hint.reset();
  return identity;
}

CaretXQuery& caret_x_query() {
  static CaretXQuery query;
  return query;
}

}  // namespace

void set_layout_function(LayoutFunction function) {
  std::lock_guard guard(g_layout_lock);
  g_layout = std::move(function);
}

void set_caret_x_query(CaretXQuery query) {
  std::lock_guard guard(g_layout_lock);
  caret_x_query() = std::move(query);
}

std::optional<float> query_caret_x(const LaidOutDocument& layout, const doc::Pos& pos, std::uint64_t page_hint) {
  CaretXQuery query;
  {
    std::lock_guard guard(g_layout_lock);
    query = caret_x_query();
  }
  if (!query) return std::nullopt;
  return query(layout, pos, page_hint);
}

std::shared_ptr<const LaidOutDocument> session_layout(Session& session) {
  const ViewState& view = session.view;
  LayoutOptions options;
  if (view.read_mode) {
    options.mode = 3;
    options.width = view.read_page_width;
    options.height = view.read_page_height;
    options.read_line_spacing = view.read_line_spacing;
  } else if (view.mode == ViewMode::Read) {
    options.mode = 3;
    options.width = view.read_page_width;
  } else if (view.mode == ViewMode::Web) {
    options.mode = 1;
    options.width = view.web_width;
  } else {
    options.mode = view.mode == ViewMode::Draft ? 2 : view.mode == ViewMode::Outline ? 4 : 0;
    options.width = kViewWidth;
  }
  options.hide_deletions = true;
  options.hide_moved_from = true;
  if (options.mode == 4) {
    auto collapsed = view.outline.collapsed;
    std::sort(collapsed.begin(), collapsed.end());
    collapsed.erase(std::unique(collapsed.begin(), collapsed.end()), collapsed.end());
    options.outline_collapsed = std::move(collapsed);
    options.outline_level = view.outline.show_level;
    options.outline_first_line_only = view.outline.first_line_only;
    options.outline_hide_formatting = view.outline.hide_formatting;
  }
  auto identity = typing_identity(session);
  if (identity) {
    options.typing_stamp = identity->stamp;
    options.typing_start = identity->start;
    options.typing_end = identity->end;
  }
  options.show_hidden = view.marks || session.prefs.hidden_marks;
  options.final_view = !view.show_markup;
  options.proofing = view.proofing;
  options.field_codes = view.field_codes;
  options.digits = numeral_code(view.numeral);

  if (const auto& cached = session.view_layout; cached && cached->typing != 2 && cached->layout) {
    bool same = cached->generation == session.generation && (options.mode == 0 || cached->width == options.width) &&
                cached->height == options.height && cached->mode == options.mode &&
                cached->read_line_spacing == options.read_line_spacing && cached->proofing == options.proofing &&
                cached->numeral == options.digits && cached->final_view == options.final_view &&
                cached->hide_deletions == options.hide_deletions && cached->hide_moved_from == options.hide_moved_from &&
                cached->revision_balloons == options.revision_balloons && cached->outline == options.outline_collapsed &&
                cached->outline_level == options.outline_level &&
                cached->outline_first_line_only == options.outline_first_line_only &&
                cached->outline_hide_formatting == options.outline_hide_formatting;
    if (same) {
      same = identity ? (cached->typing == 1 && cached->typing_stamp == identity->stamp &&
                         cached->typing_start == identity->start && cached->typing_end == identity->end)
                      : cached->typing == 0;
    }
    if (same) return cached->layout;
  }
  auto layout = lay_out(session.document, session.layout_cache, options, session.generation);
  ViewLayoutCache entry;
  entry.read_line_spacing = options.read_line_spacing;
  entry.outline = options.outline_collapsed;
  entry.outline_level = options.outline_level;
  entry.outline_first_line_only = options.outline_first_line_only;
  entry.outline_hide_formatting = options.outline_hide_formatting;
  entry.layout = layout;
  entry.generation = session.generation;
  entry.final_view = options.final_view;
  entry.hide_deletions = options.hide_deletions;
  entry.hide_moved_from = options.hide_moved_from;
  entry.revision_balloons = options.revision_balloons;
  entry.width = options.width;
  entry.height = options.height;
  entry.proofing = options.proofing;
  entry.numeral = options.digits;
  entry.mode = options.mode;
  entry.typing = identity ? 1 : 0;
  if (identity) {
    entry.typing_stamp = identity->stamp;
    entry.typing_start = identity->start;
    entry.typing_end = identity->end;
  }
  session.view_layout = std::move(entry);
  return layout;
}

std::shared_ptr<const LaidOutDocument> session_relayout(Session& session, bool markup) {
  LayoutOptions options;
  options.print_comments = markup;
  options.digits = numeral_code(session.view.numeral);
  LayoutCache fresh;
  return lay_out(session.document, fresh, options, session.generation);
}

}  // namespace inkwright::engine
