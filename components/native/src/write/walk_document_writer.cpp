// Writing walks of the document and its document-level records, for the streaming JSON writer.
#include "write/walk_body.h"

namespace inkwright::native {

INKWRIGHT_NATIVE_WALKED_DOCUMENT(INKWRIGHT_NATIVE_WALK_WRITER)

}  // namespace inkwright::native
