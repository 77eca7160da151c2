// Writing walks of inline objects, drawings, controls and equations, for JSON values.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_OBJECTS(INKWRIGHT_NATIVE_WALK_VALUE)

}  // namespace inkwright::native
