// The shaper's per-face data: a HarfBuzz face over the face's own bytes.
#pragma once

#include "fonts/face.h"

struct hb_face_t;

namespace inkwright::fonts {

struct ShapingData {
  ShapingData() = default;
  ShapingData(const ShapingData&) = delete;
  ShapingData& operator=(const ShapingData&) = delete;
  ~ShapingData();
  hb_face_t* face = nullptr;
  FontData data;  ///< keeps the bytes alive as long as the shaper's face
};

}  // namespace inkwright::fonts
