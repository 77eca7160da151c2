// Element selections shared by the part readers.
#include "docx/element_lists.h"

#include <algorithm>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {

std::vector<std::string> xml_child_element_names(std::span<const XmlNode> nodes) {
  std::vector<std::string> out;
  for (const XmlNode& n : nodes) {
    if (const XmlElement* e = n.element()) out.push_back(e->name);
  }
  return out;
}

std::vector<const XmlElement*> xml_children_named_upto(std::span<const XmlNode> nodes, std::string_view name,
                                                       std::size_t n) {
  std::vector<const XmlElement*> out;
  for (const XmlNode& node : nodes) {
    if (out.size() >= n) break;
    if (const XmlElement* e = node.element(); e && e->name == name) out.push_back(e);
  }
  return out;
}

std::vector<const XmlElement*> xml_children_named(std::span<const XmlNode> nodes, std::string_view name) {
  return xml_children_named_upto(nodes, name, static_cast<std::size_t>(-1));
}

std::vector<const XmlElement*> xml_children_named_untyped(std::span<const XmlNode> nodes, std::string_view name,
                                                          std::size_t n) {
  std::vector<const XmlElement*> out;
  for (const XmlNode& node : nodes) {
    if (out.size() >= n) break;
    const XmlElement* e = node.element();
    if (e && e->name == name && !xml_attr(*e, "type")) out.push_back(e);
  }
  return out;
}

std::vector<std::pair<double, double>> xml_child_points(std::span<const XmlNode> nodes, std::string_view name,
                                                        std::size_t n) {
  std::vector<std::pair<double, double>> out;
  for (const XmlNode& node : nodes) {
    if (out.size() >= n) break;
    const XmlElement* e = node.element();
    if (!e || e->name != name) continue;
    auto x = xml_attr(*e, "x");
    auto y = xml_attr(*e, "y");
    if (!x || !y) continue;
    auto xi = parse_ooxml_int(*x);
    auto yi = parse_ooxml_int(*y);
    if (!xi || !yi) continue;
    out.emplace_back(std::clamp(static_cast<double>(*xi), -1e12, 1e12), std::clamp(static_cast<double>(*yi), -1e12, 1e12));
  }
  return out;
}

std::vector<doc::TabStop> xml_child_tab_stops(std::span<const XmlNode> nodes, std::string_view name, std::size_t n) {
  std::vector<doc::TabStop> out;
  std::size_t seen = 0;
  for (const XmlNode& node : nodes) {
    if (seen >= n) break;
    const XmlElement* e = node.element();
    if (!e || e->name != name) continue;
    ++seen;
    if (auto stop = read_tab_stop(*e)) out.push_back(*stop);
  }
  return out;
}

std::optional<std::pair<std::string, std::string>> xml_attr_pair_bounded(const XmlElement& element,
                                                                         std::string_view name) {
  auto v = xml_attr(element, name);
  if (!v || v->empty() || v->size() > 1024) return std::nullopt;
  return std::pair{std::string(name), std::string(*v)};
}

std::vector<std::string_view> part_name_extensions(const PartMap& parts) {
  std::vector<std::string_view> out;
  for (const auto& [name, bytes] : parts) {
    auto dot = name.rfind('.');
    if (dot != std::string::npos) out.push_back(std::string_view(name).substr(dot + 1));
  }
  return out;
}

std::vector<std::pair<float, float>> section_column_sizes(std::span<const XmlNode> nodes, std::string_view name,
                                                          std::size_t n) {
  std::vector<std::pair<float, float>> out;
  for (const XmlElement* e : xml_children_named_upto(nodes, name, n)) {
    auto length = [&](std::string_view attr) {
      auto v = xml_attr(*e, attr);
      auto pt = v ? parse_length_pt(*v, 20.0f) : std::nullopt;
      return pt ? std::max(*pt, 0.0f) : 0.0f;
    };
    out.emplace_back(length("w:w"), length("w:space"));
  }
  return out;
}

std::vector<float> table_grid_widths(std::span<const XmlNode> nodes, std::string_view name, std::size_t n) {
  std::vector<float> out;
  for (const XmlElement* e : xml_children_named_upto(nodes, name, n)) {
    auto v = xml_attr(*e, "w:w");
    auto pt = v ? parse_length_pt(*v, 20.0f) : std::nullopt;
    out.push_back(pt ? std::clamp(*pt, 0.0f, kMaxLengthPt) : 0.0f);
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> theme_supplemental_fonts(std::span<const XmlNode> nodes,
                                                                          std::size_t n) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const XmlNode& node : nodes) {
    if (out.size() >= n) break;
    const XmlElement* e = node.element();
    if (!e || e->name != "a:font") continue;
    auto script = xml_attr(*e, "script");
    auto face = xml_attr(*e, "typeface");
    if (!script || script->size() > 8 || !face || face->empty() || face->size() > 255) continue;
    out.emplace_back(std::string(*script), std::string(*face));
  }
  return out;
}

std::vector<const XmlElement*> bib_person_children(std::span<const XmlNode> nodes) {
  std::vector<const XmlElement*> out;
  for (const XmlNode& node : nodes) {
    if (const XmlElement* e = node.element(); e && xml_local_name(*e) == "Person") out.push_back(e);
  }
  return out;
}

std::vector<const XmlElement*> bib_namelist_persons(std::span<const XmlNode> nodes) {
  std::vector<const XmlElement*> out;
  for (const XmlNode& node : nodes) {
    const XmlElement* e = node.element();
    if (!e || xml_local_name(*e) != "NameList") continue;
    for (const XmlElement* p : bib_person_children(e->children)) out.push_back(p);
  }
  return out;
}

std::vector<std::string_view> smartart_model_ids(std::span<const XmlElement* const> points) {
  std::vector<std::string_view> out;
  for (const XmlElement* e : points) {
    if (auto v = xml_attr(*e, "modelId")) out.push_back(*v);
  }
  return out;
}

}  // namespace inkwright::docx
