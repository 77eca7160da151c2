// Readers of drawings and what they carry: the drawing items, charts,
// SmartArt diagrams, freeform and ink paths, and embedded markup.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Graphic)
NATIVE_READ_DEFINE(doc::Freeform)
NATIVE_READ_DEFINE(doc::Embedded)

}  // namespace inkwright::native::read
