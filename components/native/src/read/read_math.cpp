// Readers of equations and their node trees.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Math)
NATIVE_READ_DEFINE(doc::MNode)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::MNode, math_node)
