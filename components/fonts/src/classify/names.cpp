// Family lists for the interface and the small name picks shared by the
// catalog, previews and user fonts.
#include "fonts/classify_names.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <shared_mutex>

#include "base/ascii.h"
#include "catalog/sfnt.h"
#include "fonts/classify.h"
#include "fonts/scan.h"

namespace inkwright::fonts {

bool face_is_cjk(const FontFace& face) {
  if (!detail::Sfnt::open(face.data.bytes(), face.index)) return false;
  return font_is_cjk(face.data.bytes(), face.index);
}

void collect_localized_family_names(std::string_view ui_language, std::span<const LocalizedName> names,
                                    std::vector<FamilyNamePair>& out) {
  for (const auto& n : names) {
    if (!ui_language_matches(ui_language, n.language)) continue;
    const bool known = std::any_of(out.begin(), out.end(),
                                   [&](const FamilyNamePair& p) { return base::ascii_iequals(p.family, n.family); });
    if (!known) out.push_back({n.family, n.name});
  }
}

std::vector<std::string> all_family_names(FontCatalog& catalog) {
  std::vector<std::string> names;
  {
    std::shared_lock lock(catalog.faces_mutex);
    push_family_names(catalog.faces, names);
  }
  ensure_system_index(catalog);
  {
    std::shared_lock lock(catalog.system_index_mutex);
    push_family_names(catalog.system_index, names);
  }
  sort_unique_names(names);
  return names;
}

std::vector<std::string> font_family_names(FontCatalog& catalog, std::string_view ui_language) {
  std::vector<FamilyNamePair> pairs;
  {
    std::shared_lock lock(catalog.faces_mutex);
    for (const auto& f : catalog.faces) collect_localized_family_names(ui_language, f->localized_names, pairs);
  }
  ensure_system_index(catalog);
  {
    std::shared_lock lock(catalog.system_index_mutex);
    for (const auto& e : catalog.system_index) collect_localized_family_names(ui_language, e.localized_names, pairs);
  }
  auto names = apply_display_names(all_family_names(catalog), display_name_map(pairs));
  sort_unique_names(names);
  return names;
}

std::vector<std::string> cjk_family_names(FontCatalog& catalog) {
  std::vector<std::string> names;
  {
    std::shared_lock lock(catalog.faces_mutex);
    for (const auto& f : catalog.faces)
      if (face_is_cjk(*f)) names.push_back(f->family);
  }
  ensure_system_index(catalog);
  {
    std::shared_lock lock(catalog.system_index_mutex);
    for (const auto& e : catalog.system_index)
      if (e.cjk) names.push_back(e.family);
  }
  sort_unique_names(names);
  return names;
}

std::optional<std::size_t> pick_regular_candidate(std::span<const SystemFaceEntry> candidates) {
  if (candidates.empty()) return std::nullopt;
  auto key = [](float f) {
    auto bits = std::bit_cast<std::int32_t>(f);
    if (bits < 0) bits ^= 0x7FFFFFFF;
    return bits;
  };
  std::size_t best = 0;
  std::int32_t best_key = key(style_regularness(candidates[0].style));
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const std::int32_t k = key(style_regularness(candidates[i].style));
    if (k < best_key) {
      best = i;
      best_key = k;
    }
  }
  return best;
}

const FaceRecord* find_face_record(std::span<const FaceRecord> records, std::string_view family,
                                   std::string_view style) {
  for (const auto& r : records)
    if (base::ascii_iequals(r.family, family) && base::ascii_iequals(r.style, style)) return &r;
  return nullptr;
}

std::vector<LocalizedName> localized_names_of_family(std::span<const LocalizedName> names, std::string_view family) {
  std::vector<LocalizedName> out;
  for (const auto& n : names)
    if (base::ascii_iequals(n.family, family)) out.push_back(n);
  return out;
}

std::vector<std::pair<std::string, std::string>> face_name_pairs(std::span<const FaceHandle> faces) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(faces.size());
  for (const auto& f : faces) out.emplace_back(f->family, f->style);
  return out;
}

void push_family_names(std::span<const FaceHandle> faces, std::vector<std::string>& out) {
  for (const auto& f : faces) {
    out.push_back(f->family);
    out.push_back(f->legacy_family);
  }
}

void push_family_names(std::span<const SystemFaceEntry> entries, std::vector<std::string>& out) {
  for (const auto& e : entries) {
    out.push_back(e.family);
    out.push_back(e.legacy_family);
  }
}

UserFontSelection select_user_fonts_for_removal(std::span<const UserFontRecord> records, std::string_view family,
                                                std::span<const FaceId> ids) {
  UserFontSelection out;
  for (const auto& r : records) {
    const bool by_name = std::any_of(r.faces.begin(), r.faces.end(),
                                     [&](const auto& face) { return base::ascii_iequals(face.first, family); });
    const bool by_id = std::any_of(r.face_ids.begin(), r.face_ids.end(), [&](FaceId id) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
    (by_name || by_id ? out.removed : out.kept).push_back(r);
  }
  return out;
}

}  // namespace inkwright::fonts
