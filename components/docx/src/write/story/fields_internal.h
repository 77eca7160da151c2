// Object writers that live in their own source files.
#pragma once

#include <cstdint>
#include <string>

#include "write/story/story_writer.h"

namespace inkwright::docx::story {

/// A Field, FieldStart or FieldEnd object at its place.
void write_field_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                        const doc::CharProps& props);

/// Pictures, drawings, shapes and groups.
void write_drawing_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                          const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth);

}  // namespace inkwright::docx::story
