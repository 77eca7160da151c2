// The face resolver: a family name with bold and italic becomes one catalogued
// face, with the synthesis the face needs and whether it stands in for
// another family. Never fails; answers are memoised per catalog generation.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fonts/face.h"

namespace inkwright::fonts {

class FontCatalog;

/// A face reference that stays valid until the process ends.
using PermanentFace = const FontFace*;

struct ResolvedFace {
  PermanentFace face = nullptr;  ///< never null in an answer
  bool synthetic_bold = false;    ///< bold asked, face lighter than 600
  bool synthetic_italic = false;  ///< italic asked, face upright
  bool substituted = false;       ///< chosen for another family than the one asked
  friend bool operator==(const ResolvedFace&, const ResolvedFace&) = default;
};

/// Resolves against the process's catalog, through the process-wide memo.
[[nodiscard]] ResolvedFace resolve_face(std::string_view family, bool bold, bool italic);

/// A resolver with its own memo over one catalog (the process-wide one, or a
/// catalog a test built over a fixed folder).
class FaceResolver {
 public:
  explicit FaceResolver(FontCatalog& catalog) : m_catalog(catalog) {}
  [[nodiscard]] ResolvedFace resolve(std::string_view family, bool bold, bool italic);

  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxEntries = 4096;

 private:
  struct Key {
    std::string family;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t seed = 0;
    std::size_t operator()(const Key& k) const noexcept;
  };
  using Memo = std::unordered_map<Key, ResolvedFace, KeyHash>;
  [[nodiscard]] static Memo fresh_memo();

  FontCatalog& m_catalog;
  std::mutex m_mutex;
  Memo m_memo = fresh_memo();
  std::uint64_t m_generation = 0;
};

/// The face for `family` in `style`, loading the family on demand; falls back
/// to the default family, then any catalogued face, then the built-in face.
[[nodiscard]] FaceHandle catalog_face(FontCatalog& catalog, std::string_view family, std::string_view style);
/// True when a catalogued face, an indexed system face or a localized name
/// answers to the name.
[[nodiscard]] bool catalog_has_family(FontCatalog& catalog, std::string_view name);
/// Loads the family's indexed system files unless a catalogued face answers
/// to the name already.
void ensure_family_loaded(FontCatalog& catalog, std::string_view family);
/// The permanent reference to the face; keeps the face alive for good.
[[nodiscard]] PermanentFace face_handle(const FaceHandle& face);

/// "Bold Italic", "Bold", "Italic" or "Regular".
[[nodiscard]] std::string_view request_style_name(bool bold, bool italic);

}  // namespace inkwright::fonts
