// Readers of section formatting: page setup, columns, header and footer
// sets, line numbering, the document grid and note settings.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::SectionProps)
NATIVE_READ_DEFINE(doc::NoteProps)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::SectionProps, section_props)
NATIVE_READ_HELD(doc::NoteProps, note_props)
NATIVE_READ_HELD(doc::HeaderSet, header_set)
NATIVE_READ_HELD(doc::Columns, columns)
NATIVE_READ_HELD(doc::LineNumbering, line_numbering)
NATIVE_READ_HELD(doc::PropChange<doc::SectionProps>, section_prop_change)
