// Field pairing and drawing ids over every story of a document.
#include <doc/field_pairs.h>

#include <algorithm>
#include <limits>
#include <vector>

#include <doc/document.h>
#include <doc/fields.h>

#include "../walks/walk_util.h"

namespace inkwright::doc {

bool has_unpaired_fields(const Document& document) { return has_unbalanced_field_marks(document); }

std::size_t strip_unpaired_fields(Document& document) { return remove_unbalanced_field_marks(document); }

namespace {

// Groups nest inside groups; an explicit stack keeps a deep nest off the call
// stack.
void see_object(const InlineObject& root, std::uint32_t& largest, bool& any) {
  std::vector<const InlineObject*> pending{&root};
  while (!pending.empty()) {
    const InlineObject* obj = pending.back();
    pending.pop_back();
    if (const auto* shape = obj->get<InlineObject::Shape>()) {
      if (shape->extra.id != 0) {
        largest = std::max(largest, shape->extra.id);
        any = true;
      }
    } else if (const auto* group = obj->get<InlineObject::Group>()) {
      for (const GroupChild& child : group->children) pending.push_back(&child.obj);
    }
  }
}

void see_list(const BlockList& blocks, std::uint32_t& largest, bool& any) {
  walks::for_each_list_paragraph(blocks, [&](const Paragraph& p) {
    for (const InlineObject& obj : p.objects) see_object(obj, largest, any);
  });
}

}  // namespace

std::uint32_t first_free_drawing_id(const Document& document) {
  std::uint32_t largest = 0;
  bool any = false;
  see_list(document.body, largest, any);
  for (const auto& [id, part] : document.parts) see_list(part.blocks, largest, any);
  for (const BuildingBlock& block : document.glossary) see_list(block.blocks, largest, any);
  for (const NoteSeparators* separators : {&document.footnoteSeparators, &document.endnoteSeparators}) {
    for (const std::optional<BlockList>* story :
         {&separators->separator, &separators->continuationSeparator, &separators->continuationNotice}) {
      if (story->has_value()) see_list(**story, largest, any);
    }
  }
  if (!any) return 1;
  return largest == std::numeric_limits<std::uint32_t>::max() ? largest : largest + 1;
}

}  // namespace inkwright::doc
