// Readers of the inline objects of paragraphs.
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::InlineObject)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::InlineObject, inline_object)
