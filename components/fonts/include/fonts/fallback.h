// Character fallback: another catalogued face for characters the run's face
// lacks, for one code point or a whole run, loading system fonts when no
// catalogued face has them. Answers are cached in the catalog.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/face.h"

namespace inkwright::fonts {

class FontCatalog;

/// Families tried, in order, after the script's own preferences.
[[nodiscard]] std::span<const std::string_view> general_fallback_families();
/// Korean families loaded ahead of a search for a Hangul character.
[[nodiscard]] std::span<const std::string_view> korean_default_families();

/// A face other than `excluded` that covers `c`, in the fallback order, with
/// the bold or italic face of its family when that covers `c` too; none when
/// nothing installed covers it.
[[nodiscard]] FaceHandle fallback_face_for_char(FontCatalog& catalog, char32_t c, FaceId excluded, bool bold,
                                                bool italic);
/// One face other than `excluded` that covers every code point of the run
/// (any order, repeats allowed); none for an empty run or when none does.
[[nodiscard]] FaceHandle run_fallback_face(FontCatalog& catalog, std::span<const char32_t> chars,
                                           FaceId excluded, bool bold, bool italic);

struct FallbackSearch {
  FaceHandle face;             ///< none when no candidate covers the request
  std::size_t faces_len = 0;   ///< face count at the time of the search
};
/// Searches the catalogued faces only.
[[nodiscard]] FallbackSearch find_char_fallback(const FontCatalog& catalog, char32_t c, FaceId excluded);
/// `chars` sorted and without repeats.
[[nodiscard]] FallbackSearch find_run_fallback(const FontCatalog& catalog, std::span<const char32_t> chars,
                                               FaceId excluded);

/// Loads system fonts for the code point: preferred families first, then any
/// indexed file that covers it. True when some catalogued face covers it after
/// a load.
bool load_fonts_for_char(FontCatalog& catalog, char32_t c);
/// Loads the first installed Korean family unless one is catalogued.
void ensure_korean_face(FontCatalog& catalog);

}  // namespace inkwright::fonts
