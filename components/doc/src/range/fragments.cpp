// Block insertion and removal, copying a range into a fragment and pasting a
// fragment back, with the text-box stories its shapes refer to.
#include <doc/fragments.h>

#include <algorithm>
#include <utility>

#include <doc/block_tree.h>
#include <doc/range_edit.h>
#include <doc/story.h>

#include "range/fragment_util.h"
#include "range/range_paths.h"

namespace inkwright::doc {
namespace {

std::uint64_t table_levels(const Path& path) { return path.empty() ? 0 : (path.size() - 1) / 3; }

BlockList wrap_blocks(std::vector<Block> blocks) {
  BlockList out;
  out.reserve(blocks.size());
  for (auto& b : blocks) out.push_back(std::make_shared<Block>(std::move(b)));
  return out;
}

/// The block itself when nothing else holds it, a copy otherwise.
Block unwrap_block(BlockPtr ptr) {
  if (ptr.use_count() == 1) return std::move(*ptr);
  return *ptr;
}

std::vector<Block> unwrap_blocks(BlockList list) {
  std::vector<Block> out;
  out.reserve(list.size());
  for (auto& p : std::move(list).into_vector()) {
    if (p) out.push_back(unwrap_block(std::move(p)));
  }
  return out;
}

/// Cuts a copied paragraph to the range ends that fall in it.
void cut_copy(Paragraph& copy, const Path& path, const Pos& s, const Pos& e) {
  if (path == e.path) {
    const std::uint64_t len = copy.text.size();
    (void)para_delete_range(copy, std::min(e.off, len), len);
  }
  if (path == s.path) {
    (void)para_delete_range(copy, 0, std::min<std::uint64_t>(s.off, copy.text.size()));
  }
}

std::map<std::uint32_t, Part> text_box_parts_of(const Document& doc, const BlockList& blocks) {
  std::vector<std::uint32_t> stack;
  auto push_ids = [&](const BlockList& list) {
    for (const BlockPtr& b : list) {
      if (!b) continue;
      for_each_paragraph_in_block(*b, [&](const Paragraph& p) {
        const auto ids = object_story_ids(p.objects);
        stack.insert(stack.end(), ids.begin(), ids.end());
      });
    }
  };
  push_ids(blocks);
  std::map<std::uint32_t, Part> out;
  while (!stack.empty()) {
    const std::uint32_t id = stack.back();
    stack.pop_back();
    if (out.contains(id)) continue;
    auto it = doc.parts.find(id);
    if (it == doc.parts.end() || it->second.kind != PartKind::TextBox) continue;
    push_ids(it->second.blocks);
    out.emplace(id, it->second);
  }
  return out;
}

void strip_unpaired(BlockList& blocks) {
  std::vector<InlineStray> inline_marks;
  std::vector<BlockStray> table_marks;
  find_stray_control_marks(blocks, Path{}, 0, inline_marks, table_marks);
  if (inline_marks.empty() && table_marks.empty()) return;
  // A bare document is enough to address the blocks by path.
  Document tmp;
  tmp.body = std::move(blocks);
  (void)remove_placeholders_at(tmp, StoryRef::body(), std::move(inline_marks), std::move(table_marks));
  blocks = std::move(tmp.body);
}

/// Gives every text-box reference of pasted paragraphs a fresh story.
class StoryImporter {
public:
  StoryImporter(Document& doc, const BlockFragment& fragment) : m_doc(doc), m_fragment(fragment) {}

  void import_block(Block& block, std::uint32_t depth) {
    for_each_paragraph_in_block_mut(block, [&](Paragraph& p) { import_paragraph(p, depth); });
  }

private:
  void import_paragraph(Paragraph& p, std::uint32_t depth) {
    bool touched = false;
    for (InlineObject& obj : p.objects) {
      touched |= detail::for_each_shape_story(obj, detail::GroupDepth::Direct, [&](std::optional<std::uint32_t>& ref) {
        import_ref(ref, depth);
        return true;
      });
    }
    if (touched) p.rev = next_rev();
  }

  void import_ref(std::optional<std::uint32_t>& ref, std::uint32_t depth) {
    if (!ref) return;
    if (depth >= kMaxPastedStoryDepth || m_budget == 0) {
      ref.reset();
      return;
    }
    const Part* source = nullptr;
    if (auto it = m_fragment.parts.find(*ref); it != m_fragment.parts.end()) {
      source = &it->second;
    } else if (auto dt = m_doc.parts.find(*ref); dt != m_doc.parts.end() && dt->second.kind == PartKind::TextBox) {
      source = &dt->second;
    }
    if (!source) {
      ref.reset();
      return;
    }
    --m_budget;
    TextBody body = source->body;
    body.next.reset();
    BlockList copies;
    copies.reserve(source->blocks.size());
    for (const BlockPtr& b : source->blocks) {
      if (b) copies.push_back(std::make_shared<Block>(*b));
    }
    for (std::size_t i = 0; i < copies.size(); ++i) import_block(copies.mut_block(i), depth + 1);
    auto id = add_part(m_doc, PartKind::TextBox, std::move(copies));
    if (!id) {
      ref.reset();
      return;
    }
    m_doc.parts.at(*id).body = std::move(body);
    ref = *id;
  }

  Document& m_doc;
  const BlockFragment& m_fragment;
  std::size_t m_budget = kMaxPastedStories;
};

bool refers_to_text_box(const Block& block) {
  bool any = false;
  for_each_paragraph_in_block(block, [&](const Paragraph& p) {
    if (!any && !object_story_ids(p.objects).empty()) any = true;
  });
  return any;
}

Path with_last(Path path, std::size_t index) {
  if (path.empty()) path.push_back(0);
  path.back() = static_cast<std::uint32_t>(index);
  return path;
}

}  // namespace

EditResult<void> insert_block(Document& doc, const StoryRef& story, const Path& path, Block block) {
  if (const Table* t = block.table()) {
    if (table_levels(path) + table_nesting_depth(*t) > kMaxTableNesting)
      return std::unexpected(EditError::message("tables can't nest more than 24 deep"));
  }
  auto list = locate_blocks(doc, story, path);
  if (!list) return std::unexpected(std::move(list.error()));
  const std::size_t index = path.empty() ? 0 : path.back();
  if (index > (*list)->size()) return std::unexpected(EditError::no_paragraph(path));
  (*list)->insert((*list)->begin() + static_cast<std::ptrdiff_t>(index), std::make_shared<Block>(std::move(block)));
  return {};
}

EditResult<Block> remove_block(Document& doc, const StoryRef& story, const Path& path) {
  auto list = locate_blocks(doc, story, path);
  if (!list) return std::unexpected(std::move(list.error()));
  BlockList& blocks = **list;
  const std::size_t index = path.empty() ? 0 : path.back();
  if (index >= blocks.size()) return std::unexpected(EditError::no_paragraph(path));
  BlockPtr taken = std::move(blocks[index]);
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
  if (blocks.empty() || (blocks.back() && blocks.back()->table())) blocks.push_back(make_block(paragraph_new()));
  if (!taken) return Block(paragraph_new());
  return unwrap_block(std::move(taken));
}

EditResult<void> replace_story_blocks(Document& doc, const StoryRef& story, BlockList blocks) {
  BlockList* target = nullptr;
  if (story.is_body()) {
    target = &doc.body;
  } else if (auto it = doc.parts.find(*story.part); it != doc.parts.end()) {
    target = &it->second.blocks;
  }
  if (!target) return std::unexpected(EditError::no_story(story));
  *target = std::move(blocks);
  if (target->empty()) target->push_back(make_block(paragraph_new()));
  return {};
}

std::map<std::uint32_t, Part> collect_text_box_parts(const Document& doc, const std::vector<Block>& blocks) {
  BlockList list;
  list.reserve(blocks.size());
  // Aliasing pointers that own nothing: the walk only reads.
  for (const Block& b : blocks) list.push_back(BlockPtr(BlockPtr{}, const_cast<Block*>(&b)));
  return text_box_parts_of(doc, list);
}

void strip_unpaired_control_marks(std::vector<Block>& blocks) {
  BlockList list = wrap_blocks(std::move(blocks));
  strip_unpaired(list);
  blocks = unwrap_blocks(std::move(list));
}

std::size_t remove_placeholders_at(Document& doc, const StoryRef& story, std::vector<InlineStray> inline_marks,
                                   std::vector<BlockStray> table_marks) {
  std::size_t count = 0;
  std::sort(inline_marks.begin(), inline_marks.end(), [](const InlineStray& a, const InlineStray& b) {
    if (auto c = compare_paths(a.path, b.path); c != 0) return c < 0;
    return a.offset < b.offset;
  });
  for (auto it = inline_marks.rbegin(); it != inline_marks.rend(); ++it) {
    auto p = locate_paragraph(doc, story, it->path);
    if (!p) continue;
    // Only a placeholder is ever removed, never ordinary text.
    if (!para_object_at(**p, it->offset)) continue;
    if (para_delete_range(**p, it->offset, it->offset + 3)) ++count;
  }
  std::sort(table_marks.begin(), table_marks.end(), [](const BlockStray& a, const BlockStray& b) {
    if (auto c = compare_paths(a.path, b.path); c != 0) return c < 0;
    return a.index > b.index;
  });
  for (const BlockStray& m : table_marks) {
    auto t = locate_table(doc, story, m.path);
    if (!t) continue;
    ControlWrap& wrap = (*t)->controls;
    if (m.is_start) {
      if (m.index < wrap.open.size()) {
        wrap.open.erase(wrap.open.begin() + static_cast<std::ptrdiff_t>(m.index));
        ++count;
      }
    } else if (wrap.close > 0) {
      --wrap.close;
      ++count;
    }
  }
  return count;
}

BlockFragment copy_range(const Document& doc, const Pos& a, const Pos& b) {
  const auto [s, e] = order_positions(a, b);
  BlockFragment out;
  if (s.story != e.story || s.path.empty() || e.path.empty()) return out;
  BlockList copies;
  const bool same_list = s.path.size() == e.path.size() && std::equal(s.path.begin(), s.path.end() - 1, e.path.begin());
  if (same_list) {
    const BlockList* list = blocks_at_path(doc, s.story, s.path);
    if (!list) return out;
    const std::size_t from = s.path.back(), to = e.path.back();
    for (std::size_t k = from; k <= to && k < list->size(); ++k) {
      const Block* src = (*list)[k].get();
      if (!src) continue;
      if (src->table()) {
        copies.push_back(std::make_shared<Block>(*src));
        continue;
      }
      Paragraph copy = *src->paragraph();
      const Path path = with_last(s.path, k);
      const std::uint64_t source_len = copy.text.size();
      cut_copy(copy, path, s, e);
      if (path == e.path && e.off < source_len) copy.section.reset();
      copies.push_back(make_block(std::move(copy)));
    }
  } else {
    for (const Path& path : detail::range_paragraph_paths(doc, s, e)) {
      const Paragraph* src = paragraph_at(doc, s.story, path);
      if (!src) continue;
      Paragraph copy = *src;
      cut_copy(copy, path, s, e);
      copy.section.reset();
      copies.push_back(make_block(std::move(copy)));
    }
  }
  strip_unpaired(copies);
  out.parts = text_box_parts_of(doc, copies);
  out.blocks = unwrap_blocks(std::move(copies));
  return out;
}

BlockFragment body_fragment(const Document& doc) {
  BlockFragment out;
  out.blocks.reserve(doc.body.size());
  for (const BlockPtr& b : doc.body) {
    if (b) out.blocks.push_back(*b);
  }
  out.parts = text_box_parts_of(doc, doc.body);
  return out;
}

EditResult<Pos> insert_blocks_at(Document& doc, const Pos& pos, const BlockFragment& fragment) {
  const std::uint64_t levels = table_levels(pos.path);
  const std::uint64_t allowance = levels > kMaxTableNesting ? 0 : kMaxTableNesting - levels;
  BlockList items;
  for (const Block& b : fragment.blocks) flatten_block(std::make_shared<Block>(b), allowance, items);
  if (items.empty()) return pos;
  if (!paragraph_at(doc, pos.story, pos.path)) return std::unexpected(EditError::no_paragraph(pos.path));

  if (std::any_of(items.begin(), items.end(), [](const BlockPtr& b) { return b && refers_to_text_box(*b); })) {
    StoryImporter importer(doc, fragment);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i]) importer.import_block(items.mut_block(i), 0);
    }
  }

  if (items.size() == 1 && items.front()->paragraph()) {
    Paragraph item = std::move(*items.mut_block(0).paragraph());
    item.section.reset();
    const std::uint64_t added = item.text.size();
    auto x = locate_paragraph(doc, pos.story, pos.path);
    if (!x) return std::unexpected(std::move(x.error()));
    auto tail = para_split_off(**x, pos.off);
    if (!tail) return std::unexpected(std::move(tail.error()));
    std::optional<SectionProps> section = std::move(tail->section);
    tail->section.reset();
    para_append(**x, std::move(item));
    para_append(**x, std::move(*tail));
    (*x)->section = std::move(section);
    return Pos{pos.story, pos.path, pos.off + added};
  }

  auto split = split_paragraph(doc, pos);
  if (!split) return std::unexpected(std::move(split.error()));
  std::size_t cur = pos.path.empty() ? 0 : pos.path.back();  // index of the last block placed so far

  for (std::size_t k = 0; k < items.size(); ++k) {
    Block item = unwrap_block(std::move(items[k]));
    const bool last = k + 1 == items.size() && k > 0;
    if (Paragraph* para = item.paragraph(); para && k == 0) {
      auto x = locate_paragraph(doc, pos.story, pos.path);
      if (!x) return std::unexpected(std::move(x.error()));
      para->section.reset();
      const bool unset = (*x)->props == ParaProps{};
      ParaProps item_props = para->props;
      para_append(**x, std::move(*para));
      if (unset) (*x)->props = std::move(item_props);
      continue;
    }
    if (Paragraph* para = item.paragraph(); para && last) {
      const Path tail_path = with_last(pos.path, cur + 1);
      auto t = locate_paragraph(doc, pos.story, tail_path);
      if (!t) return std::unexpected(std::move(t.error()));
      Paragraph tail = std::move(**t);
      Paragraph& into = **t;
      into = std::move(*para);
      const std::uint64_t end = into.text.size();
      std::optional<SectionProps> section = std::move(tail.section);
      tail.section.reset();
      para_append(into, std::move(tail));
      into.section = std::move(section);
      return Pos{pos.story, tail_path, end};
    }
    if (auto r = insert_block(doc, pos.story, with_last(pos.path, cur + 1), std::move(item)); !r)
      return std::unexpected(std::move(r.error()));
    ++cur;
  }
  return Pos{pos.story, with_last(pos.path, cur + 1), 0};
}

}  // namespace inkwright::doc
