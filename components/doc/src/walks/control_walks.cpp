// Content controls seen from a position, and the text a control holds.
#include <doc/control_walks.h>

#include <doc/story.h>
#include <doc/walks.h>

#include <base/unicode.h>

#include "walk_util.h"

namespace inkwright::doc {

namespace {

bool is_block_start(const InlineObject* obj) {
  const auto* s = obj ? obj->get<InlineObject::ControlStart>() : nullptr;
  return s && s->control.block;
}

// Appends text[from, to) with each placeholder replaced by its object's text;
// `index` is the number of placeholders before `from`.
void append_piece(std::string& out, const Paragraph& p, std::size_t from, std::size_t to) {
  constexpr std::string_view kMark = "\xEF\xBF\xBC";
  const std::string_view text = p.text;
  std::size_t index = 0;
  for (std::size_t at = text.find(kMark); at != std::string_view::npos && at < from; at = text.find(kMark, at + 3))
    ++index;
  std::size_t pos = from;
  while (pos < to) {
    const std::size_t hit = text.find(kMark, pos);
    if (hit == std::string_view::npos || hit + kMark.size() > to) {
      out.append(text.substr(pos, to - pos));
      break;
    }
    out.append(text.substr(pos, hit - pos));
    if (index < p.objects.size()) walks::append_object_text(out, p.objects[index]);
    ++index;
    pos = hit + kMark.size();
  }
}

}  // namespace

std::optional<ControlSpan> control_at(const Document& doc, const Pos& pos) { return content_control_at(doc, pos); }

void collect_unbalanced_control_marks(const BlockList& blocks, const Path& prefix, std::uint32_t depth,
                                      std::vector<UnbalancedMark>& inline_out,
                                      std::vector<TableControlMark>& table_out) {
  std::vector<InlineStray> inline_marks;
  find_stray_control_marks(blocks, prefix, depth, inline_marks, table_out);
  for (auto& m : inline_marks) inline_out.push_back({std::move(m.path), m.offset});
}

Pos caret_inside_block_controls(const Document& doc, const Pos& pos) {
  Pos out = pos;
  const Paragraph* p = paragraph_at(doc, pos.story, pos.path);
  if (!p) return out;

  bool starts_before = pos.off % 3 == 0;
  for (std::uint64_t k = 0; starts_before && k < pos.off; k += 3) starts_before = is_block_start(para_object_at(*p, k));
  if (starts_before && is_block_start(para_object_at(*p, pos.off))) {
    while (is_block_start(para_object_at(*p, out.off))) out.off += 3;
    return out;
  }

  auto ends_at = [&](std::uint64_t off) {
    const InlineObject* obj = para_object_at(*p, off);
    return obj && obj->is<InlineObject::ControlEnd>();
  };
  if (pos.off == p->text.size() && pos.off >= 3 && ends_at(pos.off - 3)) {
    const auto spans = story_content_controls(doc, pos.story);
    auto block_span_ends_at = [&](std::uint64_t off) {
      for (const auto& span : spans)
        if (span.control.block && span.end.path == pos.path && span.end.off == off) return true;
      return false;
    };
    while (out.off >= 3 && ends_at(out.off - 3) && block_span_ends_at(out.off - 3)) out.off -= 3;
  }
  return out;
}

ContentControl* control_at_mut(Document& doc, const Pos& pos) {
  auto para = locate_paragraph(doc, pos.story, pos.path);
  if (!para) return nullptr;
  Paragraph& p = **para;
  p.rev = next_rev();
  InlineObject* obj = para_object_at_mut(p, pos.off);
  auto* start = obj ? obj->get<InlineObject::ControlStart>() : nullptr;
  return start ? &start->control : nullptr;
}

std::string control_text(const Document& doc, const ControlSpan& span) {
  Pos s = span.start;
  s.off += 3;
  const Pos& e = span.end;
  std::string out;
  for (const auto& path : paragraph_paths_in_range(doc, s, e)) {
    const Paragraph* p = paragraph_at(doc, span.start.story, path);
    if (!p) continue;
    const std::uint64_t from = path == s.path ? s.off : 0;
    const std::uint64_t to = path == e.path ? e.off : p->text.size();
    if (!out.empty()) out += '\n';
    if (to < from || to > p->text.size() || !base::is_char_boundary(p->text, from) ||
        !base::is_char_boundary(p->text, to))
      continue;
    append_piece(out, *p, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  }
  return out;
}

}  // namespace inkwright::doc
