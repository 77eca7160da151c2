// Repair of range markers that a read left unbalanced. Ranges are matched per
// story, since a range never continues into another story; each start must be
// followed by an end of its range, or the range would silently run to wherever
// a later reader or writer guesses.
#include "docx/read_ranges.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <doc/paragraph.h>
#include <doc/story.h>

namespace inkwright::docx {
namespace {

struct Marker {
  doc::Pos pos;
  RangeKey key;
  bool start = false;
};

std::optional<std::pair<RangeKey, bool>> marker_key(const doc::InlineObject& obj) {
  using Kind = RangeKey::Kind;
  if (const auto* b = obj.get<doc::InlineObject::BookmarkStart>()) return std::pair{RangeKey{Kind::Bookmark, b->name, 0}, true};
  if (const auto* b = obj.get<doc::InlineObject::BookmarkEnd>()) return std::pair{RangeKey{Kind::Bookmark, b->name, 0}, false};
  if (const auto* c = obj.get<doc::InlineObject::CommentStart>()) return std::pair{RangeKey{Kind::Comment, {}, c->id}, true};
  if (const auto* c = obj.get<doc::InlineObject::CommentEnd>()) return std::pair{RangeKey{Kind::Comment, {}, c->id}, false};
  if (const auto* p = obj.get<doc::InlineObject::PermStart>()) return std::pair{RangeKey{Kind::Permission, {}, p->id}, true};
  if (const auto* p = obj.get<doc::InlineObject::PermEnd>()) return std::pair{RangeKey{Kind::Permission, {}, p->id}, false};
  return std::nullopt;
}

doc::InlineObject end_marker(const RangeKey& key) {
  switch (key.kind) {
    case RangeKey::Kind::Bookmark: return doc::InlineObject::BookmarkEnd{key.name};
    case RangeKey::Kind::Comment: return doc::InlineObject::CommentEnd{key.id};
    case RangeKey::Kind::Permission: break;
  }
  return doc::InlineObject::PermEnd{key.id};
}

std::vector<Marker> story_markers(const doc::Document& doc, const doc::StoryRef& story) {
  std::vector<Marker> out;
  for (doc::Path& path : doc::story_paragraph_paths(doc, story)) {
    const doc::Paragraph* para = doc::paragraph_at(doc, story, path);
    if (para == nullptr) continue;
    const auto offsets = doc::object_char_offsets(para->text);
    const std::size_t n = std::min(offsets.size(), para->objects.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (auto k = marker_key(para->objects[i])) out.push_back(Marker{doc::Pos{story, path, offsets[i]}, std::move(k->first), k->second});
    }
  }
  return out;
}

// A place inside an existing paragraph of the story, on a character boundary.
bool insertable(const doc::Document& doc, const doc::Pos& pos) {
  const doc::Paragraph* para = doc::paragraph_at(doc, pos.story, pos.path);
  if (para == nullptr || pos.off > para->text.size()) return false;
  return pos.off == para->text.size() || (static_cast<unsigned char>(para->text[pos.off]) & 0xC0) != 0x80;
}

struct Edit {
  doc::Pos pos;
  std::optional<doc::InlineObject> insert;  ///< none: delete the marker at pos
};

void apply(doc::Document& doc, std::vector<Edit> edits) {
  // Back to front, so the offsets of the edits still to come stay valid; at
  // one place the deletion comes first, so it never removes what was inserted.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    if (a.pos != b.pos) return a.pos > b.pos;
    return !a.insert && b.insert;
  });
  for (Edit& e : edits) {
    auto para = doc::locate_paragraph(doc, e.pos.story, e.pos.path);
    if (!para) continue;
    doc::Paragraph& p = **para;
    if (e.insert) {
      const doc::CharProps props = doc::para_props_at(p, e.pos.off);
      (void)doc::para_insert_object(p, e.pos.off, std::move(*e.insert), props);
    } else {
      (void)doc::para_delete_range(p, e.pos.off, e.pos.off + doc::kObjectChar.size());
    }
  }
}

void fix_story(doc::Document& doc, const doc::StoryRef& story, const RangeEndPositions& ends,
               std::vector<Edit>& edits) {
  const std::vector<Marker> markers = story_markers(doc, story);
  std::map<RangeKey, std::vector<std::size_t>> open;      // starts without an end yet
  std::map<RangeKey, std::vector<std::size_t>> stray;     // ends met with no start open
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const Marker& m = markers[i];
    if (m.start) {
      open[m.key].push_back(i);
    } else if (auto it = open.find(m.key); it != open.end() && !it->second.empty()) {
      it->second.pop_back();
    } else {
      stray[m.key].push_back(i);
    }
  }
  const doc::Pos story_end = doc::story_end_pos(doc, story);
  const bool has_end = insertable(doc, story_end);
  for (const auto& [key, starts] : open) {
    std::vector<std::size_t>* before = nullptr;
    if (auto it = stray.find(key); it != stray.end()) before = &it->second;
    std::size_t taken = 0;
    for (std::size_t s : starts) {
      const Marker& start = markers[s];
      doc::Pos after_start = start.pos;
      after_start.off += doc::kObjectChar.size();
      std::optional<doc::Pos> at;
      if (auto it = ends.find(key); it != ends.end() && it->second.story == story && it->second >= after_start &&
                                    insertable(doc, it->second)) {
        at = it->second;
      } else if (has_end && story_end >= after_start) {
        at = story_end;
      }
      if (!at) continue;
      // An end of this range standing before its start is moved after it.
      if (before != nullptr && taken < before->size() && markers[(*before)[taken]].pos < start.pos) {
        edits.push_back(Edit{markers[(*before)[taken]].pos, std::nullopt});
        ++taken;
      }
      edits.push_back(Edit{*at, end_marker(key)});
    }
  }
}

}  // namespace

void fix_up_ranges(doc::Document& doc, const RangeEndPositions& ends) {
  std::vector<doc::StoryRef> stories{doc::StoryRef::body()};
  for (const auto& entry : doc.parts) stories.push_back(doc::StoryRef::of_part(entry.first));
  for (const doc::StoryRef& story : stories) {
    std::vector<Edit> edits;
    fix_story(doc, story, ends, edits);
    if (!edits.empty()) apply(doc, std::move(edits));
  }
}

}  // namespace inkwright::docx
