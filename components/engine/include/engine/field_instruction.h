// Field codes split into a name, plain arguments and switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkwright::engine {

struct FieldInstruction {
  std::string name;  ///< upper-cased
  std::vector<std::string> args;
  std::vector<std::pair<char32_t, std::optional<std::string>>> switches;  ///< letter lower-cased, value
  friend bool operator==(const FieldInstruction&, const FieldInstruction&) = default;
};

/// Never fails: any text gives a result.
[[nodiscard]] FieldInstruction parse_field_instruction(std::string_view code);
/// A TOC code with a \c or \a switch.
[[nodiscard]] bool is_table_of_figures(const FieldInstruction& field);
/// True when a backslash is followed by p and then the end, another
/// backslash or a character that is neither alphabetic nor numeric.
[[nodiscard]] bool field_has_p_switch(std::string_view code);

}  // namespace inkwright::engine
