// The crypto code's base64 names, kept for its tests: the coder lives in base.
#pragma once

#include <base/base64.h>

namespace inkwright::docx::detail {

using base::base64_decode;
using base::base64_encode;

}  // namespace inkwright::docx::detail
