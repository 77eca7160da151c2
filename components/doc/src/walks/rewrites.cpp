// Document-wide rewrites that copy a shared block only when something in it is
// about to change.
#include <doc/rewrites.h>

#include <algorithm>
#include <set>
#include <vector>

#include <doc/block_tree.h>

namespace inkwright::doc {

namespace {

template <typename F>
void for_each_story_list(Document& doc, F&& f) {
  f(doc.body);
  for (auto& [id, part] : doc.parts) f(part.blocks);
}

template <typename Wants>
bool block_has(const Block& block, const Wants& wants) {
  bool found = false;
  for_each_paragraph(block, [&](const Paragraph& p) { found = found || wants(p); });
  return found;
}

// Calls change(paragraph) for every paragraph of the list that `wants`, in
// document order; only blocks on the way to such a paragraph are made unique.
template <typename Wants, typename Change>
void rewrite_paragraphs(BlockList& list, const Wants& wants, const Change& change) {
  // (list, index) pairs: an element is changed only through its list.
  std::vector<std::pair<BlockList*, std::size_t>> stack;
  auto push_list = [&stack](BlockList& blocks) {
    for (std::size_t i = blocks.size(); i-- > 0;) stack.emplace_back(&blocks, i);
  };
  push_list(list);
  while (!stack.empty()) {
    auto [blocks, index] = stack.back();
    stack.pop_back();
    const BlockPtr& view = (*blocks)[index];
    if (!view || !block_has(*view, wants)) continue;
    Block& block = blocks->mut_block(index);
    if (Paragraph* p = block.paragraph()) {
      change(*p);
      continue;
    }
    auto& rows = block.table()->rows;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell) push_list(cell->blocks);
  }
}

bool refers_to(const Paragraph& p, const std::set<std::uint32_t>& ids) {
  return std::any_of(p.objects.begin(), p.objects.end(), [&](const InlineObject& o) {
    const auto* n = o.get<InlineObject::NoteRef>();
    return n && ids.contains(n->id);
  });
}

void convert_note_paragraph(Paragraph& p, const std::set<std::uint32_t>& ids, bool in_note) {
  if (!in_note && !refers_to(p, ids)) return;
  std::vector<std::uint64_t> noted;
  const auto offsets = object_char_offsets(p.text);
  for (std::size_t i = 0; i < offsets.size() && i < p.objects.size(); ++i) {
    auto* n = p.objects[i].get<InlineObject::NoteRef>();
    if (!n || !ids.contains(n->id)) continue;
    n->kind = n->kind == NoteKind::Footnote ? NoteKind::Endnote : NoteKind::Footnote;
    noted.push_back(offsets[i]);
  }
  bool runs_changed = false;
  std::uint64_t at = 0;
  for (auto& run : p.runs) {
    const std::uint64_t end = at + run.len;
    const bool holds = std::any_of(noted.begin(), noted.end(), [&](std::uint64_t o) { return at <= o && o < end; });
    if (holds) {
      const auto before = run.props.style;
      swap_note_style(run.props.style);
      runs_changed = runs_changed || before != run.props.style;
    }
    at = end;
  }
  // A swapped style can equal its neighbour's; keep the runs in normal form.
  if (runs_changed) para_normalize_runs(p);
  if (in_note) {
    swap_note_style(p.props.style);
    swap_note_style(p.mark.style);
  }
  p.rev = next_rev();
}

}  // namespace

void swap_note_style(std::optional<std::string>& style) {
  if (!style) return;
  if (*style == "EndnoteText") *style = "FootnoteText";
  else if (*style == "FootnoteText") *style = "EndnoteText";
  else if (*style == "EndnoteReference") *style = "FootnoteReference";
  else if (*style == "FootnoteReference") *style = "EndnoteReference";
}

std::size_t convert_notes(Document& doc, bool footnotes, bool endnotes) {
  std::set<std::uint32_t> ids;
  for (const auto& [id, part] : doc.parts) {
    if ((footnotes && part.kind == PartKind::Footnote) || (endnotes && part.kind == PartKind::Endnote)) ids.insert(id);
  }
  if (ids.empty()) return 0;
  auto refers = [&](const Paragraph& p) { return refers_to(p, ids); };
  auto outside_note = [&](Paragraph& p) { convert_note_paragraph(p, ids, false); };
  rewrite_paragraphs(doc.body, refers, outside_note);
  for (auto& [id, part] : doc.parts) {
    if (ids.contains(id)) {
      part.kind = part.kind == PartKind::Footnote ? PartKind::Endnote : PartKind::Footnote;
      auto every = [](const Paragraph&) { return true; };
      auto inside_note = [&](Paragraph& p) { convert_note_paragraph(p, ids, true); };
      rewrite_paragraphs(part.blocks, every, inside_note);
    } else {
      rewrite_paragraphs(part.blocks, refers, outside_note);
    }
  }
  return ids.size();
}

std::size_t replace_style_references(Document& doc, std::string_view style,
                                     const std::optional<std::string>& replacement) {
  std::size_t changed = 0;
  for_each_story_list(doc, [&](BlockList& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (!blocks[i] || !block_uses_style(*blocks[i], style, 0)) continue;
      changed += replace_style_in_block(blocks.mut_block(i), style, replacement, 0);
    }
  });
  return changed;
}

void update_objects_where(Document& doc, const std::function<bool(const InlineObject&)>& test,
                          const std::function<void(InlineObject&)>& change) {
  auto wants = [&](const Paragraph& p) { return std::any_of(p.objects.begin(), p.objects.end(), test); };
  auto apply = [&](Paragraph& p) {
    for (auto& obj : p.objects)
      if (test(obj)) change(obj);
    p.rev = next_rev();
  };
  for_each_story_list(doc, [&](BlockList& blocks) {
    rewrite_paragraphs(blocks, wants, apply);
  });
}

}  // namespace inkwright::doc
