// Readers of story blocks: paragraphs and tables with their rows and cells.
// Content controls are read in read_controls.cpp, which keeps each source's
// share of the walk small enough to compile quickly.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Block)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::Block, block)
