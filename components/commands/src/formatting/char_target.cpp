#include "formatting/char_target.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/text_units.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>
#include <engine/selection_ranges.h>

#include "support.h"

namespace inkwright::commands::formatting {

namespace {

// More records than this decide nothing new, and a whole-document selection
// must answer quickly.
constexpr std::size_t kMaxFormatRecords = 10'000;

bool same_paragraph(const doc::Pos& a, const doc::Pos& b) { return a.story == b.story && a.path == b.path; }

// ASCII letters and digits, Unicode letters and numbers, apostrophe and low
// line: what keeps a caret "inside" a word.
bool target_word_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'\'' ||
           c == U'_';
  }
  return c != 0xFFFC && doc::is_word_char(c);
}

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == U'\n' || (c >= 0x2000 && c <= 0x200A); }

std::optional<std::string_view> para_style_of(const doc::Paragraph* para) {
  if (para && para->props.style) return std::string_view(*para->props.style);
  return std::nullopt;
}

doc::EffectiveCharFormat resolve(const doc::Document& document, const doc::Paragraph* para,
                                 const doc::CharProps& props) {
  return doc::resolve_char_props(document.styles, para_style_of(para), nullptr, props);
}

// Runs of `para` overlapping [start, end) (a collapsed range overlaps nothing).
void add_overlapping_runs(const doc::Document& document, const doc::Paragraph& para, std::uint64_t start,
                          std::uint64_t end, std::vector<doc::EffectiveCharFormat>& out) {
  std::uint64_t a = 0;
  for (const doc::Run& run : para.runs) {
    const std::uint64_t b = a + run.len;
    if (start < b && a < end) out.push_back(resolve(document, &para, run.props));
    a = b;
  }
}

}  // namespace

std::optional<std::vector<PosRange>> multi_range_targets(const engine::Session& session) {
  const auto* ranges = engine::multi_selection_ranges(session);
  if (!ranges) return std::nullopt;
  std::vector<PosRange> kept;
  for (const doc::Selection& range : *ranges) {
    doc::Pos a = doc::clamp_position(session.document, range.anchor);
    doc::Pos b = doc::clamp_position(session.document, range.focus);
    if (!same_paragraph(a, b) || a.off == b.off) continue;
    if (b < a) std::swap(a, b);
    kept.emplace_back(std::move(a), std::move(b));
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

std::optional<PosRange> selected_text_box_story(const engine::Session& session) {
  auto [start, end] = engine::selection_bounds(session);
  if (!same_paragraph(start, end) || end.off != start.off + 3) return std::nullopt;
  const doc::Paragraph* para = doc::paragraph_at(session.document, start.story, start.path);
  if (!para) return std::nullopt;
  const doc::InlineObject* object = doc::para_object_at(*para, start.off);
  if (!object) return std::nullopt;
  const auto* shape = std::get_if<doc::InlineObject::Shape>(&object->v);
  if (!shape || !shape->story) return std::nullopt;
  auto part = session.document.parts.find(*shape->story);
  if (part == session.document.parts.end() || part->second.kind != doc::PartKind::TextBox) return std::nullopt;
  const auto story = doc::StoryRef::of_part(*shape->story);
  return PosRange{doc::story_start_pos(session.document, story), doc::story_end_pos(session.document, story)};
}

std::optional<PosRange> format_target_range(const engine::Session& session) {
  auto [start, end] = engine::selection_bounds(session);
  if (start != end) return PosRange{start, end};
  const doc::Paragraph* para = doc::paragraph_at(session.document, start.story, start.path);
  if (!para || start.off == 0 || start.off >= para->text.size() || !on_boundary(para->text, start.off))
    return std::nullopt;
  const auto [before, before_len] = decode_before(para->text, start.off);
  const auto [after, after_len] = decode_at(para->text, start.off);
  if (before_len == 0 || after_len == 0 || !target_word_char(before) || !target_word_char(after)) return std::nullopt;
  auto [from, to] = doc::word_bounds(para->text, start.off);
  to = std::min<std::uint64_t>(to, para->text.size());
  while (to > from) {
    const auto [c, len] = decode_before(para->text, to);
    if (len == 0 || !is_space(c)) break;
    to -= len;
  }
  if (from >= to) return std::nullopt;
  doc::Pos a = start;
  doc::Pos b = start;
  a.off = from;
  b.off = to;
  return PosRange{a, b};
}

std::optional<PosRange> single_target(const engine::Session& session) {
  if (auto box = selected_text_box_story(session)) return box;
  return format_target_range(session);
}

engine::CommandResult format_apply_char(engine::Session& session, const doc::CharChange& change) {
  auto apply = [&](const PosRange& range) -> std::expected<void, engine::CommandError> {
    auto done = doc::format_range(session.document, range.first, range.second, change);
    if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
    return {};
  };
  if (auto ranges = multi_range_targets(session)) {
    for (const PosRange& range : *ranges)
      if (auto done = apply(range); !done) return std::unexpected(std::move(done.error()));
    return engine::selection_result(session);
  }
  if (auto range = single_target(session)) {
    if (auto done = apply(*range); !done) return std::unexpected(std::move(done.error()));
    return engine::selection_result(session);
  }
  doc::CharProps caret = engine::insertion_char_props(session);
  change(caret);
  session.pending_format = std::move(caret);
  const doc::Pos& focus = session.selection.focus;
  if (const doc::Paragraph* para = doc::paragraph_at(session.document, focus.story, focus.path);
      para && para->text.empty()) {
    // An empty line takes its height from the mark, so it follows the caret.
    if (auto located = doc::locate_paragraph(session.document, focus.story, focus.path)) {
      change((*located)->mark);
      (*located)->rev = doc::next_rev();
    }
  }
  return engine::selection_result(session);
}

std::vector<doc::EffectiveCharFormat> selection_char_formats(const engine::Session& session) {
  const doc::Document& document = session.document;
  std::vector<doc::EffectiveCharFormat> out;
  if (auto ranges = multi_range_targets(session)) {
    for (const PosRange& range : *ranges) {
      const doc::Paragraph* para = doc::paragraph_at(document, range.first.story, range.first.path);
      if (!para) continue;
      if (range.first.off == range.second.off) out.push_back(resolve(document, para, para->mark));
      add_overlapping_runs(document, *para, range.first.off, range.second.off, out);
      if (out.size() > kMaxFormatRecords) break;
    }
    if (!out.empty()) return out;
  }
  const auto box = selected_text_box_story(session);
  const auto range = box ? box : format_target_range(session);
  if (!range) {
    const doc::Pos& focus = session.selection.focus;
    out.push_back(resolve(document, doc::paragraph_at(document, focus.story, focus.path),
                          engine::insertion_char_props(session)));
    return out;
  }
  const auto paths = doc::paragraph_paths_in_range(document, range->first, range->second);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const doc::Paragraph* para = doc::paragraph_at(document, range->first.story, paths[i]);
    if (!para) continue;
    const std::uint64_t from = i == 0 ? range->first.off : 0;
    const std::uint64_t to = i + 1 == paths.size() ? range->second.off : para->text.size();
    add_overlapping_runs(document, *para, from, to, out);
    if (out.size() > kMaxFormatRecords) break;
  }
  if (out.empty()) {
    const doc::Paragraph* para = doc::paragraph_at(document, range->first.story, range->first.path);
    out.push_back(resolve(document, para, box && para ? para->mark : engine::insertion_char_props(session)));
  }
  return out;
}

float font_size_ladder_step(float base, bool up) {
  static constexpr std::array<float, 17> kLadder = {8, 9, 10, 10.5F, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  float next = 0;
  if (up) {
    auto it = std::find_if(kLadder.begin(), kLadder.end(), [&](float s) { return s > base + 0.01F; });
    next = it != kLadder.end() ? *it : (std::floor(base / 10) + 1) * 10;
  } else {
    auto it = std::find_if(kLadder.rbegin(), kLadder.rend(), [&](float s) { return s < base - 0.01F; });
    next = it != kLadder.rend() ? *it : 1;
  }
  return std::clamp(next, 1.0F, 1638.0F);
}

engine::CommandResult font_size_step(engine::Session& session, int direction) {
  const auto formats = selection_char_formats(session);
  const float base = formats.empty() ? 12.0F : formats.front().size;
  const float size = font_size_ladder_step(base, direction > 0);
  return format_apply_char(session, [size](doc::CharProps& p) {
    p.size = size;
    p.size_cs = size;
  });
}

void clear_run_direct_formatting(doc::CharProps& props) {
  std::optional<std::string> style = props.style;
  props = doc::char_props_marks_only(props);
  props.style = std::move(style);
}

void clear_run_all_formatting(doc::CharProps& props) { props = doc::char_props_marks_only(props); }

void clear_paragraph_formatting(doc::ParaProps& props) { props = doc::ParaProps{}; }

}  // namespace inkwright::commands::formatting
