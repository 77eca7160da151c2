// Small value conversions shared by the DOCX readers and writers: the leader
// of an absolute-position tab, numeric category labels, one step of a Bézier
// evaluation, the style kinds that have a default style, and the argument
// lists of an Office Math construct.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/math.h>
#include <doc/para_props.h>
#include <doc/style_sheet.h>

#include "docx/xml.h"

namespace inkwright::docx {

/// The leader of a w:ptab (exact match; "heavy" draws as underscore); the
/// caller passes "none" when w:leader is absent.
[[nodiscard]] doc::TabLeader ptab_leader_from_str(std::string_view text);

/// Every text as a finite decimal number (an empty text gives an absent
/// value); none as soon as one text is not a number, or not finite. No white
/// space is allowed anywhere.
[[nodiscard]] std::optional<std::vector<std::optional<double>>> parse_number_list(
    std::span<const std::string> texts);

/// One step of de Casteljau's evaluation at t: the n - 1 points between
/// neighbours; empty for fewer than two points.
[[nodiscard]] std::vector<std::pair<double, double>> de_casteljau_step(
    std::span<const std::pair<double, double>> points, double t);

/// The kind of every style marked default, in style order, duplicates kept.
[[nodiscard]] std::vector<doc::StyleKind> default_style_kinds(std::span<const doc::Style> styles);

/// Converts one Office Math element at a nesting depth, appending its nodes.
using OmmlWalker = std::function<void(const XmlElement& element, std::uint32_t depth, doc::MathNodes& out)>;

/// Deepest math nesting whose arguments are still walked.
inline constexpr std::uint32_t kMaxOmmlArgDepth = 64;

/// One node list per element child named `name` (the m:e arguments of a
/// delimiter and the like): `walk` applied to each element child of it at
/// `depth`. Past the depth limit every list stays empty.
[[nodiscard]] std::vector<doc::MathNodes> omml_collect_args(std::span<const XmlNode> children,
                                                            std::string_view name, std::uint32_t depth,
                                                            const OmmlWalker& walk);

}  // namespace inkwright::docx
