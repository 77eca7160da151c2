// The ways font and style names are compared and ordered: the alphanumeric
// name key, full lower-case forms, the name and path orders, and the small
// name utilities the catalog and the interface lists share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace inkwright::fonts {

/// The name's alphanumeric characters (Alphabetic, or general category Nd, Nl
/// or No), each replaced by its full lower-case mapping; everything else is
/// dropped. "Semi-Bold" and "semibold" both give "semibold".
[[nodiscard]] std::string name_key(std::string_view name);

/// The full Unicode lower-case form (final sigma included); ill-formed bytes
/// become U+FFFD.
[[nodiscard]] std::string full_lower(std::string_view name);

/// The name order: full lower-case forms compared as UTF-8 bytes. Names with
/// equal lower-case forms are equal, so a stable sort keeps their input order.
[[nodiscard]] bool name_less_ignoring_case(std::string_view a, std::string_view b);

/// Sorts stably in name order, then drops every name equal to its predecessor
/// ignoring ASCII case (the first of such a run stays).
void sort_unique_names(std::vector<std::string>& names);

/// The path order: paths compared by their components; "/" and "\" both
/// separate, drive letters compare without regard to case, names by bytes.
[[nodiscard]] bool path_less(std::string_view a, std::string_view b);

/// The order of gradient stop offsets: IEEE 754 total order.
[[nodiscard]] bool stop_offset_less(float a, float b) noexcept;

/// The first `n` characters of the text (whole characters), or all of it.
[[nodiscard]] std::string_view take_chars(std::string_view text, std::size_t n);

/// Map from the full lower-case form of an English family to the name shown
/// for it; a later pair with the same key replaces the earlier value.
using DisplayNameMap = std::unordered_map<std::string, std::string>;

struct FamilyNamePair {
  std::string family;
  std::string localized;
  friend bool operator==(const FamilyNamePair&, const FamilyNamePair&) = default;
};

[[nodiscard]] DisplayNameMap display_name_map(const std::vector<FamilyNamePair>& pairs);
/// Replaces, in place, every name whose full lower-case form the map holds.
[[nodiscard]] std::vector<std::string> apply_display_names(std::vector<std::string> names,
                                                           const DisplayNameMap& map);

}  // namespace inkwright::fonts
