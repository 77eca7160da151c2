// Links from objects to the stories they show, the stories reachable from a set
// of roots, and the reading-order visit of the body with its text boxes.
#include <doc/walks.h>

#include <doc/block_tree.h>

#include "walk_util.h"

namespace inkwright::doc {

namespace walks {

void object_text_box_ids(const InlineObject& obj, std::vector<std::uint32_t>& out) {
  if (const auto* s = obj.get<InlineObject::Shape>()) {
    if (s->story) out.push_back(*s->story);
  } else if (const auto* g = obj.get<InlineObject::Group>()) {
    for (const auto& child : g->children)
      if (const auto* cs = child.obj.get<InlineObject::Shape>(); cs && cs->story) out.push_back(*cs->story);
  }
}

bool is_text_box_part(const Document& doc, std::uint32_t id) {
  auto it = doc.parts.find(id);
  return it != doc.parts.end() && it->second.kind == PartKind::TextBox;
}

}  // namespace walks

namespace {

constexpr PartKindSet kTextBoxOnly{PartKind::TextBox};
constexpr PartKindSet kNotes{PartKind::Footnote, PartKind::Endnote};

void append_text_box_links(const InlineObject& obj, std::vector<StoryLink>& out) {
  std::vector<std::uint32_t> ids;
  walks::object_text_box_ids(obj, ids);
  for (std::uint32_t id : ids) out.push_back({id, kTextBoxOnly});
}

}  // namespace

void object_story_links(const InlineObject& obj, std::vector<StoryLink>& out) {
  if (const auto* n = obj.get<InlineObject::NoteRef>()) {
    out.push_back({n->id, kNotes});
    return;
  }
  append_text_box_links(obj, out);
}

void object_text_box_links(const InlineObject& obj, std::vector<StoryLink>& out) { append_text_box_links(obj, out); }

LinkRule object_story_links_except(std::set<std::uint32_t> excluded) {
  return [excluded = std::move(excluded)](const InlineObject& obj, std::vector<StoryLink>& out) {
    std::vector<StoryLink> links;
    object_story_links(obj, links);
    for (auto& link : links)
      if (!excluded.contains(link.part)) out.push_back(link);
  };
}

std::vector<StoryRef> collect_linked_stories(const Document& doc, const std::vector<StoryRef>& roots,
                                             const LinkRule& rule) {
  std::vector<StoryRef> work = roots;
  std::set<StoryRef> seen(roots.begin(), roots.end());
  std::vector<StoryLink> links;
  for (std::size_t i = 0; i < work.size(); ++i) {
    const BlockList* blocks = story_blocks(doc, work[i]);
    if (!blocks) continue;
    links.clear();
    walks::for_each_list_paragraph(*blocks, [&](const Paragraph& p) {
      for (const auto& obj : p.objects) rule(obj, links);
    });
    for (const auto& link : links) {
      auto it = doc.parts.find(link.part);
      if (it == doc.parts.end() || !link.kinds.contains(it->second.kind)) continue;
      const StoryRef ref = StoryRef::of_part(link.part);
      if (seen.insert(ref).second) work.push_back(ref);
    }
  }
  return work;
}

namespace {

// The object visit shared by the body walk and the note references of a text
// box: every object is shown to the callback, and those it accepts lead into
// their text boxes under the guard.
class ObjectVisit {
 public:
  ObjectVisit(const Document& doc, const BodyObjectVisitor& visit, StoryGuard& guard)
      : m_doc(doc), m_visit(visit), m_guard(guard) {}

  void paragraphs_of(const BlockList& blocks, std::size_t body_index) {
    walks::for_each_list_paragraph(blocks, [&](const Paragraph& p) { paragraph(p, body_index); });
  }

  void paragraph(const Paragraph& p, std::size_t body_index) {
    for (std::size_t j = 0; j < p.objects.size(); ++j) {
      if (!m_visit(body_index, p, j)) continue;
      std::vector<std::uint32_t> ids;
      walks::object_text_box_ids(p.objects[j], ids);
      for (std::uint32_t id : ids) enter_text_box(id, body_index);
    }
  }

  bool enter_text_box(std::uint32_t id, std::size_t body_index) {
    if (!walks::is_text_box_part(m_doc, id)) return false;
    if (!story_guard_enter(m_guard, id)) return false;
    paragraphs_of(m_doc.parts.at(id).blocks, body_index);
    story_guard_exit(m_guard);
    return true;
  }

 private:
  const Document& m_doc;
  const BodyObjectVisitor& m_visit;
  StoryGuard& m_guard;
};

}  // namespace

void visit_body_paragraphs(const Document& doc, const BodyObjectVisitor& visit) {
  StoryGuard guard;
  ObjectVisit walker(doc, visit, guard);
  for (std::size_t i = 0; i < doc.body.size(); ++i) {
    if (!doc.body[i]) continue;
    for_each_paragraph(*doc.body[i], [&](const Paragraph& p) { walker.paragraph(p, i); });
  }
}

std::vector<std::uint32_t> text_box_note_refs(const Document& doc, std::uint32_t part, StoryGuard& guard) {
  std::vector<std::uint32_t> notes;
  const BodyObjectVisitor collect = [&](std::size_t, const Paragraph& p, std::size_t j) {
    if (const auto* n = p.objects[j].get<InlineObject::NoteRef>()) notes.push_back(n->id);
    return true;
  };
  ObjectVisit walker(doc, collect, guard);
  walker.enter_text_box(part, 0);
  return notes;
}

}  // namespace inkwright::doc
