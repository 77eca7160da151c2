// A face opened with the font library for one operation (advances, outlines,
// colour glyphs), at the face's variation location. The library's headers
// stay in the .cpp files that need its calls.
#pragma once

#include <string>

#include "fonts/face.h"

struct FT_FaceRec_;

namespace inkwright::fonts::detail {

class FreeTypeFace {
 public:
  /// Opens the face's data at its collection index; empty when it does not open.
  explicit FreeTypeFace(const FontFace& face);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  explicit operator bool() const noexcept { return m_face != nullptr; }
  [[nodiscard]] FT_FaceRec_* get() const noexcept { return m_face; }

 private:
  FT_FaceRec_* m_face = nullptr;
};

[[nodiscard]] std::string freetype_error_text(int error);

}  // namespace inkwright::fonts::detail
