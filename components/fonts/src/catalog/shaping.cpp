// The public door to the shaper's per-face data.
#include "fonts/shaping.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "catalog/shaping.h"

namespace inkwright::fonts {

hb_face_t* shaping_face(const FontFace& face) {
  return face.shaping_data ? face.shaping_data->face : nullptr;
}

void ShapingFontDeleter::operator()(hb_font_t* font) const noexcept { hb_font_destroy(font); }

ShapingFont make_shaping_font(const FontFace& face) {
  hb_face_t* hb_face = shaping_face(face);
  if (!hb_face) return nullptr;
  // The shaper's face borrows the font bytes without owning them, so the font
  // keeps the face's shaping data (and with it the bytes) in its user data.
  hb_font_t* font = hb_font_create(hb_face);
  static hb_user_data_key_t keep_key;
  using Keep = std::shared_ptr<const ShapingData>;
  auto* keep = new Keep(face.shaping_data);
  if (!hb_font_set_user_data(font, &keep_key, keep, [](void* p) { delete static_cast<Keep*>(p); }, true)) {
    delete keep;
    hb_font_destroy(font);
    return nullptr;
  }
  const double upem = std::isfinite(face.units_per_em) ? std::clamp(face.units_per_em, 1.0, 65535.0) : 1000.0;
  const int scale = static_cast<int>(upem);
  hb_font_set_scale(font, scale, scale);
  if (face.shaper_coords && !face.shaper_coords->empty())
    hb_font_set_var_coords_normalized(font, face.shaper_coords->data(),
                                      static_cast<unsigned>(face.shaper_coords->size()));
  hb_font_make_immutable(font);
  return ShapingFont(font);
}

}  // namespace inkwright::fonts
