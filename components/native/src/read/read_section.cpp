// Readers of section formatting: page setup, columns, header and footer
// sets, line numbering, the document grid and note settings.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::SectionProps)
NATIVE_READ_DEFINE(doc::NoteProps)

}  // namespace inkwright::native::read
