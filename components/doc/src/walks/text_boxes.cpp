// Text-box stories as a whole, and the walks over every paragraph of a document.
#include <doc/text_boxes.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <doc/block_tree.h>
#include <doc/story.h>
#include <doc/walks.h>

#include "walk_util.h"

namespace inkwright::doc {

namespace {

// Every paragraph of the document: the body, then each part by ascending id.
template <typename F>
void for_each_document_paragraph(const Document& doc, F&& f) {
  walks::for_each_list_paragraph(doc.body, f);
  for (const auto& [id, part] : doc.parts) walks::for_each_list_paragraph(part.blocks, f);
}

template <typename F>
void for_each_story_list_mut(Document& doc, F&& f) {
  f(doc.body);
  for (auto& [id, part] : doc.parts) f(part.blocks);
}

}  // namespace

std::vector<TextBoxChain> text_box_chains(const Document& doc) {
  std::map<std::uint32_t, std::uint32_t> predecessor;
  for (const auto& [id, part] : doc.parts) {
    if (part.kind != PartKind::TextBox || !part.body.next || *part.body.next == id) continue;
    const std::uint32_t n = *part.body.next;
    if (walks::is_text_box_part(doc, n)) predecessor.emplace(n, id);  // the lowest id stays
  }
  std::vector<TextBoxChain> chains;
  for (const auto& [h, part] : doc.parts) {
    if (part.kind != PartKind::TextBox || predecessor.contains(h) || !part.body.next) continue;
    if (auto it = predecessor.find(*part.body.next); it == predecessor.end() || it->second != h) continue;
    TextBoxChain chain{h};
    std::uint32_t c = h;
    while (true) {
      auto cur = doc.parts.find(c);
      if (cur == doc.parts.end() || !cur->second.body.next) break;
      const std::uint32_t n = *cur->second.body.next;
      auto pred = predecessor.find(n);
      if (pred == predecessor.end() || pred->second != c) break;
      if (chain.size() >= kMaxTextBoxChain || std::find(chain.begin(), chain.end(), n) != chain.end()) break;
      chain.push_back(n);
      c = n;
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

std::optional<TextBoxChain> text_box_chain_of(const Document& doc, std::uint32_t part) {
  for (auto& chain : text_box_chains(doc))
    if (std::find(chain.begin(), chain.end(), part) != chain.end()) return std::move(chain);
  return std::nullopt;
}

std::optional<Pos> text_box_anchor_pos(const Document& doc, std::uint32_t part) {
  std::vector<StoryRef> stories{StoryRef::body()};
  for (const auto& [id, p] : doc.parts)
    if (id != part) stories.push_back(StoryRef::of_part(id));
  std::vector<std::uint32_t> ids;
  for (const auto& story : stories) {
    for (const auto& path : story_paragraph_paths(doc, story)) {
      const Paragraph* p = paragraph_at(doc, story, path);
      if (!p) continue;
      std::optional<std::uint64_t> found;
      walks::for_each_placeholder(*p, [&](std::uint64_t off, const InlineObject& obj) {
        if (found) return;
        ids.clear();
        walks::object_text_box_ids(obj, ids);
        if (std::find(ids.begin(), ids.end(), part) != ids.end()) found = off + 3;
      });
      if (found) return Pos{story, path, *found};
    }
  }
  return std::nullopt;
}

namespace {

// The stories reachable from the roots through text-box anchors. This runs
// after every command, so only chunks whose summary shows a shape are read.
std::set<StoryRef> reachable_text_boxes(const Document& doc, std::vector<StoryRef> work) {
  std::set<StoryRef> seen(work.begin(), work.end());
  std::vector<std::uint32_t> ids;
  std::vector<const BlockList*> lists;
  for (std::size_t i = 0; i < work.size(); ++i) {
    const BlockList* blocks = story_blocks(doc, work[i]);
    if (!blocks) continue;
    ids.clear();
    // An explicit stack: deep nesting stays off the call stack.
    lists.assign(1, blocks);
    while (!lists.empty()) {
      const BlockList* list = lists.back();
      lists.pop_back();
      list->for_each_index_with(kHoldsShape, [&](std::size_t k) {
        const BlockPtr& b = (*list)[k];
        if (!b) return;
        if (const Paragraph* p = b->paragraph()) {
          for (const auto& obj : p->objects) walks::object_text_box_ids(obj, ids);
        } else {
          for (const auto& row : b->table()->rows)
            for (const auto& cell : row.cells) lists.push_back(&cell.blocks);
        }
      });
    }
    for (std::uint32_t id : ids) {
      if (!walks::is_text_box_part(doc, id)) continue;
      const StoryRef ref = StoryRef::of_part(id);
      if (seen.insert(ref).second) work.push_back(ref);
    }
  }
  return seen;
}

}  // namespace

std::size_t prune_orphan_text_boxes(Document& doc) {
  // Read-only until something goes: the part table is shared with undo steps
  // and backups, and writing access would copy it after every command.
  const auto& parts = std::as_const(doc.parts);
  const bool any_text_box = std::any_of(parts.begin(), parts.end(),
                                        [](const auto& entry) { return entry.second.kind == PartKind::TextBox; });
  if (!any_text_box) return 0;
  // Every story that is not itself a text box can show one: headers, footers,
  // notes and comments as much as the body.
  std::vector<StoryRef> roots{StoryRef::body()};
  for (const auto& [id, part] : parts)
    if (part.kind != PartKind::TextBox) roots.push_back(StoryRef::of_part(id));
  const std::set<StoryRef> reachable = reachable_text_boxes(doc, std::move(roots));

  std::vector<std::uint32_t> orphans;
  for (const auto& [id, part] : parts)
    if (part.kind == PartKind::TextBox && !reachable.contains(StoryRef::of_part(id))) orphans.push_back(id);
  for (std::uint32_t id : orphans) doc.parts.erase(id);
  const std::size_t removed = orphans.size();
  if (removed > 0) {
    for (auto& [id, part] : doc.parts)
      if (part.body.next && !doc.parts.contains(*part.body.next)) part.body.next.reset();
  }
  return removed;
}

namespace {

struct SlotMemory {
  std::optional<std::uint32_t> default_, first, even;

  void update(const HeaderSet& set) {
    if (set.default_) default_ = set.default_;
    if (set.first) first = set.first;
    if (set.even) even = set.even;
  }
};

}  // namespace

std::vector<StoryRef> story_order(const Document& doc) {
  std::set<std::uint32_t> followers;
  for (const auto& chain : text_box_chains(doc)) followers.insert(chain.begin() + 1, chain.end());
  const LinkRule rule = object_story_links_except(followers);
  const auto first = collect_linked_stories(doc, {StoryRef::body()}, rule);

  std::vector<StoryRef> taken;
  std::set<std::uint32_t> taken_ids;
  auto take = [&](const std::optional<std::uint32_t>& id) {
    if (!id) return;
    auto it = doc.parts.find(*id);
    if (it == doc.parts.end()) return;
    if (it->second.kind != PartKind::Header && it->second.kind != PartKind::Footer) return;
    if (taken_ids.insert(*id).second) taken.push_back(StoryRef::of_part(*id));
  };
  const bool even_odd = doc.settings.evenOddHeaders;
  auto take_slots = [&](const SlotMemory& slots, bool title_page) {
    if (title_page) {
      take(slots.first);
      if (even_odd) take(slots.even);
      take(slots.default_);
    } else {
      take(slots.default_);
      if (even_odd) take(slots.even);
    }
  };
  SlotMemory headers, footers;
  for (const auto& section : document_sections(doc)) {
    headers.update(section.props->headers);
    footers.update(section.props->footers);
    take_slots(headers, section.props->title_page);
    take_slots(footers, section.props->title_page);
  }

  std::vector<StoryRef> out = first;
  if (taken.empty()) return out;
  const std::set<StoryRef> in_first(first.begin(), first.end());
  for (const auto& story : collect_linked_stories(doc, taken, rule))
    if (!in_first.contains(story)) out.push_back(story);
  return out;
}

std::map<std::uint32_t, std::pair<float, float>> text_box_host_sizes(const Document& doc,
                                                                     const std::set<std::uint32_t>& wanted) {
  std::map<std::uint32_t, std::pair<float, float>> sizes;
  if (wanted.empty()) return sizes;
  auto factor = [](float extent, float child_extent) {
    if (!(std::isfinite(child_extent) && child_extent > 0)) return 1.0f;
    return (std::isfinite(extent) ? extent : 0.0f) / child_extent;
  };
  for_each_document_paragraph(doc, [&](const Paragraph& p) {
    for (const auto& obj : p.objects) {
      if (const auto* s = obj.get<InlineObject::Shape>()) {
        if (s->story && wanted.contains(*s->story)) sizes.emplace(*s->story, std::pair{s->w, s->h});
      } else if (const auto* g = obj.get<InlineObject::Group>()) {
        const float sx = factor(g->w, g->ch_w), sy = factor(g->h, g->ch_h);
        for (const auto& frame : group_child_frames(g->children, 1000, 0, sx, 0, sy)) {
          const auto* cs = frame.child ? frame.child->obj.get<InlineObject::Shape>() : nullptr;
          if (cs && cs->story && wanted.contains(*cs->story)) sizes.emplace(*cs->story, std::pair{frame.w, frame.h});
        }
      }
    }
  });
  return sizes;
}

std::uint32_t next_shape_id(const Document& doc) {
  std::optional<std::uint32_t> largest;
  auto see = [&](const InlineObject& obj) {
    if (const auto* s = obj.get<InlineObject::Shape>()) largest = std::max(largest.value_or(0), s->extra.id);
  };
  for_each_document_paragraph(doc, [&](const Paragraph& p) {
    for (const auto& obj : p.objects) {
      see(obj);
      if (const auto* g = obj.get<InlineObject::Group>())
        for (const auto& child : g->children) see(child.obj);
    }
  });
  if (!largest) return 1;
  return *largest == std::numeric_limits<std::uint32_t>::max() ? *largest : *largest + 1;
}

void normalize_document_runs(Document& doc) {
  for_each_story_list_mut(doc, [](BlockList& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (!blocks[i]) continue;
      for_each_paragraph_in_block_mut(blocks.mut_block(i), [](Paragraph& p) { para_normalize_runs(p); });
    }
  });
}

std::size_t count_paragraphs(const BlockList& blocks) {
  std::vector<Path> paths;
  Path prefix;
  collect_paragraph_paths(blocks, prefix, paths, 0);
  return paths.size();
}

}  // namespace inkwright::doc
