// Readers of the document settings and their sub-records (watermark, page
// picture, zoom, equation options).
#include "read/read_walk.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::Settings)

}  // namespace inkwright::native::read
