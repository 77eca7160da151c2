// The shaper's view of a catalogued face, for the components that shape text.
// Only forward declarations of the shaping library's types appear here; a
// caller includes the library's own headers in its .cpp to use them.
#pragma once

#include <memory>

#include "fonts/face.h"

struct hb_face_t;
struct hb_font_t;

namespace inkwright::fonts {

/// The shaper's face over the face's bytes at its collection index, owned by
/// the face and valid while the caller holds the face; null for a face made
/// without one. Callers must not destroy it; they may take their own
/// reference with the library's reference function.
[[nodiscard]] hb_face_t* shaping_face(const FontFace& face);

struct ShapingFontDeleter {
  void operator()(hb_font_t* font) const noexcept;
};
/// A shaper font owned by the caller.
using ShapingFont = std::unique_ptr<hb_font_t, ShapingFontDeleter>;

/// A new, immutable shaper font over `shaping_face`: scaled to the face's units
/// per em (advances come out in font units) and set to the face's variation
/// coordinates. Null when the face has no shaper face. The font keeps its own
/// reference to the shaper face, so it may outlive the `FontFace`.
[[nodiscard]] ShapingFont make_shaping_font(const FontFace& face);

}  // namespace inkwright::fonts
