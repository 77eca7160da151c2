// Writing walks of paragraphs and tables, for the pretty text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_BLOCKS(INKWRIGHT_NATIVE_WALK_PRETTY)

}  // namespace inkwright::native
