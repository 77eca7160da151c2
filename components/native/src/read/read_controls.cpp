// Readers of content controls: their settings and the ten kinds of control.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::ContentControl)

}  // namespace inkwright::native::read
