// Readers of drawing records: placement, drawings and their items, shape
// effects, extras and fills, freeforms and embedded markup.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Float)
NATIVE_READ_DEFINE(doc::Graphic)
NATIVE_READ_DEFINE(doc::Fill)
NATIVE_READ_DEFINE(doc::ShapeEffects)
NATIVE_READ_DEFINE(doc::ShapeExtra)
NATIVE_READ_DEFINE(doc::Freeform)
NATIVE_READ_DEFINE(doc::Embedded)
NATIVE_READ_DEFINE(doc::CanvasStyle)

}  // namespace inkwright::native::read
