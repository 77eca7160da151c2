// Writing walks of paragraphs and tables, for the streaming JSON writer.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_BLOCKS(INKWRIGHT_NATIVE_WALK_WRITER)

}  // namespace inkwright::native
