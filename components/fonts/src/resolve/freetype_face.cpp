// One font library instance per thread: the library's objects are not shared
// between threads, and faces opened here never outlive the call that opens them.
#include "resolve/freetype_face.h"

#include <cmath>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

namespace inkwright::fonts::detail {
namespace {

struct Library {
  FT_Library lib = nullptr;
  Library() {
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  ~Library() {
    if (lib != nullptr) FT_Done_FreeType(lib);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

FT_Library thread_library() {
  thread_local Library library;
  return library.lib;
}

}  // namespace

FreeTypeFace::FreeTypeFace(const FontFace& face) {
  FT_Library lib = thread_library();
  const auto bytes = face.data.bytes();
  if (lib == nullptr || bytes.empty()) return;
  FT_Face ft = nullptr;
  if (FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), static_cast<FT_Long>(face.index),
                         &ft) != 0)
    return;
  m_face = ft;
  if (!face.location.empty() && FT_HAS_MULTIPLE_MASTERS(ft)) {
    std::vector<FT_Fixed> coords;
    coords.reserve(face.location.size());
    for (const float v : face.location) coords.push_back(static_cast<FT_Fixed>(std::lround(v * 65536.0)));
    (void)FT_Set_Var_Blend_Coordinates(ft, static_cast<FT_UInt>(coords.size()), coords.data());
  }
}

FreeTypeFace::~FreeTypeFace() {
  if (m_face != nullptr) FT_Done_Face(m_face);
}

std::string freetype_error_text(int error) {
  const char* text = FT_Error_String(error);
  return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

}  // namespace inkwright::fonts::detail
