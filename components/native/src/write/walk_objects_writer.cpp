// Writing walks of inline objects, drawings, controls and equations, for the streaming JSON writer.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_OBJECTS(INKWRIGHT_NATIVE_WALK_WRITER)

}  // namespace inkwright::native
