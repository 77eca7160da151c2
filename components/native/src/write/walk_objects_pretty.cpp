// Writing walks of inline objects, drawings, controls and equations, for the pretty text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_OBJECTS(INKWRIGHT_NATIVE_WALK_PRETTY)

}  // namespace inkwright::native
