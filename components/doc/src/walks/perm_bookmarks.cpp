// Permission ranges of every story and the bookmarks of the body.
#include <doc/perm_bookmarks.h>

#include <doc/story.h>

#include "walk_util.h"

namespace inkwright::doc {

namespace {

// Calls f(path, paragraph) in document order for the paragraphs of the list
// that may hold a permission mark (nested tables at most 16 deep, as the
// paragraph paths of a story): chunks without one are skipped whole.
template <typename F>
void for_each_perm_paragraph(const BlockList& blocks, Path& prefix, std::uint32_t depth, F& f) {
  if (depth > 16) return;
  blocks.for_each_index_with(kHoldsPermMark, [&](std::size_t k) {
    const BlockPtr& b = blocks[k];
    if (!b) return;
    prefix.push_back(static_cast<std::uint32_t>(k));
    if (const Paragraph* p = b->paragraph()) {
      f(static_cast<const Path&>(prefix), *p);
    } else if (const Table* t = b->table()) {
      for (std::size_t r = 0; r < t->rows.size(); ++r) {
        for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
          prefix.push_back(static_cast<std::uint32_t>(r));
          prefix.push_back(static_cast<std::uint32_t>(c));
          for_each_perm_paragraph(t->rows[r].cells[c].blocks, prefix, depth + 1, f);
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
  });
}

void story_perm_ranges(const Document& doc, const StoryRef& story, std::vector<PermRange>& out) {
  const BlockList* blocks = story_blocks(doc, story);
  if (!blocks) return;
  std::vector<std::size_t> open;  // indices into `out`
  Path prefix;
  auto visit = [&](const Path& path, const Paragraph& para) {
    const Paragraph* p = &para;
    walks::for_each_placeholder(*p, [&](std::uint64_t off, const InlineObject& obj) {
      if (const auto* s = obj.get<InlineObject::PermStart>()) {
        const Pos at{story, path, off + 3};
        out.push_back(PermRange{s->group, s->editor, at, at, s->id});
        open.push_back(out.size() - 1);
      } else if (const auto* e = obj.get<InlineObject::PermEnd>()) {
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
          if (out[*it].id != e->id) continue;
          out[*it].end = Pos{story, path, off};
          open.erase(std::next(it).base());
          break;
        }
      }
    });
  };
  for_each_perm_paragraph(*blocks, prefix, 0, visit);
  if (open.empty()) return;
  const Pos end = story_end_pos(doc, story);
  for (std::size_t i : open) out[i].end = end;
}

}  // namespace

std::vector<PermRange> collect_perm_ranges(const Document& doc) {
  std::vector<PermRange> out;
  story_perm_ranges(doc, StoryRef::body(), out);
  for (const auto& [id, part] : doc.parts) story_perm_ranges(doc, StoryRef::of_part(id), out);
  return out;
}

bool is_everyone_group(std::string_view group) {
  constexpr std::string_view kEveryone = "everyone";
  if (group.size() != kEveryone.size()) return false;
  for (std::size_t i = 0; i < group.size(); ++i) {
    char c = group[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kEveryone[i]) return false;
  }
  return true;
}

std::vector<BookmarkEntry> story_bookmarks(const Document& doc) {
  std::vector<BookmarkEntry> out;
  const StoryRef body = StoryRef::body();
  for (const auto& path : story_paragraph_paths(doc, body)) {
    const Paragraph* p = paragraph_at(doc, body, path);
    if (!p) continue;
    walks::for_each_placeholder(*p, [&](std::uint64_t off, const InlineObject& obj) {
      if (const auto* b = obj.get<InlineObject::BookmarkStart>()) out.push_back({b->name, Pos{body, path, off}});
    });
  }
  return out;
}

}  // namespace inkwright::doc
