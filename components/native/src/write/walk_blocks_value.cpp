// Writing walks of paragraphs and tables, for JSON values.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_BLOCKS(INKWRIGHT_NATIVE_WALK_VALUE)

}  // namespace inkwright::native
