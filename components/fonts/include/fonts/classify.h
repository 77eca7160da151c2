// Family classification from a name alone: which installed families may stand
// in for a family that is missing, and yes-or-no tests on family names. Pure.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace inkwright::fonts {

/// Stand-in families for a family name, most preferred first.
struct FallbackFamilies {
  std::span<const std::string_view> families;
  /// True when a rule recognised the name itself; false when only the generic
  /// serif, sans or monospace list applies.
  bool specific = false;
};

[[nodiscard]] FallbackFamilies classify_family(std::string_view name);
[[nodiscard]] bool is_thai_family(std::string_view name);
/// Trims white space and compares the full lower-case form.
[[nodiscard]] bool is_korean_family(std::string_view name);
/// `lower` is a lower-case family name.
[[nodiscard]] bool is_arabic_sans_family(std::string_view lower);
/// The name without a trailing charset suffix (" CYR", " (Hebrew)" ...); the
/// name unchanged, untrimmed, when it has none.
[[nodiscard]] std::string_view strip_charset_suffix(std::string_view name);

/// Whether a localized name's language tag belongs to the interface language;
/// Chinese is split into its Simplified and Traditional forms.
[[nodiscard]] bool ui_language_matches(std::string_view ui_language, std::string_view name_language);

/// How close a style name is to the regular style; lower is more regular.
[[nodiscard]] float style_regularness(std::string_view style);

}  // namespace inkwright::fonts
