// Content-control records and the walks that pair their marks into spans.
#include <doc/controls.h>

#include <algorithm>

#include <doc/story.h>

namespace inkwright::doc {

ContentControl new_content_control(ControlKind kind) {
  ContentControl c;
  c.kind = std::move(kind);
  if (std::holds_alternative<ControlRichText>(c.kind) || std::holds_alternative<ControlText>(c.kind) ||
      std::holds_alternative<ControlGallery>(c.kind))
    c.placeholder_text = "Type here.";
  else if (std::holds_alternative<ControlComboBox>(c.kind) || std::holds_alternative<ControlDropDown>(c.kind))
    c.placeholder_text = "Pick an option.";
  else if (std::holds_alternative<ControlDate>(c.kind))
    c.placeholder_text = "Pick a date.";
  return c;
}

namespace {

// The control marks of one block, in order, appended to `marks`.
void collect_block_marks(const BlockList& blocks, std::size_t i, std::vector<ControlMark>& marks) {
  if (!blocks[i]) return;
  const auto index = static_cast<std::uint32_t>(i);
  if (const Table* t = blocks[i]->table()) {
    for (const auto& c : t->controls.open) marks.push_back({ControlMark::Kind::BlockStart, index, 0, &c});
    const std::uint32_t ends = std::min<std::uint32_t>(t->controls.close, 10000);
    for (std::uint32_t k = 0; k < ends; ++k) marks.push_back({ControlMark::Kind::BlockEnd, index, 0, nullptr});
    return;
  }
  const Paragraph& p = *blocks[i]->paragraph();
  const bool has_controls = std::any_of(p.objects.begin(), p.objects.end(), [](const InlineObject& o) {
    return o.is<InlineObject::ControlStart>() || o.is<InlineObject::ControlEnd>();
  });
  if (!has_controls) return;
  const auto offsets = object_char_offsets(p.text);
  for (std::size_t k = 0; k < offsets.size() && k < p.objects.size(); ++k) {
    if (const auto* s = p.objects[k].get<InlineObject::ControlStart>())
      marks.push_back({ControlMark::Kind::InlineStart, index, offsets[k], &s->control});
    else if (p.objects[k].is<InlineObject::ControlEnd>())
      marks.push_back({ControlMark::Kind::InlineEnd, index, offsets[k], nullptr});
  }
}

}  // namespace

std::vector<ControlMark> collect_control_marks(const BlockList& blocks) {
  std::vector<ControlMark> marks;
  // Most chunks hold no control at all; their blocks are not visited.
  blocks.for_each_index_with(kHoldsControlMark, [&](std::size_t i) { collect_block_marks(blocks, i, marks); });
  return marks;
}

ControlPairing pair_control_marks(const std::vector<ControlMark>& marks) {
  ControlPairing out;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i].is_end()) {
      open.push_back(i);
    } else if (open.empty()) {
      out.unmatched.push_back(i);
    } else {
      const std::size_t s = open.back();
      open.pop_back();
      out.pairs.push_back({s, i, open.size()});
    }
  }
  out.unmatched.insert(out.unmatched.end(), open.begin(), open.end());
  std::sort(out.unmatched.begin(), out.unmatched.end());
  return out;
}

namespace {

Path extended(const Path& path, std::uint32_t index) {
  Path p = path;
  p.push_back(index);
  return p;
}

// Calls `f` for the cell lists of the tables that hold a control mark
// somewhere inside; the others cannot add a mark.
template <typename F>
void recurse_into_tables(const BlockList& blocks, const Path& path, F&& f) {
  blocks.for_each_index_with(kHoldsNestedControlMark, [&](std::size_t i) {
    const Table* t = blocks[i] ? blocks[i]->table() : nullptr;
    if (!t) return;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
        Path cell_path = path;
        cell_path.insert(cell_path.end(), {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(r),
                                           static_cast<std::uint32_t>(c)});
        f(t->rows[r].cells[c].blocks, cell_path);
      }
    }
  });
}

}  // namespace

void collect_story_controls(const StoryRef& story, const BlockList& blocks, const Path& path, std::uint32_t depth,
                            std::vector<ControlSpan>& out) {
  if (depth > 16) return;
  const auto marks = collect_control_marks(blocks);
  const auto pairing = pair_control_marks(marks);
  for (const auto& pair : pairing.pairs) {
    const ControlMark& s = marks[pair.start];
    const ControlMark& e = marks[pair.end];
    if (s.kind != ControlMark::Kind::InlineStart || e.kind != ControlMark::Kind::InlineEnd) continue;
    out.push_back(ControlSpan{*s.control, Pos{story, extended(path, s.block), s.offset},
                              Pos{story, extended(path, e.block), e.offset}, pair.depth});
  }
  recurse_into_tables(blocks, path, [&](const BlockList& cell, const Path& cell_path) {
    collect_story_controls(story, cell, cell_path, depth + 1, out);
  });
}

std::vector<ControlSpan> story_content_controls(const Document& doc, const StoryRef& story) {
  std::vector<ControlSpan> out;
  if (const BlockList* blocks = story_blocks(doc, story)) collect_story_controls(story, *blocks, Path{}, 0, out);
  return out;
}

void find_stray_control_marks(const BlockList& blocks, const Path& path, std::uint32_t depth,
                              std::vector<InlineStray>& inline_out, std::vector<BlockStray>& block_out) {
  if (depth > 16) return;
  const auto marks = collect_control_marks(blocks);
  const auto pairing = pair_control_marks(marks);
  for (const std::size_t i : pairing.unmatched) {
    const ControlMark& m = marks[i];
    Path p = extended(path, m.block);
    switch (m.kind) {
      case ControlMark::Kind::InlineStart:
      case ControlMark::Kind::InlineEnd:
        inline_out.push_back({std::move(p), m.offset});
        break;
      case ControlMark::Kind::BlockEnd:
        block_out.push_back({std::move(p), 0, false});
        break;
      case ControlMark::Kind::BlockStart: {
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < i; ++k)
          if (marks[k].kind == ControlMark::Kind::BlockStart && marks[k].block == m.block) ++n;
        block_out.push_back({std::move(p), n, true});
        break;
      }
    }
  }
  recurse_into_tables(blocks, path, [&](const BlockList& cell, const Path& cell_path) {
    find_stray_control_marks(cell, cell_path, depth + 1, inline_out, block_out);
  });
}

void for_each_content_control(const BlockList& blocks, const std::function<void(const ContentControl&)>& visit,
                              std::uint32_t depth) {
  if (depth > 16) return;
  for (const auto& b : blocks) {
    if (!b) continue;
    if (const Table* t = b->table()) {
      for (const auto& c : t->controls.open) visit(c);
      for (const auto& row : t->rows) {
        for (const auto& c : row.controls.open) visit(c);
        for (const auto& cell : row.cells) {
          for (const auto& c : cell.controls.open) visit(c);
          for_each_content_control(cell.blocks, visit, depth + 1);
        }
      }
    } else {
      for (const auto& o : b->paragraph()->objects)
        if (const auto* s = o.get<InlineObject::ControlStart>()) visit(s->control);
    }
  }
}

std::size_t count_editable_controls(std::span<const StoryRef> stories, const Document& doc, std::size_t start) {
  std::size_t count = start;
  for (const auto& story : stories) {
    for (const auto& span : story_content_controls(doc, story)) {
      if (span.control.lock == ControlLock::Unlocked || span.control.lock == ControlLock::SdtLocked) ++count;
    }
  }
  return count;
}

Pos control_inner_start(const ControlSpan& span) {
  Pos p = span.start;
  p.off += 3;
  return p;
}

bool anchor_in_range(const Pos& pos, const ControlSpan& span) {
  if (span.start.story != pos.story) return false;
  const auto to_start = compare_paths(pos.path, span.start.path);
  const bool after_start = to_start > 0 || (to_start == 0 && pos.off >= span.start.off + 3);
  if (!after_start) return false;
  const auto to_end = compare_paths(pos.path, span.end.path);
  return to_end < 0 || (to_end == 0 && pos.off <= span.end.off);
}

namespace {

bool has_control_object(const Paragraph& p, bool starts_only) {
  return std::any_of(p.objects.begin(), p.objects.end(), [&](const InlineObject& o) {
    return o.is<InlineObject::ControlStart>() || (!starts_only && o.is<InlineObject::ControlEnd>());
  });
}

// The list summary answers at any depth (deep tables count as holding one).
bool story_has_control_start(const BlockList& blocks) { return (blocks.summary() & kHoldsInlineControlStart) != 0; }

// Same-story order: path, then offset.
std::strong_ordering compare_in_story(const Pos& a, const Pos& b) {
  if (auto c = compare_paths(a.path, b.path); c != 0) return c;
  return a.off <=> b.off;
}

}  // namespace

std::optional<ControlSpan> content_control_at(const Document& doc, const Pos& pos) {
  const BlockList* blocks = story_blocks(doc, pos.story);
  if (!blocks) return std::nullopt;
  const Paragraph* para = paragraph_at(doc, pos.story, pos.path);
  if (!para) return std::nullopt;
  if (!has_control_object(*para, false) && !story_has_control_start(*blocks)) return std::nullopt;
  std::optional<ControlSpan> best;
  for (auto& span : story_content_controls(doc, pos.story)) {
    if (!anchor_in_range(pos, span)) continue;
    if (best && compare_in_story(best->start, span.start) > 0) continue;
    best = std::move(span);
  }
  return best;
}

}  // namespace inkwright::doc
