// Choice of the built-in Korean face per interface weight.
#include "fonts/script_cjk_faces.h"

#include <algorithm>

namespace inkwright::fonts {
namespace {

bool is_korean(const EmbeddedFace& f) {
  return std::any_of(f.scripts.begin(), f.scripts.end(), [](const Tag& t) { return tag_text(t) == "Kore"; });
}

const EmbeddedFace* first_korean(std::string_view style) {
  for (const auto& f : embedded_faces())
    if (is_korean(f) && f.style == style) return &f;
  return nullptr;
}

}  // namespace

const EmbeddedFace* builtin_korean_face_for_style(std::string_view style) {
  if (const auto* f = first_korean(style)) return f;
  return first_korean("Regular");
}

}  // namespace inkwright::fonts
