// The faces compiled into the program: complete font files linked in as static
// bytes, and the table of embedded CJK, Arabic and Korean faces.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/face.h"

namespace inkwright::fonts {

/// One compiled-in font file (one face).
struct CompiledInFace {
  std::string_view family;
  std::string_view style;
  std::span<const std::uint8_t> data;
};

/// One embedded face record: what the data holds, for code that picks faces by
/// script. `collection_index`, when set, is the only member of a collection
/// file that the record stands for.
struct EmbeddedFace {
  std::string_view family;
  std::string_view style;
  std::span<const Tag> scripts;
  std::span<const std::uint8_t> data;
  std::optional<std::uint32_t> collection_index;
};

/// The compiled-in faces, in table order.
[[nodiscard]] std::span<const CompiledInFace> compiled_in_faces();
/// The embedded face records, in table order.
[[nodiscard]] std::span<const EmbeddedFace> embedded_faces();
/// The embedded records in catalog order: the Japanese ones (mincho faces
/// first), then the others in table order.
[[nodiscard]] std::vector<const EmbeddedFace*> embedded_catalog_order();
/// At most three embedded Regular records for the interface's own text, one
/// per script group (Japanese, Chinese, Korean), in the asked group order.
[[nodiscard]] std::vector<const EmbeddedFace*> interface_embedded_faces(bool chinese_first,
                                                                        bool korean_first);

/// The process-wide last-resort face: the compiled-in Source Sans 3 Regular.
[[nodiscard]] FaceHandle default_face();
/// The face's BMP coverage bitmap, built on first use (empty when the font or
/// its character map cannot be read).
[[nodiscard]] const BmpCoverage& coverage_bitmap(const FontFace& face);
/// Whether the face maps the code point to a glyph other than glyph 0.
[[nodiscard]] bool face_covers_char(const FontFace& face, char32_t cp);

}  // namespace inkwright::fonts
