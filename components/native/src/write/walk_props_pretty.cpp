// Writing walks of the property records, for the pretty text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_PROPS(INKWRIGHT_NATIVE_WALK_PRETTY)

}  // namespace inkwright::native
