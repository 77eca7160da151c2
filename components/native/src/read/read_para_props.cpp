// Readers of paragraph formatting with its tab stops, line spacing, list
// reference, frame and tracked changes.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::ParaProps)

}  // namespace inkwright::native::read
