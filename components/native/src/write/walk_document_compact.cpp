// Writing walks of the document and its document-level records, for the compact text.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_DOCUMENT(INKWRIGHT_NATIVE_WALK_COMPACT)

}  // namespace inkwright::native
