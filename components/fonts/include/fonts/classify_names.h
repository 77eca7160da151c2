// Name lists and picks over faces, index entries and user-font records: the
// interface's family lists, localized names for the interface language, the
// most regular face of a family, and the records a removal selects.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/catalog.h"
#include "fonts/name_key.h"

namespace inkwright::fonts {

/// The face's font marks Chinese, Japanese or Korean code pages, or maps
/// the three test ideographs; false when its data does not open.
[[nodiscard]] bool face_is_cjk(const FontFace& face);

/// Appends (family, localized name) for each entry in the interface language
/// whose family the output does not hold yet (first match wins).
void collect_localized_family_names(std::string_view ui_language, std::span<const LocalizedName> names,
                                    std::vector<FamilyNamePair>& out);

/// Every family and legacy family of the catalogued faces and the system
/// index, in name order, ASCII-case repeats dropped. Runs the scan if needed.
[[nodiscard]] std::vector<std::string> all_family_names(FontCatalog& catalog);
/// `all_family_names` with names replaced by their localized form for the
/// interface language, sorted and de-duplicated again.
[[nodiscard]] std::vector<std::string> font_family_names(FontCatalog& catalog, std::string_view ui_language);
/// The families of CJK faces and index entries, in name order.
[[nodiscard]] std::vector<std::string> cjk_family_names(FontCatalog& catalog);

/// Index of the candidate whose style is most regular; the earliest wins a
/// tie. None for an empty list.
[[nodiscard]] std::optional<std::size_t> pick_regular_candidate(std::span<const SystemFaceEntry> candidates);
/// The first record whose family and style both equal the given ones
/// (ASCII case-insensitive).
[[nodiscard]] const FaceRecord* find_face_record(std::span<const FaceRecord> records, std::string_view family,
                                                 std::string_view style);
/// Copies of the entries whose English family equals the family (ASCII case
/// ignored), in order.
[[nodiscard]] std::vector<LocalizedName> localized_names_of_family(std::span<const LocalizedName> names,
                                                                   std::string_view family);
/// (family, style) of each face, in order.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> face_name_pairs(std::span<const FaceHandle> faces);
/// Family then legacy family of each element, appended.
void push_family_names(std::span<const FaceHandle> faces, std::vector<std::string>& out);
void push_family_names(std::span<const SystemFaceEntry> entries, std::vector<std::string>& out);

struct UserFontSelection {
  std::vector<UserFontRecord> removed;
  std::vector<UserFontRecord> kept;
};
/// Records with a face of the family (ASCII case ignored) or one of the ids
/// are removed; both lists keep the input order.
[[nodiscard]] UserFontSelection select_user_fonts_for_removal(std::span<const UserFontRecord> records,
                                                              std::string_view family,
                                                              std::span<const FaceId> ids);

}  // namespace inkwright::fonts
