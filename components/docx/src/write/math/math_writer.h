// Equations as Office Math markup: automatic equation numbers, the equation
// itself (stored markup reused when still valid) and the math settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <doc/colour.h>
#include <doc/math.h>

namespace inkwright::docx {

/// For a display equation that is one equation array: every row ending in the
/// number mark "#" gets "(n)" appended, `counter` advancing once per marked
/// row (saturating). Nothing when no row was numbered.
[[nodiscard]] std::optional<doc::Math> number_equation(const doc::Math& math, bool display, std::uint32_t& counter);

/// One equation at the current position: m:oMath, inside m:oMathPara when
/// `display`. `colour` is the explicit RGB colour of the surrounding text run.
void write_omml(std::string& out, std::string_view linear, bool display, const doc::Math& math,
                const std::optional<doc::Rgb>& colour);

/// A node list; the top level is depth 0, nothing is written below depth 64.
void write_math_nodes(std::string& out, const doc::MathNodes& nodes, std::uint32_t depth);

/// `<name m:val="c"/>`, an empty value for none.
void write_math_char_element(std::string& out, std::string_view name, std::optional<char32_t> c);

/// The stored fragment inside a `w:x` element declaring the document
/// namespaces, so that it parses on its own.
[[nodiscard]] std::string wrap_omml_fragment(std::string_view text);

/// The complete m:mathPr of the document's math settings.
void write_math_props(std::string& out, const doc::MathProps& props);

}  // namespace inkwright::docx
