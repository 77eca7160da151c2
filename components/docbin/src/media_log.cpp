// The reader's one log line, kept apart so that the rest needs no logger.
#include <base/log.h>

#include "internal.h"

namespace inkwright::docbin::detail {

void warn_media(const std::string& text) { INKWRIGHT_LOG_WARN("inkwright_docbin::media", text); }

}  // namespace inkwright::docbin::detail
