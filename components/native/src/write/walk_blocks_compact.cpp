// Writing walks of paragraphs and tables, for the compact text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_BLOCKS(INKWRIGHT_NATIVE_WALK_COMPACT)

}  // namespace inkwright::native
