// Tables of the built-in faces over the linked-in font files, the default
// face and the per-face coverage bitmap.
#include "fonts/builtin.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "catalog/sfnt.h"

// Symbols defined by the generated font data source (see CMakeLists.txt).
#define INKWRIGHT_FONT_SYMBOLS(X)                                                              \
  X(source_sans_regular) X(source_sans_semibold) X(source_sans_bold) X(source_sans_italic)     \
  X(source_serif_regular) X(source_serif_italic) X(source_serif_semibold) X(source_serif_bold) \
  X(source_serif_bold_italic) X(inter_regular) X(inter_medium) X(inter_semibold)               \
  X(jetbrains_mono) X(biz_udpgothic_regular) X(biz_udpgothic_bold) X(biz_udmincho_regular)    \
  X(noto_sans_cjk) X(noto_sans_arabic_regular) X(noto_sans_arabic_bold) X(pretendard_regular)  \
  X(pretendard_medium) X(pretendard_semibold) X(pretendard_bold)

#define INKWRIGHT_DECLARE_FONT(sym)                  \
  extern "C" const std::uint8_t inkwright_font_##sym[]; \
  extern "C" const std::uint8_t inkwright_font_##sym##_end[];
INKWRIGHT_FONT_SYMBOLS(INKWRIGHT_DECLARE_FONT)
#undef INKWRIGHT_DECLARE_FONT

namespace inkwright::fonts {
namespace {

#define INKWRIGHT_FONT_BYTES(sym)                           \
  std::span<const std::uint8_t>(inkwright_font_##sym,       \
                                static_cast<std::size_t>(inkwright_font_##sym##_end - inkwright_font_##sym))

constexpr Tag kJpanLatn[] = {make_tag("Jpan"), make_tag("Latn")};
constexpr Tag kHansLatn[] = {make_tag("Hans"), make_tag("Latn")};
constexpr Tag kArab[] = {make_tag("Arab")};
constexpr Tag kKoreLatn[] = {make_tag("Kore"), make_tag("Latn")};

// Mincho (serif) faces lead the Japanese faces in the catalog; the interface
// prefers the gothic ones for its own text.
int mincho_first_key(const EmbeddedFace& f) {
  return f.family.find("Mincho") != std::string_view::npos ? 0 : 1;
}
int gothic_first_key(const EmbeddedFace& f) {
  return f.family.find("Gothic") != std::string_view::npos ? 0 : 1;
}

bool has_script(const EmbeddedFace& f, std::string_view script) {
  return std::any_of(f.scripts.begin(), f.scripts.end(),
                     [&](const Tag& t) { return tag_text(t) == script; });
}

}  // namespace

std::span<const CompiledInFace> compiled_in_faces() {
  static const std::array<CompiledInFace, 13> faces = {{
      {"Source Sans 3", "Regular", INKWRIGHT_FONT_BYTES(source_sans_regular)},
      {"Source Sans 3", "Semibold", INKWRIGHT_FONT_BYTES(source_sans_semibold)},
      {"Source Sans 3", "Bold", INKWRIGHT_FONT_BYTES(source_sans_bold)},
      {"Source Sans 3", "Italic", INKWRIGHT_FONT_BYTES(source_sans_italic)},
      {"Source Serif 4", "Regular", INKWRIGHT_FONT_BYTES(source_serif_regular)},
      {"Source Serif 4", "Italic", INKWRIGHT_FONT_BYTES(source_serif_italic)},
      {"Source Serif 4", "Semibold", INKWRIGHT_FONT_BYTES(source_serif_semibold)},
      {"Source Serif 4", "Bold", INKWRIGHT_FONT_BYTES(source_serif_bold)},
      {"Source Serif 4", "Bold Italic", INKWRIGHT_FONT_BYTES(source_serif_bold_italic)},
      {"Inter", "Regular", INKWRIGHT_FONT_BYTES(inter_regular)},
      {"Inter", "Medium", INKWRIGHT_FONT_BYTES(inter_medium)},
      {"Inter", "SemiBold", INKWRIGHT_FONT_BYTES(inter_semibold)},
      {"JetBrains Mono", "Regular", INKWRIGHT_FONT_BYTES(jetbrains_mono)},
  }};
  return faces;
}

std::span<const EmbeddedFace> embedded_faces() {
  // Shippori Mincho is not carried: no package source offers it; its requests
  // go through the fallback chain. Noto Sans Arabic comes as its two static
  // faces, and Noto Sans CJK SC as its member of the packaged collection.
  static const std::array<EmbeddedFace, 10> faces = {{
      {"BIZ UDPGothic", "Regular", kJpanLatn, INKWRIGHT_FONT_BYTES(biz_udpgothic_regular), {}},
      {"BIZ UDPGothic", "Bold", kJpanLatn, INKWRIGHT_FONT_BYTES(biz_udpgothic_bold), {}},
      {"BIZ UDMincho", "Regular", kJpanLatn, INKWRIGHT_FONT_BYTES(biz_udmincho_regular), {}},
      {"Noto Sans CJK SC", "Regular", kHansLatn, INKWRIGHT_FONT_BYTES(noto_sans_cjk), 2u},
      {"Noto Sans Arabic", "Regular", kArab, INKWRIGHT_FONT_BYTES(noto_sans_arabic_regular), {}},
      {"Noto Sans Arabic", "Bold", kArab, INKWRIGHT_FONT_BYTES(noto_sans_arabic_bold), {}},
      {"Pretendard", "Regular", kKoreLatn, INKWRIGHT_FONT_BYTES(pretendard_regular), {}},
      {"Pretendard", "Medium", kKoreLatn, INKWRIGHT_FONT_BYTES(pretendard_medium), {}},
      {"Pretendard", "SemiBold", kKoreLatn, INKWRIGHT_FONT_BYTES(pretendard_semibold), {}},
      {"Pretendard", "Bold", kKoreLatn, INKWRIGHT_FONT_BYTES(pretendard_bold), {}},
  }};
  return faces;
}

std::vector<const EmbeddedFace*> embedded_catalog_order() {
  std::vector<const EmbeddedFace*> japanese, others;
  for (const auto& f : embedded_faces()) (has_script(f, "Jpan") ? japanese : others).push_back(&f);
  std::stable_sort(japanese.begin(), japanese.end(), [](const EmbeddedFace* a, const EmbeddedFace* b) {
    return mincho_first_key(*a) < mincho_first_key(*b);
  });
  japanese.insert(japanese.end(), others.begin(), others.end());
  return japanese;
}

std::vector<const EmbeddedFace*> interface_embedded_faces(bool chinese_first, bool korean_first) {
  auto group_pick = [](std::string_view script, bool gothic_sort) -> const EmbeddedFace* {
    std::vector<const EmbeddedFace*> group;
    for (const auto& f : embedded_faces())
      if (has_script(f, script)) group.push_back(&f);
    if (gothic_sort)
      std::stable_sort(group.begin(), group.end(), [](const EmbeddedFace* a, const EmbeddedFace* b) {
        return gothic_first_key(*a) < gothic_first_key(*b);
      });
    for (const auto* f : group)
      if (f->style == "Regular") return f;
    return nullptr;
  };
  const EmbeddedFace* jp = group_pick("Jpan", true);
  const EmbeddedFace* zh = group_pick("Hans", false);
  const EmbeddedFace* ko = group_pick("Kore", false);
  std::array<const EmbeddedFace*, 3> order = korean_first    ? std::array{ko, jp, zh}
                                             : chinese_first ? std::array{zh, jp, ko}
                                                             : std::array{jp, zh, ko};
  std::vector<const EmbeddedFace*> out;
  for (const auto* f : order)
    if (f) out.push_back(f);
  return out;
}

FaceHandle default_face() {
  static const FaceHandle face = [] {
    auto made = make_face(FontData::from_static(compiled_in_faces()[0].data), 0, "Source Sans 3",
                          "Regular", "Source Sans 3", {});
    if (!made) throw std::logic_error("the compiled-in Source Sans 3 Regular parses");
    return FaceHandle(std::move(made));
  }();
  return face;
}

const BmpCoverage& coverage_bitmap(const FontFace& face) {
  return *face.bmp_coverage.get([&] {
    auto bits = std::make_shared<BmpCoverage>();
    bits->fill(0);
    const auto font = detail::Sfnt::open(face.data.bytes(), face.index);
    if (!font) return std::shared_ptr<const BmpCoverage>(std::move(bits));
    const auto cmap = font->table(detail::tag32("cmap"));
    const auto map = cmap ? detail::CharMap::open(*cmap) : std::nullopt;
    if (map)
      map->walk([&](char32_t cp, std::uint32_t glyph) {
        if (cp >= 0x10000) return false;
        if (glyph != 0) (*bits)[cp / 64] |= std::uint64_t{1} << (cp % 64);
        return true;
      });
    return std::shared_ptr<const BmpCoverage>(std::move(bits));
  });
}

bool face_covers_char(const FontFace& face, char32_t cp) {
  if (cp < 0x10000) return ((coverage_bitmap(face)[cp / 64] >> (cp % 64)) & 1) != 0;
  const auto font = detail::Sfnt::open(face.data.bytes(), face.index);
  const auto cmap = font ? font->table(detail::tag32("cmap")) : std::nullopt;
  const auto map = cmap ? detail::CharMap::open(*cmap) : std::nullopt;
  return map && map->lookup(cp) != 0;
}

}  // namespace inkwright::fonts
