// Pictures, drawings, shapes and groups inside a paragraph. Their DrawingML
// writers come with the drawing anchor, picture and shape writers; until those
// exist such objects are left out of the part.
#include "write/story/fields_internal.h"

namespace inkwright::docx::story {

void write_drawing_object(WriterState& /*state*/, std::string& /*out*/, const doc::InlineObject& /*object*/,
                          const doc::CharProps& /*props*/, RelationshipList& /*rels*/, std::uint32_t /*depth*/) {}

}  // namespace inkwright::docx::story
