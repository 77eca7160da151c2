// Readers of the placement and look of drawing objects: the floating
// placement, shape effects and extras, fills and canvas styles.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Float)
NATIVE_READ_DEFINE(doc::Fill)
NATIVE_READ_DEFINE(doc::ShapeEffects)
NATIVE_READ_DEFINE(doc::ShapeExtra)
NATIVE_READ_DEFINE(doc::CanvasStyle)

}  // namespace inkwright::native::read
