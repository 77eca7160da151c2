// Writing walks of the property records, for JSON values.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_PROPS(INKWRIGHT_NATIVE_WALK_VALUE)

}  // namespace inkwright::native
