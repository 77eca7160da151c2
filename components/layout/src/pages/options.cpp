// Layout options: the print preset and the numeral setting.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "layout/layout_entry.h"

namespace inkwright::layout {

LayoutOptions print_layout_options() {
  LayoutOptions o;
  o.view_mode = static_cast<std::uint8_t>(ViewMode::Print);
  return o;
}

std::optional<std::uint8_t> numeral_mode_from_name(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kNames = {"arabic", "hindi", "context", "system"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

std::uint8_t resolve_numeral_mode(std::uint8_t mode, std::optional<std::string_view> system_language) {
  if (mode != 3) return mode;
  if (!system_language) return 0;
  std::string prefix;
  for (char c : *system_language) {
    if (c == '-' || c == '.' || c == '@' || c == '_') break;
    prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static constexpr std::array<std::string_view, 7> kArabicIndic = {"ar", "fa", "ur", "ps", "sd", "ku", "ckb"};
  return std::find(kArabicIndic.begin(), kArabicIndic.end(), prefix) != kArabicIndic.end() ? 1 : 0;
}

}  // namespace inkwright::layout
