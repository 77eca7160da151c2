// Readers of story blocks (paragraphs and tables with their rows and cells)
// and of content controls.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Block)
NATIVE_READ_DEFINE(doc::ContentControl)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::Block, block)
