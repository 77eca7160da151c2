// OOXML value names the writers emit where they differ from the model's own
// enumeration names. Each table is indexed by the enumeration value.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/para_props.h>

namespace inkwright::docx {

inline constexpr std::array<std::string_view, 17> kHighlightOoxmlNames = {
    "none", "yellow", "green", "cyan", "magenta", "blue", "red", "darkBlue", "darkCyan",
    "darkGreen", "darkMagenta", "darkRed", "darkYellow", "darkGray", "lightGray", "black", "white"};

inline constexpr std::array<std::string_view, 11> kUnderlineOoxmlNames = {
    "none", "single", "words", "double", "thick", "dotted", "dash", "dotDash", "dotDotDash",
    "wave", "wavyDouble"};

inline constexpr std::array<std::string_view, 9> kBorderStyleOoxmlNames = {
    "nil", "single", "double", "dotted", "dashed", "thick", "triple", "dotDash", "wave"};

/// w:jc of paragraphs; tables have no justified alignment and write "left".
inline constexpr std::array<std::string_view, 5> kParaJcNames = {"left", "center", "right", "both", "distribute"};

/// Floating-table positions given in place of offsets (w:tblpXSpec, w:tblpYSpec).
inline constexpr std::array<std::string_view, 5> kTableXSpecNames = {"left", "center", "right", "inside", "outside"};
inline constexpr std::array<std::string_view, 5> kTableYSpecNames = {"top", "center", "bottom", "inside", "outside"};

/// w:textDirection of cells and sections: horizontal, down, up.
inline constexpr std::array<std::string_view, 3> kTextDirectionOoxmlNames = {"lrTb", "tbRl", "btLr"};

/// The name at the enumeration's index, or the first name for a value beyond
/// the table (a record filled from untrusted bytes).
template <class E, std::size_t N>
[[nodiscard]] constexpr std::string_view ooxml_name(const std::array<std::string_view, N>& table, E value) {
  const auto i = static_cast<std::size_t>(value);
  return i < N ? table[i] : table[0];
}

[[nodiscard]] constexpr std::string_view border_style_ooxml_name(doc::BorderStyle s) {
  return ooxml_name(kBorderStyleOoxmlNames, s);
}

/// The model's own name of an enumeration value, where it is also the OOXML name.
template <class E>
[[nodiscard]] constexpr std::string_view model_name(E value) {
  const auto names = enum_names(value);
  const auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : names[0];
}

}  // namespace inkwright::docx
