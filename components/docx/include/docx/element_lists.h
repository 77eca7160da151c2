// Small selections over the children of one XML element: by name, with a
// limit, turned into model values. Results keep document order; element
// results point into the tree.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/para_props.h>

#include "docx/package.h"
#include "docx/xml.h"

namespace inkwright::docx {

[[nodiscard]] std::vector<std::string> xml_child_element_names(std::span<const XmlNode> nodes);
[[nodiscard]] std::vector<const XmlElement*> xml_children_named(std::span<const XmlNode> nodes, std::string_view name);
[[nodiscard]] std::vector<const XmlElement*> xml_children_named_upto(std::span<const XmlNode> nodes,
                                                                     std::string_view name, std::size_t n);
/// Elements of that name without any "type" attribute, at most n.
[[nodiscard]] std::vector<const XmlElement*> xml_children_named_untyped(std::span<const XmlNode> nodes,
                                                                        std::string_view name, std::size_t n);
/// (x, y) of elements of that name whose both coordinates read as integers,
/// clamped to +-1e12; at most n points.
[[nodiscard]] std::vector<std::pair<double, double>> xml_child_points(std::span<const XmlNode> nodes,
                                                                      std::string_view name, std::size_t n);
/// Tab stops of the first n elements of that name (unreadable ones count).
[[nodiscard]] std::vector<doc::TabStop> xml_child_tab_stops(std::span<const XmlNode> nodes, std::string_view name,
                                                            std::size_t n);
/// (name, value) when the attribute is present with 1 to 1,024 bytes.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> xml_attr_pair_bounded(const XmlElement& element,
                                                                                       std::string_view name);

/// The text after the last '.' of every key that has one, in map order.
[[nodiscard]] std::vector<std::string_view> part_name_extensions(const PartMap& parts);
/// (width, space) in points of the first n column elements.
[[nodiscard]] std::vector<std::pair<float, float>> section_column_sizes(std::span<const XmlNode> nodes,
                                                                        std::string_view name, std::size_t n);
/// Widths in points (0 to 14,400) of the first n grid columns.
[[nodiscard]] std::vector<float> table_grid_widths(std::span<const XmlNode> nodes, std::string_view name,
                                                   std::size_t n);
/// (script, typeface) of "a:font" children, at most n.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> theme_supplemental_fonts(std::span<const XmlNode> nodes,
                                                                                        std::size_t n);
[[nodiscard]] std::vector<const XmlElement*> bib_namelist_persons(std::span<const XmlNode> nodes);
[[nodiscard]] std::vector<const XmlElement*> bib_person_children(std::span<const XmlNode> nodes);
[[nodiscard]] std::vector<std::string_view> smartart_model_ids(std::span<const XmlElement* const> points);

}  // namespace inkwright::docx
