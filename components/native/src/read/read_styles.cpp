// Readers of the style sheet (styles and table styles) and of the list
// definitions.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::StyleSheet)
NATIVE_READ_DEFINE(doc::Numbering)

}  // namespace inkwright::native::read
