// The small readers around equations: Office Math on/off values, the
// document-wide math settings, the justification of an equation paragraph,
// and the colour shared by every run of an equation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <doc/colour.h>
#include <doc/math.h>

#include "docx/xml.h"

namespace inkwright::docx {

/// m:val absent gives true; trimmed "0", "off", "false", "False" and "FALSE"
/// give false; any other text gives true.
[[nodiscard]] bool omml_on_off(const XmlElement& element);
/// m:val of the first child of that name, or nothing.
[[nodiscard]] std::optional<std::string_view> omml_child_val(const XmlElement& parent, std::string_view name);
/// `omml_on_off` of the first child of that name, or the default without one.
[[nodiscard]] bool omml_child_flag(const XmlElement& parent, std::string_view name, bool fallback);

/// The first character of the m:val of the parent's first child of that name:
/// outer none when the parent or the child is absent, inner none when m:val is
/// absent or empty.
[[nodiscard]] std::optional<std::optional<char32_t>> omml_char_prop(const XmlElement* parent, std::string_view name);

// ---- The equation tree ----------------------------------------------------

/// Converts one Office Math (or wrapping WordprocessingML) element at a
/// nesting depth and appends the nodes it yields; unknown elements yield none.
void read_omml_node(const XmlElement& element, std::uint32_t depth, doc::MathNodes& out);
/// The nodes of the parent's first child of that name, converted at depth + 1;
/// empty without that child or when depth + 1 exceeds the nesting limit.
[[nodiscard]] doc::MathNodes read_omml_arg(const XmlElement& parent, std::string_view name, std::uint32_t depth);
/// Every child converted at the depth; empty past the nesting limit.
[[nodiscard]] doc::MathNodes read_omml_children(const XmlElement& element, std::uint32_t depth);
/// Other names under which callers know the same readers.
inline void omml_walk_element(const XmlElement& element, std::uint32_t depth, doc::MathNodes& out) {
  read_omml_node(element, depth, out);
}
[[nodiscard]] inline doc::MathNodes omml_convert_children(const XmlElement& element, std::uint32_t depth) {
  return read_omml_children(element, depth);
}
/// The text of a math run's children (m:t, w:t, tabs, non-breaking hyphens,
/// symbols), symbol fonts mapped to Unicode.
[[nodiscard]] std::string read_math_run_text(std::span<const XmlNode> children);
/// Size and colour of a run's w:rPr; font and bold/italic for normal text.
void read_math_run_formatting(const XmlElement* rpr, doc::MRun& run);
/// Neighbouring runs with equal properties joined; a run that starts with a
/// manual break is kept apart.
[[nodiscard]] doc::MathNodes math_merge_runs(doc::MathNodes nodes);
/// One m:oMath as an equation record with the given justification, its
/// markup kept as text.
[[nodiscard]] doc::Math read_equation(const XmlElement& omath, doc::MathJc jc);

/// The math settings of an m:mathPr; missing values take their defaults
/// (break before binary operators, wrap indent 72 pt).
[[nodiscard]] doc::MathProps read_math_props(const XmlElement& math_pr);
/// The justification an m:oMathPara gives its equations.
[[nodiscard]] doc::MathJc math_para_jc(const XmlElement& math_para);
/// When every run of the equation carries the same colour, removes it from
/// the runs and returns it; otherwise nothing changes.
[[nodiscard]] std::optional<doc::Rgb> hoist_equation_color(doc::MathNodes& nodes);

}  // namespace inkwright::docx
