// The built-in Korean face that matches one of the interface's weights.
#pragma once

#include <string_view>

#include "fonts/builtin.h"

namespace inkwright::fonts {

/// The first embedded record tagged "Kore" whose style is exactly `style`,
/// else the first such Regular record, else none.
[[nodiscard]] const EmbeddedFace* builtin_korean_face_for_style(std::string_view style);

}  // namespace inkwright::fonts
