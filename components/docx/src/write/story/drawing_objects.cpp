// Pictures, drawings, shapes and groups inside a paragraph, handed to the
// drawing writers by kind.
#include <doc/inline_object.h>

#include "write/drawing/drawing_writer.h"
#include "write/story/fields_internal.h"

namespace inkwright::docx::story {

void write_drawing_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                          const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth) {
  if (object.is<doc::InlineObject::Image>()) {
    drawing::write_picture_run(state, out, object, props, rels);
  } else if (object.is<doc::InlineObject::Shape>()) {
    drawing::write_shape_run(state, out, object, props, rels, depth);
  } else if (object.is<doc::InlineObject::Group>()) {
    drawing::write_group_run(state, out, object, props, rels, depth);
  } else if (object.is<doc::InlineObject::Graphic>()) {
    drawing::write_graphic_run(state, out, object, props, rels);
  }
}

}  // namespace inkwright::docx::story
