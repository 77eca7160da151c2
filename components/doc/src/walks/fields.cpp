// Complex fields of a story: bracket pairing of field starts and ends per
// block list, and the repair of marks without a partner.
#include <doc/fields.h>

#include <algorithm>

#include <doc/story.h>

#include "walk_util.h"

namespace inkwright::doc {

namespace {

constexpr std::uint32_t kMaxDepth = 16;

struct OpenField {
  std::string instr;
  bool locked = false;
  Path path;
  std::uint64_t off = 0;
};

bool start_before(const FieldSpan& a, const FieldSpan& b) {
  if (auto c = compare_paths(a.start.path, b.start.path); c != 0) return c < 0;
  return a.start.off < b.start.off;
}

bool mark_before(const UnbalancedMark& a, const UnbalancedMark& b) {
  if (auto c = compare_paths(a.path, b.path); c != 0) return c < 0;
  return a.off < b.off;
}

std::vector<StoryRef> all_stories(const Document& doc) {
  std::vector<StoryRef> stories{StoryRef::body()};
  for (const auto& [id, part] : doc.parts) stories.push_back(StoryRef::of_part(id));
  return stories;
}

}  // namespace

void collect_fields_in_blocks(const StoryRef& story, const BlockList& blocks, Path& path, std::uint32_t depth,
                              FieldCollection& out) {
  if (depth > kMaxDepth) return;
  std::vector<OpenField> open;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    path.push_back(static_cast<std::uint32_t>(i));
    if (const Table* t = blocks[i]->table()) {
      for (std::size_t r = 0; r < t->rows.size(); ++r) {
        for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
          path.push_back(static_cast<std::uint32_t>(r));
          path.push_back(static_cast<std::uint32_t>(c));
          collect_fields_in_blocks(story, t->rows[r].cells[c].blocks, path, depth + 1, out);
          path.resize(path.size() - 2);
        }
      }
    } else {
      walks::for_each_placeholder(*blocks[i]->paragraph(), [&](std::uint64_t off, const InlineObject& obj) {
        if (const auto* s = obj.get<InlineObject::FieldStart>()) {
          open.push_back({s->instr, s->locked, path, off});
        } else if (obj.is<InlineObject::FieldEnd>()) {
          if (open.empty()) {
            out.stray.push_back({path, off});
            return;
          }
          OpenField start = std::move(open.back());
          open.pop_back();
          out.fields.push_back(FieldSpan{std::move(start.instr), Pos{story, std::move(start.path), start.off},
                                         Pos{story, path, off}, static_cast<std::uint32_t>(open.size()),
                                         start.locked});
        }
      });
    }
    path.pop_back();
  }
  for (auto& start : open) out.stray.push_back({std::move(start.path), start.off});
}

FieldCollection collect_fields(const StoryRef& story, const BlockList& blocks) {
  FieldCollection out;
  Path path;
  collect_fields_in_blocks(story, blocks, path, 0, out);
  std::stable_sort(out.fields.begin(), out.fields.end(), start_before);
  return out;
}

std::vector<FieldSpan> story_fields(const Document& doc, const StoryRef& story) {
  const BlockList* blocks = story_blocks(doc, story);
  if (!blocks) return {};
  return collect_fields(story, *blocks).fields;
}

bool stories_have_stray_fields(const std::vector<StoryRef>& stories, const Document& doc) {
  for (const auto& story : stories) {
    const BlockList* blocks = story_blocks(doc, story);
    if (!blocks) continue;
    FieldCollection found;
    Path path;
    collect_fields_in_blocks(story, *blocks, path, 0, found);
    if (!found.stray.empty()) return true;
  }
  return false;
}

bool has_unbalanced_field_marks(const Document& doc) { return stories_have_stray_fields(all_stories(doc), doc); }

std::size_t remove_unbalanced_field_marks(Document& doc) {
  std::size_t removed = 0;
  for (const auto& story : all_stories(doc)) {
    const BlockList* blocks = story_blocks(doc, story);
    if (!blocks) continue;
    FieldCollection found;
    Path path;
    collect_fields_in_blocks(story, *blocks, path, 0, found);
    auto& marks = found.stray;
    std::stable_sort(marks.begin(), marks.end(), mark_before);
    // Last first, so the offsets of the marks still to go stay valid.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
      auto list = locate_blocks(doc, story, mark->path);
      if (!list || mark->path.empty()) continue;
      const std::uint32_t index = mark->path.back();
      if (index >= (*list)->size() || !(**list)[index] || !(**list)[index]->paragraph()) continue;
      Paragraph* p = (*list)->mut_block(index).paragraph();
      if (para_delete_range(*p, mark->off, mark->off + 3)) ++removed;
    }
  }
  return removed;
}

}  // namespace inkwright::doc
