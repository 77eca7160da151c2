// Writing walks of the property records, for the compact text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_PROPS(INKWRIGHT_NATIVE_WALK_COMPACT)

}  // namespace inkwright::native
