// Enclosed characters (EQ overstrike fields), EQ argument parsing, and the text
// forms of the combine-brackets and ligatures run properties.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/char_props.h"

namespace inkwright::doc {

enum class EnclosureShape : std::uint8_t { Circle, Square, Triangle, Diamond };

/// One or two characters drawn inside an enclosure symbol.
struct EnclosedChars {
  std::string text;
  bool enlarge = false;  ///< true: the symbol grows to fit; false: the text shrinks
  EnclosureShape shape = EnclosureShape::Circle;
  friend bool operator==(const EnclosedChars&, const EnclosedChars&) = default;
};

enum class OverstrikeAlign : std::uint8_t { Left, Center, Right };

/// The arguments of an EQ overstrike field, drawn on top of each other.
struct OverstrikeField {
  std::vector<std::string> args;  ///< at most kMaxOverstrikeArgs
  OverstrikeAlign align = OverstrikeAlign::Center;
  friend bool operator==(const OverstrikeField&, const OverstrikeField&) = default;
};
inline constexpr std::size_t kMaxOverstrikeArgs = 16;

/// "eq \o\ac(", the shape's symbol, ",", the escaped text and ")".
[[nodiscard]] std::string enclosure_eq_instr(const EnclosedChars& chars);
/// The instruction, followed by " \* enlarge" when the symbol is enlarged.
[[nodiscard]] std::string enclosure_field_instr(const EnclosedChars& chars);
/// The arguments of an "eq \o" instruction, or none when the text is not one.
[[nodiscard]] std::optional<OverstrikeField> parse_overstrike_field(std::string_view instr);
/// The enclosed character an instruction describes, or none.
[[nodiscard]] std::optional<EnclosedChars> parse_enclosure_field(std::string_view instr);
/// The shape a single enclosure symbol stands for (white space around is ignored).
[[nodiscard]] std::optional<EnclosureShape> enclosure_from_char(std::string_view text);
/// "circle", "square", "triangle" or "diamond", trimmed, in any ASCII case.
[[nodiscard]] std::optional<EnclosureShape> enclosure_from_name(std::string_view text);
/// "enlarge" gives true and "shrink" false (trimmed, any ASCII case).
[[nodiscard]] std::optional<bool> enclosure_style_from_name(std::string_view text);
/// One character, or two that are not wide East Asian characters; no control
/// characters or object placeholders.
[[nodiscard]] bool enclosure_text_valid(std::string_view text);
/// The text of one EQ argument without its switches, parentheses and escapes.
[[nodiscard]] std::string strip_eq_switches(std::string_view arg);

/// The OOXML combine-brackets value: exact "none", "round", "square", "angle", "curly".
[[nodiscard]] std::optional<CombineBrackets> combine_brackets_from_str(std::string_view text);
/// The OOXML ligatures value: "none", "all", or the names of the switches on in
/// lower camel case ("standardHistorical").
[[nodiscard]] std::string ligatures_to_str(const Ligatures& lig);
/// The switches of a value that ligatures_to_str writes; none for anything else.
[[nodiscard]] std::optional<Ligatures> ligatures_from_str(std::string_view text);

}  // namespace inkwright::doc
