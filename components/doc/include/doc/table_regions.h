// Table-style regions: their names, reading and writing one region's format
// through the split storage of TableStyleParts (flat fields for the common
// regions, the region map for the rest), and merging table formatting along a
// basedOn chain.
#pragma once

#include <optional>
#include <string_view>

#include <doc/para_props.h>
#include <doc/style_sheet.h>

namespace inkwright::doc {

/// The region whose name equals `name` exactly (letter case counts), or none.
[[nodiscard]] std::optional<TableRegion> table_region_from_name(std::string_view name);
[[nodiscard]] std::string_view table_region_name(TableRegion region);

/// One region's format. For wholeTable the run properties and alignment are left
/// unset: the style holds them (see style_region_format).
[[nodiscard]] PartFormat table_style_region_format(const TableStyleParts& parts, TableRegion region);
/// Stores one region's format, unset values included; the region's map entry is
/// kept only when something in it is set.
void set_table_style_region_format(TableStyleParts& parts, TableRegion region, const PartFormat& format);

/// One region's format of a style; wholeTable also carries the style's own run
/// properties and paragraph alignment.
[[nodiscard]] PartFormat style_region_format(const Style& style, TableRegion region);
/// Stores one region's format in a style; the style's `table` becomes unset when
/// nothing is left in it.
void set_style_region_format(Style& style, TableRegion region, const PartFormat& format);

/// Side by side: unset upper borders keep the target, an unset target takes the
/// upper whole, otherwise every set upper side replaces the target's.
void borders_overlay(std::optional<Borders>& target, const std::optional<Borders>& upper);
/// Lays `other` over `target`, field by field.
void table_style_parts_merge(TableStyleParts& target, const TableStyleParts& other);
/// Lays `other` over `target`: run properties overlaid, set values replace.
void part_format_merge(PartFormat& target, const PartFormat& other);

[[nodiscard]] bool part_format_is_empty(const PartFormat& format);
[[nodiscard]] bool table_style_parts_is_empty(const TableStyleParts& parts);

}  // namespace inkwright::doc
